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

    def __init__(self, window_manager, bus=True, session_bus_only=False):
        """`session_bus_only`: the launcher runs as under Wayland and puts no
        AT_SPI_BUS on the root window; clients ask the session bus for it."""
        self.children = []
        self.runtime = tempfile.mkdtemp(prefix="mq-a11y-")
        os.chmod(self.runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "MORROWQUILL_DISPLAY"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.env["HOME"] = self.runtime
        self.env["DISPLAY"] = self.start_xvfb()
        if not bus:
            return
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_line_printer(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"])
        if window_manager:
            self.start(["openbox", "--sm-disable", "--config-file", "/dev/null"], stderr=subprocess.DEVNULL)
        launcher_env = dict(self.env)
        if session_bus_only:
            launcher_env["WAYLAND_DISPLAY"] = "wayland-none"
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stderr=subprocess.DEVNULL,
                   env=launcher_env)
        if session_bus_only:
            self.wait_for_session_bus_answer()
        else:
            self.wait_for_bus_property()

    def start(self, argv, env=None, **kwargs):
        child = subprocess.Popen(["setpriv", "--pdeathsig", "KILL"] + argv, env=env or self.env, **kwargs)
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

    def wait_for_session_bus_answer(self):
        # Asked only once the launcher holds its name: a question before would start another
        # through the session bus's activation, in the session bus's environment (with a root property).
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            owned = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                                   env=self.env, capture_output=True, text=True).stdout
            if "boolean true" not in owned:
                time.sleep(0.05)
                continue
            out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True).stdout
            if "unix:" in out:
                if "unix:" in subprocess.run(["xprop", "-root", "AT_SPI_BUS"], env=self.env, capture_output=True,
                                             text=True).stdout:
                    fail("the launcher put AT_SPI_BUS on the root window, which this run must not have")
                return
            time.sleep(0.05)
        fail("the session bus gave no address of the accessibility bus")

    def enable_screen_reader(self):
        """Turns assistive technologies on as a desktop does: org.a11y.Status says so."""
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:" + name,
                            "variant:boolean:true"], env=self.env, capture_output=True, check=True)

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
    for kind, target in relations(acc):
        line += " %s=%s %r" % (kind, target.getRoleName(), target.name)
    try:
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line += " at (%d,%d %dx%d)" % (ext.x, ext.y, ext.width, ext.height)
    except NotImplementedError:
        pass
    return line + " [%s] {%s}" % (" ".join(sorted(shown)), " ".join(ifaces))


def relations(acc):
    """(relation, target) for each target of each of the object's relations."""
    found = []
    for relation in acc.getRelationSet():
        kind = relation.getRelationType().value_nick
        found += [(kind, relation.getTarget(i)) for i in range(relation.getNTargets())]
    return found


def labelled_by(acc, row, kind="labelled-by"):
    """Whether the object's relation of that kind names the row alone."""
    targets = [t for k, t in relations(acc) if k == kind]
    return len(targets) == 1 and targets[0].getRoleName() == "list item" and targets[0].name == row.name and \
        targets[0].getIndexInParent() == row.getIndexInParent()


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


def xdotool(session, *argv):
    subprocess.run(["xdotool"] + [str(a) for a in argv], env=session.env, check=True)


def click(session, pyatspi, acc, across=0.5):
    x, y = point_in(pyatspi, acc, across)
    xdotool(session, "mousemove", x, y, "click", 1)


def states(pyatspi, acc, *wanted):
    held = acc.getState()
    return all(held.contains(s) for s in wanted)


def focused_object(pyatspi, acc):
    """The showing object below `acc` that says it has the focus."""
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        if states(pyatspi, child, pyatspi.STATE_FOCUSED, pyatspi.STATE_SHOWING):
            return child
        hit = focused_object(pyatspi, child)
        if hit is not None:
            return hit
    return None


def unreadable(pyatspi, acc, path=""):
    """What a reader could not say of a dialog: objects of no known role, and
    showing objects that take the focus but have no name."""
    faults = []
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        here = "%s/%s %r" % (path, child.getRoleName(), child.name)
        if child.getRoleName() == "unknown":
            faults.append(here + ": no role")
        if child.getRoleName() != "list item" and not child.name and \
                states(pyatspi, child, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_SHOWING):
            faults.append(here + ": no name")
        faults += unreadable(pyatspi, child, here)
    return faults


def x_geometry(session, title):
    """The X window of that title: (x, y, width, height) in the screen's pixels."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title], env=session.env,
                         capture_output=True, text=True).stdout.split()
    if len(ids) != 1:
        return None
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", ids[0]], env=session.env,
                           capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def end(program, session):
    """The program, if still running, and the session end with the test."""
    if program is not None and program.poll() is None:
        program.kill()
        program.wait()
    session.close()


def run_with_unreachable_bus(program_path):
    session = Session(window_manager=False, bus=False)
    program = None
    try:
        program_env = dict(session.env)
        program_env["AT_SPI_BUS_ADDRESS"] = "unix:path=" + os.path.join(session.runtime, "no-bus")
        program = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", program_path], env=program_env,
                                   stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + TIMEOUT
        while x_geometry(session, "Morrowquill") is None and program.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        where = x_geometry(session, "Morrowquill")
        if where is None:
            fail("with an unreachable bus the dialog never showed (status %r)" % program.poll())
        xdotool(session, "mousemove", where[0] + where[2] // 2, where[1] + 10, "key", "Escape")
        try:
            _, errors = program.communicate(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("Escape did not end the program")
        print("stderr: %r" % errors, flush=True)
        if program.returncode != 0:
            fail("the program ended with status %d, not 0" % program.returncode)
        lines = errors.splitlines()
        if len(lines) != 1 or "the accessibility bus is there but could not be joined" not in lines[0] or \
                "no-bus" not in lines[0]:
            fail("the program did not say in one line that it could not join the bus, and why")
        print("PASS", flush=True)
    finally:
        end(program, session)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--window-manager", action="store_true")
    parser.add_argument("--scale", help="the program's MORROWQUILL_SCALE")
    parser.add_argument("--unreachable-bus", action="store_true",
                        help="announce a bus that is not there: the program says so and runs on")
    args = parser.parse_args()
    if args.unreachable_bus:
        run_with_unreachable_bus(args.program)
        return

    session = Session(args.window_manager)
    program = None
    try:
        os.environ.update({k: session.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                                                       "XDG_RUNTIME_DIR")})
        try:
            import pyatspi
        except Exception as error:  # noqa: BLE001
            fail("pyatspi is missing (%s); run tools/setup.sh" % error)

        # Each event as heard: (type, role, name, detail1, any_data). The source
        # is read at once: it may be gone when the event is looked at.
        events = []
        def heard(event):
            try:
                role, name = event.source.getRoleName(), event.source.name
            except Exception:  # noqa: BLE001 - an object already gone says nothing
                role, name = "", None
            events.append((event.type, role, name, event.detail1, event.any_data))
        for kind in ("object:state-changed:focused", "object:state-changed:expanded", "object:selection-changed",
                     "object:text-changed", "object:property-change:accessible-description",
                     "object:property-change:accessible-name", "window:create",
                     "window:activate", "window:destroy"):
            pyatspi.Registry.registerEventListener(heard, kind)
        def heard_since(mark, kind):
            return [e for e in events[mark:] if e[0].startswith(kind)]

        program_env = dict(session.env)
        program_env.pop("AT_SPI_BUS_ADDRESS")  # the program finds the bus on the root window, as on a desktop
        if args.scale:
            program_env["MORROWQUILL_SCALE"] = args.scale
        program = subprocess.Popen(["setpriv", "--pdeathsig", "KILL", args.program], env=program_env)

        desktop = pyatspi.Registry.getDesktop(0)
        def application():
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "Morrowquill" and app.childCount > 0:
                    return app
            return None
        if not pump(lambda: application() is not None and find(application(), "list") is not None
                    and find(application(), "list").childCount >= 17
                    and focused_object(pyatspi, application()) is not None):
            fail("no application \"Morrowquill\" with its dialog on the bus")
        app = application()
        print("== the tree", flush=True)
        print_tree(pyatspi, app)

        # 1. The application holds the dialog, its 17 rows and its two buttons.
        dialog = find(app, "dialog", "Morrowquill")
        if dialog is None:
            fail("the application holds no dialog \"Morrowquill\"")
        if not states(pyatspi, dialog, pyatspi.STATE_MODAL, pyatspi.STATE_ACTIVE):
            fail("the dialog is not modal and active")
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

        # Extents are in the screen's own pixels: the dialog lies where its X window does.
        if not args.window_manager:
            ext = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            seen = (ext.x, ext.y, ext.width, ext.height)
            if seen != x_geometry(session, "Morrowquill"):
                fail("the dialog is at %r, its X window at %r" % (seen, x_geometry(session, "Morrowquill")))
            print("the dialog's extents are its X window's: %r" % (seen,), flush=True)

        # 2. "Enabled" says its value.
        enabled = rows[names.index("Enabled")]
        if enabled.description != "true":
            fail("\"Enabled\" says %r, not \"true\"" % enabled.description)

        # 3. Tab moves the focus along the dialog's order, and the focus events
        # name the object that then has it.
        if focused_object(pyatspi, dialog).name != "OK":
            fail("the focus starts on %r, not \"OK\"" % focused_object(pyatspi, dialog).name)
        # The list names the row the keyboard is on as it takes the focus: the row gains it after the list.
        for to_role, to_name, row_name in (("push button", "Cancel", None), ("list", "", "ToolTip Text")):
            mark = len(events)
            xdotool(session, "key", "Tab")
            def gained():
                return [e[1:3] for e in heard_since(mark, "object:state-changed:focused") if e[3] == 1]
            expected = [(to_role, to_name)] + ([("list item", row_name)] if row_name else [])
            if not pump(lambda: gained()[-len(expected):] == expected and focused_object(pyatspi, dialog) is not None
                        and (focused_object(pyatspi, dialog).getRoleName(), focused_object(pyatspi, dialog).name) ==
                        (to_role, to_name)):
                fail("after Tab the client heard %r, not the focus gained by %r" % (events[mark:], expected))
            if row_name and not states(pyatspi, find(dialog, "list item", row_name), pyatspi.STATE_FOCUSED):
                fail("the row %r the list named does not say it has the focus" % row_name)
            print("Tab: the focus events name %r, which have the focus" % expected, flush=True)

        # 4. Open "Enabled" (a click on its value, right of the divider) and choose "false" in its editor.
        mark = len(events)
        click(session, pyatspi, enabled, 0.75)
        if not pump(lambda: find(listing, "combo box") is not None and
                    states(pyatspi, find(listing, "combo box"), pyatspi.STATE_SHOWING)):
            print_tree(pyatspi, listing)
            fail("no choice editor showed over \"Enabled\"")
        if not pump(lambda: states(pyatspi, enabled, pyatspi.STATE_SELECTED) and
                    any(e[1] == "list" for e in heard_since(mark, "object:selection-changed"))):
            fail("the click selected no \"Enabled\" that the client heard of (heard %r)" % events[mark:])
        # The editor that took the focus is named by the row it stands on, which labels it.
        if not pump(lambda: focused_object(pyatspi, dialog) is not None and
                    (focused_object(pyatspi, dialog).getRoleName(), focused_object(pyatspi, dialog).name) ==
                    ("combo box", "Enabled")):
            focus = focused_object(pyatspi, dialog)
            fail("after opening \"Enabled\" the focus is on %r" % (focus and describe(pyatspi, focus)))
        combo = find(listing, "combo box")
        if not labelled_by(combo, enabled):
            fail("the combo box over \"Enabled\" is not labelled by its row: %r" % relations(combo))
        if [(k, t.getRoleName(), t.name) for k, t in relations(enabled)] != [("label-for", "combo box", "Enabled")]:
            fail("the row \"Enabled\" does not say it labels the combo box: %r" % relations(enabled))
        print("== the editor over \"Enabled\"", flush=True)
        print_tree(pyatspi, combo)
        action = combo.queryAction()
        if action.getName(0) != "press":
            fail("the combo box's action is %r, not \"press\"" % action.getName(0))
        mark = len(events)
        action.doAction(0)
        if not pump(lambda: states(pyatspi, combo, pyatspi.STATE_EXPANDED) and
                    any(e[1] == "combo box" and e[3] == 1 for e in heard_since(mark, "object:state-changed:expanded"))):
            fail("pressing the combo box dropped no list that the client heard of (heard %r)" % events[mark:])
        choice = find(combo, "list item", "false")
        if choice is None:
            fail("the dropped list has no \"false\"")
        mark = len(events)
        click(session, pyatspi, choice)
        if not pump(lambda: enabled.description == "false"):
            fail("choosing \"false\" left \"Enabled\" saying %r" % enabled.description)
        if not pump(lambda: any(e[1:3] == ("list item", "Enabled")
                                for e in heard_since(mark, "object:property-change:accessible-description"))):
            fail("the change of \"Enabled\" raised no description event (heard %r)" % events[mark:])
        print("\"Enabled\" now says %r, and the client heard it change" % enabled.description, flush=True)

        # 4b. Choose "true" again through the list's Selection, as a screen reader does: the inspector
        # hears it as it hears a user's choice.
        items = find(combo, "list")
        item_names = [items.getChildAtIndex(i).name for i in range(items.childCount)] if items else []
        if "true" not in item_names:
            fail("the combo box over \"Enabled\" has no list with \"true\" (%r)" % item_names)
        if not items.querySelection().selectChild(item_names.index("true")):
            fail("selecting \"true\" in the combo box's list was refused")
        if not pump(lambda: enabled.description == "true"):
            fail("selecting \"true\" through Selection left \"Enabled\" saying %r" % enabled.description)
        print("selecting \"true\" through Selection put it in \"Enabled\"", flush=True)

        # 5. Type into "Text": its editor raises text-changed events at the offsets typed.
        text_row = rows[names.index("Text")]
        click(session, pyatspi, text_row, 0.75)
        if not pump(lambda: find(listing, "text") is not None and
                    states(pyatspi, find(listing, "text"), pyatspi.STATE_FOCUSED)):
            fail("no text editor took the focus over \"Text\"")
        editor = find(listing, "text")
        if not pump(lambda: focused_object(pyatspi, dialog) is not None and
                    (focused_object(pyatspi, dialog).getRoleName(), focused_object(pyatspi, dialog).name) ==
                    ("text", "Text")):
            focus = focused_object(pyatspi, dialog)
            fail("after opening \"Text\" the focus is on %r" % (focus and describe(pyatspi, focus)))
        if not labelled_by(editor, text_row):
            fail("the text editor over \"Text\" is not labelled by its row: %r" % relations(editor))
        print("== the editor over \"Text\"", flush=True)
        print_tree(pyatspi, editor)
        before = editor.queryText().getText(0, -1)
        mark = len(events)
        xdotool(session, "key", "End", "type", "--delay", 20, "xy")
        def inserts():
            return heard_since(mark, "object:text-changed:insert")
        if not pump(lambda: len(inserts()) >= 2 and editor.queryText().getText(0, -1) == before + "xy"):
            fail("typing raised no text-changed events (heard %r)" % events[mark:])
        heard_inserts = [(e[3], e[4]) for e in inserts()]
        if heard_inserts != [(len(before), "x"), (len(before) + 1, "y")]:
            fail("typing \"xy\" after %r raised %r" % (before, heard_inserts))
        print("typed: %r, heard inserts %r" % (editor.queryText().getText(0, -1), heard_inserts), flush=True)

        # The pickers read as well: each opens as a window the client hears made
        # and activated, holds nothing a reader could not say, and goes when cancelled.
        # The pick button, made over the first, moves to the next rows: the client hears it named anew.
        for row_name, title in (("Fore. Color", "Color"), ("Font", "Font"), ("Icon", "Select file")):
            row = rows[names.index(row_name)]
            moved = len(events)
            wheel = 0
            while not states(pyatspi, row, pyatspi.STATE_SHOWING) and wheel < 20:
                x, y = point_in(pyatspi, listing)
                xdotool(session, "mousemove", x, y, "click", 5)
                pump(lambda: states(pyatspi, row, pyatspi.STATE_SHOWING), timeout=0.5)
                wheel += 1
            click(session, pyatspi, row, 0.75)
            def pick_button():
                # the button of the last picker stays until it moves over this row
                button = find(listing, "push button", row_name + ", ...")
                if button is None or not states(pyatspi, button, pyatspi.STATE_FOCUSED):
                    return None
                row_ext = row.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                _, y = point_in(pyatspi, button)
                return button if row_ext.y <= y < row_ext.y + row_ext.height else None
            if not pump(lambda: pick_button() is not None):
                fail("no pick button took the focus over %r" % row_name)
            # the row it moved to names it, before its own text
            if not pump(lambda: labelled_by(pick_button(), row)):
                fail("the pick button over %r says %s" % (row_name, describe(pyatspi, pick_button())))
            print(describe(pyatspi, pick_button()), flush=True)
            if row_name != "Fore. Color" and not pump(lambda: any(
                    e[1] == "push button" and e[4] == row_name + ", ..."
                    for e in heard_since(moved, "object:property-change:accessible-name"))):
                fail("the pick button moved over %r raised no name event (heard %r)" % (row_name, events[moved:]))
            mark = len(events)
            pick_button().queryAction().doAction(0)
            if not pump(lambda: find(app, "dialog", title) is not None and
                        any(e[1:3] == ("dialog", title) for e in heard_since(mark, "window:activate"))):
                fail("no picker %r opened and was activated (heard %r)" % (title, events[mark:]))
            picker = find(app, "dialog", title)
            made = [e[0] for e in events[mark:] if e[1:3] == ("dialog", title)]
            if "window:create" not in made or made.index("window:create") > made.index("window:activate"):
                fail("the client did not hear %r made, then activated (heard %r)" % (title, made))
            if not pump(lambda: focused_object(pyatspi, picker) is not None):
                fail("nothing in the picker %r has the focus" % title)
            print("== the picker %r" % title, flush=True)
            print_tree(pyatspi, picker)
            if not states(pyatspi, picker, pyatspi.STATE_MODAL):
                fail("the picker %r is not modal" % title)
            faults = unreadable(pyatspi, picker)
            if faults:
                fail("a reader cannot say all of the picker %r: %r" % (title, faults))
            if title == "Font":
                # A size chosen through the list's Selection is chosen as a click would choose it.
                sizes = find(picker, "list", "Size:")
                size_box = find(picker, "text", "Size:")
                twelve = [sizes.getChildAtIndex(i).name for i in range(sizes.childCount)].index("12")
                sizes.querySelection().selectChild(twelve)
                if not pump(lambda: size_box.queryText().getText(0, -1) == "12" and
                            states(pyatspi, sizes.getChildAtIndex(twelve), pyatspi.STATE_SELECTED)):
                    fail("selecting \"12\" in the sizes left the size box saying %r" %
                         size_box.queryText().getText(0, -1))
                print("selecting \"12\" in the sizes put it in the size box", flush=True)
            picker_cancel = find(picker, "push button", "Cancel")
            if picker_cancel is None:
                fail("the picker %r has no \"Cancel\"" % title)
            mark = len(events)
            picker_cancel.queryAction().doAction(0)
            if not pump(lambda: find(app, "dialog", title) is None and
                        heard_since(mark, "window:destroy") and
                        any(e[1:3] == ("dialog", "Morrowquill") for e in heard_since(mark, "window:activate"))):
                fail("cancelling the picker %r did not end it and give back the dialog (heard %r)" %
                     (title, events[mark:]))

        # 6. Cancel, pressed through its action, ends the program successfully.
        cancel.queryAction().doAction(0)
        try:
            status = program.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            fail("doAction on \"Cancel\" did not end the program")
        if status != 0:
            fail("the program ended with status %d, not 0" % status)
        print("PASS", flush=True)
    finally:
        end(program, session)


if __name__ == "__main__":
    main()
