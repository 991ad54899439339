#!/usr/bin/python3
"""The real program on a virtual X server with a private D-Bus session and the
AT-SPI registry, read and driven by a real AT-SPI client (pyatspi), as a
screen reader would. Prints the tree it finds. Fails loudly when anything it
needs is missing: the packages are in tools/setup.sh."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
except Exception as error:  # noqa: BLE001 - any reason is a reason to stop
    fail("GLib's Python bindings are missing (%s); run tools/setup.sh" % error)

TIMEOUT = 15.0  # seconds for any one thing to happen


class Session:
    """Xvfb, a session bus and the accessibility bus launcher, ended with the test."""

    def __init__(self, window_manager):
        self.children = []
        self.runtime = tempfile.mkdtemp(prefix="mq-a11y-")
        os.chmod(self.runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "MORROWQUILL_DISPLAY"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["HOME"] = self.runtime
        self.env["DISPLAY"] = self.start_xvfb()
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_line_printer(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"])
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL)
        if window_manager:
            self.start(["openbox", "--sm-disable", "--config-file", "/dev/null"], stderr=subprocess.DEVNULL)
        self.wait_for_bus_property()

    def start(self, argv, **kwargs):
        child = subprocess.Popen(["setpriv", "--pdeathsig", "KILL"] + argv, env=self.env, **kwargs)
        self.children.append(child)
        return child

    def start_line_printer(self, argv):
        child = self.start(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = child.stdout.readline().strip()
        if not line:
            fail("%s printed nothing" % argv[0])
        return line

    def start_xvfb(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
                   pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            fail("Xvfb did not start")
        return ":" + number

    def wait_for_bus_property(self):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            out = subprocess.run(["xprop", "-root", "AT_SPI_BUS"], env=self.env, capture_output=True, text=True).stdout
            if "unix:" in out:
                self.env["AT_SPI_BUS_ADDRESS"] = out.split('"')[1]
                return
            time.sleep(0.05)
        fail("the accessibility bus launcher put no AT_SPI_BUS on the root window")

    def close(self):
        for child in reversed(self.children):
            if child.poll() is None:
                child.terminate()
        for child in reversed(self.children):
            try:
                child.wait(timeout=5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


def pump(until, timeout=TIMEOUT):
    """Runs the client's main context until `until()` holds; False on timeout."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.01)
    return until()


def describe(pyatspi, acc):
    states = acc.getState()
    shown = [pyatspi.stateToString(s) for s in states.getStates()]
    ifaces = []
    for name, get in (("Action", acc.queryAction), ("Text", acc.queryText), ("EditableText", acc.queryEditableText),
                      ("Selection", acc.querySelection), ("Component", acc.queryComponent)):
        try:
            get()
            ifaces.append(name)
        except NotImplementedError:
            pass
    line = "%s %r" % (acc.getRoleName(), acc.name)
    if acc.description:
        line += " description=%r" % acc.description
    try:
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line += " at (%d,%d %dx%d)" % (ext.x, ext.y, ext.width, ext.height)
    except NotImplementedError:
        pass
    return line + " [%s] {%s}" % (" ".join(sorted(shown)), " ".join(ifaces))


def print_tree(pyatspi, acc, depth=0):
    print("  " * depth + describe(pyatspi, acc), flush=True)
    for i in range(acc.childCount):
        print_tree(pyatspi, acc.getChildAtIndex(i), depth + 1)


def find(acc, role, name=None):
    """The first object below `acc` (depth first) with the role and name."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        hit = find(child, role, name)
        if hit is not None:
            return hit
    return None


def point_in(pyatspi, acc, across=0.5):
    """A point on the object, `across` of the way from its left edge, half way down."""
    ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x + int(ext.width * across), ext.y + ext.height // 2


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--window-manager", action="store_true")
    parser.add_argument("--display", help="the program's MORROWQUILL_DISPLAY (its default when not given)")
    args = parser.parse_args()

    session = Session(args.window_manager)
    program = None
    try:
        os.environ.update({k: session.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                                       "XDG_RUNTIME_DIR")})
        try:
            import pyatspi
        except Exception as error:  # noqa: BLE001
            fail("pyatspi is missing (%s); run tools/setup.sh" % error)

        events = []
        def heard(event):
            events.append((event.type, event.source_name if hasattr(event, "source_name") else "",
                           event.source.getRoleName() if event.source else "", event.detail1, event.any_data))
        for kind in ("focus:", "object:state-changed:focused", "object:text-changed",
                     "object:property-change:accessible-description", "window:create", "window:activate"):
            pyatspi.Registry.registerEventListener(heard, kind)

        program_env = dict(session.env)
        program_env.pop("AT_SPI_BUS_ADDRESS")  # the program finds the bus on the root window, as on a desktop
        if args.display:
            program_env["MORROWQUILL_DISPLAY"] = args.display
        program = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", args.program], env=program_env)

        desktop = pyatspi.Registry.getDesktop(0)
        def application():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "Morrowquill" and app.childCount > 0:
                    return app
            return None
        if not pump(lambda: application() is not None and find(application(), "list") is not None
                    and find(application(), "list").childCount >= 17):
            fail("no application \"Morrowquill\" with its dialog on the bus")
        app = application()
        print("== the tree", flush=True)
        print_tree(pyatspi, app)

        dialog = find(app, "dialog", "Morrowquill")
        if dialog is None:
            fail("the application holds no dialog \"Morrowquill\"")
        ok = find(dialog, "push button", "OK")
        cancel = find(dialog, "push button", "Cancel")
        if ok is None or cancel is None:
            fail("the dialog has no push buttons \"OK\" and \"Cancel\"")
        listing = find(dialog, "list")
        rows = [listing.getChildAtIndex(i) for i in range(listing.childCount)]
        rows = [r for r in rows if r.getRoleName() == "list item"]
        names = [r.name for r in rows]
        expected = ["ToolTip Text", "Enabled", "Visible", "Fore. Color", "Back. Color", "Opaque", "Auto. Scroll",
                    "Double Buffered", "Font", "Text", "Horiz. Align", "Vert. Align", "Icon", "Border Painted",
                    "Fill Content Area", "Focus Painted", "Horiz. Text Pos."]
        print("rows:", names, flush=True)
        if len(rows) != 17:
            fail("the list has %d items, not 17" % len(rows))
        if names != expected:
            fail("the rows are %r, not the table's %r" % (names, expected))
        enabled = rows[names.index("Enabled")]
        if enabled.description != "true":
            fail("\"Enabled\" says %r, not \"true\"" % enabled.description)

        # Tab moves the focus; the client hears where it went.
        def focus_events():
            return [e for e in events if e[0].startswith("object:state-changed:focused") and e[3] == 1]
        before = len(focus_events())
        subprocess.run(["xdotool", "key", "Tab"], env=session.env, check=True)
        if not pump(lambda: len(focus_events()) > before):
            fail("Tab moved no focus the client heard of")
        first = focus_events()[-1]
        before = len(focus_events())
        subprocess.run(["xdotool", "key", "Tab"], env=session.env, check=True)
        if not pump(lambda: len(focus_events()) > before):
            fail("a second Tab moved no focus the client heard of")
        second = focus_events()[-1]
        print("Tab, Tab: focus went to the %s, then to the %s" % (first[2], second[2]), flush=True)
        if first[2] == second[2] and first[4] == second[4]:
            fail("two Tabs left the focus where it was")

        # Open "Enabled" (a click on its value, right of the divider) and choose "false" in its editor.
        x, y = point_in(pyatspi, enabled, 0.75)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=session.env, check=True)
        if not pump(lambda: find(listing, "combo box") is not None and
                    find(listing, "combo box").getState().contains(pyatspi.STATE_SHOWING)):
            print_tree(pyatspi, listing)
            fail("no choice editor showed over \"Enabled\"")
        combo = find(listing, "combo box")
        action = combo.queryAction()
        if action.getName(0) != "press":
            fail("the combo box's action is %r, not \"press\"" % action.getName(0))
        action.doAction(0)
        if not pump(lambda: combo.getState().contains(pyatspi.STATE_EXPANDED)):
            fail("pressing the combo box did not drop its list")
        choice = find(combo, "list item", "false")
        if choice is None:
            fail("the dropped list has no \"false\"")
        x, y = point_in(pyatspi, choice)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=session.env, check=True)
        if not pump(lambda: enabled.description == "false"):
            fail("choosing \"false\" left \"Enabled\" saying %r" % enabled.description)
        if not pump(lambda: any(e[0].startswith("object:property-change:accessible-description") for e in events)):
            fail("the change of \"Enabled\" raised no description event")
        print("\"Enabled\" now says %r" % enabled.description, flush=True)

        # Type into "Text": its editor raises text-changed events.
        text_row = rows[names.index("Text")]
        x, y = point_in(pyatspi, text_row, 0.75)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=session.env, check=True)
        if not pump(lambda: find(listing, "text") is not None and
                    find(listing, "text").getState().contains(pyatspi.STATE_FOCUSED)):
            fail("no text editor took the focus over \"Text\"")
        editor = find(listing, "text")
        before = len([e for e in events if e[0].startswith("object:text-changed")])
        subprocess.run(["xdotool", "key", "End", "type", "--delay", "20", "xy"], env=session.env, check=True)
        def inserts():
            return [e for e in events if e[0].startswith("object:text-changed:insert")]
        if not pump(lambda: len(inserts()) >= 2 and editor.queryText().getText(0, -1).endswith("xy")):
            fail("typing raised no text-changed events (heard %r)" % events[before:])
        print("typed: %r, heard %r" % (editor.queryText().getText(0, -1), [e[4] for e in inserts()]), flush=True)

        # Cancel, pressed through its action, ends the program successfully.
        cancel.queryAction().doAction(0)
        try:
            status = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("doAction on \"Cancel\" did not end the program")
        if status != 0:
            fail("the program ended with status %d, not 0" % status)
        print("PASS", flush=True)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        session.close()


if __name__ == "__main__":
    main()
