#!/usr/bin/python3
"""The real program heard through Debian's screen reader, Orca: a virtual X
server with openbox, a private session bus with the AT-SPI bus, and Orca
started once, headless (run_orca.py), its every utterance read from its debug
log. The dialog is walked by keyboard as a blind user walks it, and each step
checks what Orca says. Prints the transcript: each step, what was expected and
what was said. MQ_ORCA_KEEP=FOLDER keeps Orca's settings and debug log there."""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from at_spi_client_e2e import Session, TIMEOUT, fail, xdotool  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
QUIET_S = 0.6  # Orca is done with a step once its log has been still this long


class OrcaLog:
    """Orca's debug log, read as it grows: what it says and what it hears."""

    def __init__(self, path):
        self.path = path
        self.read_to = 0

    def text(self):
        try:
            with open(self.path, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def wait_for(self, needle, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if needle in self.text():
                return True
            time.sleep(0.05)
        return False

    def settle(self, timeout=TIMEOUT):
        """Waits until the log has been still for QUIET_S; returns what was added since the last call."""
        deadline = time.monotonic() + timeout
        size = -1
        still_since = time.monotonic()
        while time.monotonic() < deadline:
            now = os.path.getsize(self.path) if os.path.exists(self.path) else 0
            if now != size:
                size = now
                still_since = time.monotonic()
            elif time.monotonic() - still_since >= QUIET_S:
                break
            time.sleep(0.05)
        added = self.text()[self.read_to:]
        self.read_to += len(added)
        return added


def said(log_part):
    """The utterances in a piece of the log, in order."""
    return [m.group(1) for m in re.finditer(r"SPEECH OUTPUT: '(.*?)'(?: ?\{.*\}| ?\[.*\]| voice=.*)?$", log_part, re.M)]


def keys_heard(log_part):
    """How many key events reached Orca."""
    return len(re.findall(r"^KEYBOARD_EVENT:", log_part, re.M))


def consumed(log_part):
    """Whether Orca kept a key of those it heard for itself (one of its commands)."""
    return re.search(r"CONSUME:\s+True", log_part) is not None


def pyatspi_row(pyatspi, name):
    """The inspector's row of that name, found as any AT-SPI client finds it."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "Morrowquill":
            continue
        found = pyatspi.findDescendant(app, lambda a: a.getRoleName() == "list item" and a.name == name)
        if found is not None:
            return found
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--session-bus-only", action="store_true",
                        help="the bus is found only through the session bus, as a Wayland session's launcher leaves it")
    args = parser.parse_args()

    session = Session(window_manager=True, session_bus_only=args.session_bus_only)
    session.enable_screen_reader()
    program = None
    orca = None
    prefs = tempfile.mkdtemp(prefix="orca-", dir=os.environ.get("MQ_ORCA_KEEP") or session.runtime)
    log = OrcaLog(os.path.join(prefs, "debug.out"))
    orca_env = dict(session.env)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        orca_env[name] = os.path.join(prefs, name.lower())
        os.makedirs(orca_env[name])
    orca_env["HOME"] = prefs
    orca_env["GSETTINGS_BACKEND"] = "memory"
    transcript = []
    parts = []  # the log of each step
    try:
        orca = session.start(["/usr/bin/python3", os.path.join(HERE, "run_orca.py"), os.path.join(prefs, "settings"),
                              log.path], env=orca_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not log.wait_for("ORCA: Starting ATSPI registry"):
            fail("Orca did not start (its log: %r)" % log.text()[-2000:])
        log.settle()

        os.environ.update({k: session.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        if "AT_SPI_BUS_ADDRESS" in session.env:
            os.environ["AT_SPI_BUS_ADDRESS"] = session.env["AT_SPI_BUS_ADDRESS"]
        import pyatspi

        program_env = dict(session.env)
        program_env.pop("AT_SPI_BUS_ADDRESS", None)  # found on the root window or through the session bus
        program = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", args.program], env=program_env)

        def heard_in_order(words, expected):
            at = 0
            for piece in (p for p in expected if p):
                while at < len(words) and piece.lower() not in words[at].lower():
                    at += 1
                if at == len(words):
                    return False
            return True

        def step(what, act, *expected, absent=()):
            """Does `act`, then checks that Orca said each of `expected` (in order, each a piece of one
            utterance) and none of `absent`. A busy machine may keep Orca still a while before it speaks:
            the step hears on, up to the time limit, until it has heard what it expects."""
            act()
            part = log.settle()
            deadline = time.monotonic() + TIMEOUT
            while not heard_in_order(said(part), expected) and time.monotonic() < deadline:
                part += log.settle()
            parts.append(part)
            words = said(part)
            transcript.append((what, expected, words, keys_heard(part)))
            print("== %s\n   expected: %s\n   said:     %s" % (what, " | ".join(expected), " | ".join(words)),
                  flush=True)
            if not heard_in_order(words, expected):
                fail("%s: Orca did not say %r (in order) but %r" % (what, [p for p in expected if p], words))
            for piece in absent:
                if any(piece.lower() in w.lower() for w in words):
                    fail("%s: Orca said %r, which it must not" % (what, piece))
            if program.poll() is not None:
                fail("%s: the program ended (status %r)" % (what, program.returncode))
            return words

        pressed = []

        def keys(*names):
            def act():
                pressed.extend(names)
                xdotool(session, "key", "--delay", 80, *names)
            return act

        def click_row(name):
            """The row's own click action, as an assistive technology opens a row's editor."""
            def act():
                row = pyatspi_row(pyatspi, name)
                if row is None:
                    fail("no row %r on the bus" % name)
                action = row.queryAction()
                names = [action.getName(i) for i in range(action.nActions)]
                if "click" not in names:
                    fail("the row %r offers %r, no \"click\"" % (name, names))
                action.doAction(names.index("click"))
            return act

        step("the dialog appears", lambda: log.wait_for("SPEECH OUTPUT: 'Morrowquill"), "Morrowquill dialog", "OK push button")
        step("Tab to Cancel", keys("Tab"), "Cancel push button")
        step("Tab to the list", keys("Tab"), "List with 17 items", "ToolTip Text")
        step("Down", keys("Down"), "Enabled")
        # Orca's own commands open a row's editor: flat review, line by line to "Text", and its left click there.
        step("flat review on (KP_Subtract)", keys("KP_Subtract"), "Entering flat review")
        for _ in range(17):
            if step("flat review's next line (KP_9)", keys("KP_Prior"), "")[:1] == ["Text"]:
                break
        else:
            fail("flat review never came to the line of \"Text\"")
        step("flat review's left click (KP_Divide)", keys("KP_Divide"), "Text text")
        step("typing \"ab\"", keys("End", "a", "b"), "a", "b")
        step("where am I (KP_Enter)", keys("KP_Enter"), "Text text", "ab")
        if not consumed(parts[-1]):
            fail("Orca did not keep KP_Enter for itself")
        step("the row's click opens \"Enabled\"", click_row("Enabled"), "Enabled combo box")
        step("Down chooses \"false\"", keys("Down"), "false")
        step("the row's click opens \"Fore. Color\"", click_row("Fore. Color"), "Fore. Color push button")
        step("Space opens the colour picker", keys("space"), "Color dialog", "Basic colors", "black")
        # From the current colour, black, in the bottom row of the basic colours.
        for key, name in (("Right", "RGB(128,128,0)"), ("Left", "black"), ("Up", "RGB(64,0,0)"), ("Up", "dark red")):
            step("%s in the colour cells" % key, keys(key), name)
        step("Escape back to the inspector", keys("Escape"), "Fore. Color push button")
        # a row out of sight, scrolled to by its click, whose value is the blank choice
        step("the row's click opens \"Border Painted\"", click_row("Border Painted"), "Border Painted combo box",
             "blank")
        step("Tab to OK", keys("Tab"), "OK push button")
        xdotool(session, "key", "space")
        try:
            status = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("OK did not end the program")
        if status != 0:
            fail("the program ended with status %d, not 0" % status)
        heard = sum(t[3] for t in transcript)
        print("key events that reached Orca: %d" % heard, flush=True)
        if heard != 2 * len(pressed):
            fail("%d key events reached Orca, not two (press, release) for each of the %d keys pressed" %
                 (heard, len(pressed)))
        print("PASS", flush=True)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        session.close()


if __name__ == "__main__":
    main()
