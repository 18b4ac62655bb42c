"""The real program on a private X server, or a private Wayland compositor, read as a screen
reader reads it: through the AT-SPI2 accessibility bus with pyatspi. One accessibility bus, on the
session bus that dbus-run-session gives this process, and one display serve every case.

    dbus-run-session -- /usr/bin/python3 accessibility_test.py DUBLOREX_BINARY [x11|wayland]

Exit status 77 (skipped) when a tool is missing, except on CI (CI set), where that fails.
"""

import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from reader_session import (ABORTED, COMPLETED, DIFFERENT, IDENTICAL, INTERRUPTED, LAUNCHER,
                            NOT_PERFORMED, VERSION, WAITING, missing_session, run_cases,
                            start_x_server)

BINARY = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else ""
WINDOW_SYSTEM = sys.argv.pop(1) if len(sys.argv) > 1 else "x11"
# The scale the window is drawn at; its extents stay in logical pixels, the screen's over the scale.
SCALE = float(os.environ.get("DUBLOREX_SCALE") or 1)
PATIENCE = 20.0

TITLE = "Dublorex"
STOP = "Стоп"
CLOSE = "Закрыть"
HELP_FIRST_LINES = [
    VERSION,
    "Синтаксис вызова программы: DUBLOREX [ключи] [файл1 файл2]",
    "Ключи: -ns  не выводить результаты на экран;",
    "       -nn  не выводить имена сравниваемых файлов;",
    "       -ni  не выводить сведения о версии,",
    "            вместе с ключами -ns и -nn вообще не выводит ничего;",
    "       -? или /?  помощь;",
    "вызов без параметров отображает помощь.",
    "файл1 файл2  имена сравниваемых файлов",
]
HELP_LINES = 10

from gi.repository import Gio, GLib  # noqa: E402

pyatspi = None
shared = {}


def missing_tools():
    servers = {"wayland": ("weston",), "wayland-seat": ("weston", "Xvfb")}.get(
        WINDOW_SYSTEM, ("Xvfb", "openbox", "xprop", "xwininfo", "xdotool"))
    missing = [tool for tool in servers if shutil.which(tool) is None]
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("python3-pyatspi")
    return missing + missing_session(BINARY)


def start_window_manager():
    """openbox on the display, which gives a window shown the focus, as a desktop does."""
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for(lambda: subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                    capture_output=True).stdout.count(b"window id") > 0,
             "the window manager")
    return manager


def start_compositor(seat):
    """A private weston in a runtime folder of its own: on its headless backend, which has no seat,
    or with `seat` on its X11 backend in a private Xvfb, whose keyboard and pointer it takes; its
    process and the environment that leads the program to it alone."""
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    socket = "dublorex-access"
    environment = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    backend = ["--backend=headless-backend.so"]
    if seat:
        shared["x server"], environment["DISPLAY"] = start_x_server()
        backend = ["--backend=x11-backend.so", "--width=800", "--height=600"]
    compositor = subprocess.Popen(["weston"] + backend + ["--use-pixman", "--socket=" + socket,
                                                          "--idle-time=0"],
                                  env=environment,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: os.path.exists(os.path.join(runtime, socket)), "the compositor's socket")
    shared["runtime"] = runtime
    return compositor, {"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": socket,
                        "DUBLOREX_BACKEND": "wayland"}


def pump(seconds=0.0):
    """Lets the bus's events in: runs GLib's default main context for about `seconds`."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, what, timeout=PATIENCE):
    """The first true value of `condition()`, looked at every few milliseconds."""
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # an object that went away while it was read: look again
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.02)


def setUpModule():
    global pyatspi
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest("missing: " + ", ".join(missing))
    if WINDOW_SYSTEM.startswith("wayland"):
        shared["display"], environment = start_compositor(WINDOW_SYSTEM == "wayland-seat")
        os.environ.pop("DISPLAY", None)
        os.environ.update(environment)
    else:
        shared["display"], os.environ["DISPLAY"] = start_x_server()
        shared["manager"] = start_window_manager()
    shared["launcher"] = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # pyatspi asks the session bus for the accessibility bus as it is imported.
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_running():
        answer = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "NameHasOwner",
                                   GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                   Gio.DBusCallFlags.NONE, -1, None)
        return answer.unpack()[0]
    wait_for(bus_running, "the accessibility bus")
    import pyatspi as atspi
    pyatspi = atspi


def tearDownModule():
    for name in ("launcher", "manager", "display", "x server"):
        if name in shared:
            shared[name].terminate()
            shared[name].wait()
    if "runtime" in shared:
        shutil.rmtree(shared["runtime"], ignore_errors=True)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def text_of(label):
    return label.queryText().getText(0, -1)


class Program:
    """The program started with `arguments`, and its application on the bus."""

    def __init__(self, arguments, folder):
        self.process = subprocess.Popen([BINARY] + arguments, cwd=folder,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.application = wait_for(self._find, "the program on the accessibility bus")

    def _find(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.get_process_id() == self.process.pid:
                return application if application.childCount > 0 else None
        return None

    def frame(self):
        return self.application[0]

    def labels(self):
        return [c for c in self.frame() if c.getRole() == pyatspi.ROLE_LABEL]

    def texts(self):
        return [text_of(label) for label in self.labels()]

    def button(self, name):
        found = [c for c in self.frame()
                 if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == name]
        return found[0] if found else None

    def wait_for_text(self, text):
        wait_for(lambda: text in self.texts(), "the text " + text)

    def press(self, name):
        """Invokes the button's "click"; the bridge answers before the action runs."""
        action = self.button(name).queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("click"))

    def end(self):
        try:
            return self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class AccessibilityTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.program = None

    def tearDown(self):
        if self.program is not None:
            self.program.kill()
        shutil.rmtree(self.folder)

    def start(self, *arguments):
        self.program = Program(list(arguments), self.folder)
        return self.program

    def write(self, name, contents):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(contents)

    def expect_button(self, name, enabled):
        button = self.program.button(name)
        self.assertIsNotNone(button, name)
        self.assertEqual("enabled" in states(button), enabled, name)
        self.assertEqual("sensitive" in states(button), enabled, name)
        self.assertTrue({"showing", "visible", "focusable"} <= states(button), name)

    def close_ends_with_zero(self):
        self.program.press(CLOSE)
        self.assertEqual(self.program.end(), 0)

    def test_help_screen_lists_the_application_its_frame_the_help_lines_and_both_buttons(self):
        program = self.start()
        self.assertEqual(program.application.name, os.path.basename(BINARY))
        self.assertEqual(program.application.getRole(), pyatspi.ROLE_APPLICATION)
        frame = program.frame()
        self.assertEqual((frame.getRole(), frame.name), (pyatspi.ROLE_FRAME, TITLE))
        self.assertTrue({"showing", "visible"} <= states(frame))
        # Active as the window system makes it: openbox focuses a window shown, and so does weston
        # with a seat; weston's headless backend has none, and activates no window.
        if WINDOW_SYSTEM != "wayland":
            wait_for(lambda: "active" in states(frame), "the frame active")
        else:
            self.assertNotIn("active", states(frame))
        wait_for(lambda: len(program.labels()) == HELP_LINES, "the help lines")
        self.assertEqual(program.texts()[:len(HELP_FIRST_LINES)], HELP_FIRST_LINES)
        # Read from the top, one line every 20 pixels at the same left edge; the buttons after
        # them.
        places = [label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                  for label in program.labels()]
        self.assertEqual([p.y - places[0].y for p in places], list(range(0, 200, 20)))
        self.assertEqual({p.x for p in places}, {places[0].x})
        roles = [c.getRole() for c in frame]
        self.assertEqual(roles[HELP_LINES:], [pyatspi.ROLE_PUSH_BUTTON] * 2)
        self.assertEqual([c.name for c in frame][HELP_LINES:], [STOP, CLOSE])
        self.expect_button(STOP, False)
        self.expect_button(CLOSE, True)
        self.close_ends_with_zero()

    def test_each_verdict_is_read_after_the_status_line_and_the_names(self):
        cases = [("identical", "same\n", IDENTICAL), ("different", "other\n", DIFFERENT),
                 ("missing", None, NOT_PERFORMED)]
        for name, second, verdict in cases:
            with self.subTest(name):
                self.write("one.txt", "same\n")
                if second is not None:
                    self.write("two.txt", second)
                elif os.path.exists(os.path.join(self.folder, "two.txt")):
                    os.remove(os.path.join(self.folder, "two.txt"))
                program = self.start("one.txt", "two.txt")
                program.wait_for_text(verdict)
                self.assertEqual(program.texts(),
                                 [COMPLETED, VERSION, "one.txt", "two.txt", verdict])
                label = program.labels()[-1]
                self.assertEqual(label.name, verdict)
                self.assertEqual(label.queryText().characterCount, len(verdict))
                self.expect_button(STOP, False)
                self.expect_button(CLOSE, True)
                self.close_ends_with_zero()

    def test_the_verdict_is_read_by_characters_words_and_its_line_where_it_is_drawn(self):
        self.write("one.txt", "same\n")
        self.write("two.txt", "same\n")
        program = self.start("one.txt", "two.txt")
        program.wait_for_text(IDENTICAL)
        label = program.labels()[-1]
        text = label.queryText()
        word = IDENTICAL.index("ИДЕНТИЧНЫ")
        cases = [(0, pyatspi.TEXT_BOUNDARY_LINE_START, (IDENTICAL, 0, len(IDENTICAL))),
                 (word + 2, pyatspi.TEXT_BOUNDARY_WORD_START,
                  ("ИДЕНТИЧНЫ", word, len(IDENTICAL))),
                 (1, pyatspi.TEXT_BOUNDARY_WORD_START, ("Файлы ", 0, word)),
                 (3, pyatspi.TEXT_BOUNDARY_CHAR, ("л", 3, 4)),
                 (0, pyatspi.TEXT_BOUNDARY_SENTENCE_START, (IDENTICAL, 0, len(IDENTICAL))),
                 (len(IDENTICAL) + 1, pyatspi.TEXT_BOUNDARY_LINE_START, ("", -1, -1))]
        for offset, boundary, expected in cases:
            with self.subTest(offset=offset, boundary=boundary):
                self.assertEqual(tuple(text.getTextAtOffset(offset, boundary)), expected)
        self.assertEqual(text.getNSelections(), 0)
        # The characters' cells lie side by side across the label, as drawn.
        box = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        cells = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
                 for i in range(len(IDENTICAL))]
        self.assertEqual(cells[0][0], box.x)
        for before, after in zip(cells, cells[1:]):
            self.assertEqual(before[0] + before[2], after[0])
        self.assertEqual(cells[-1][0] + cells[-1][2], box.x + box.width)
        self.assertEqual({(c[1], c[3]) for c in cells}, {(box.y, box.height)})
        whole = text.getRangeExtents(0, len(IDENTICAL), pyatspi.DESKTOP_COORDS)
        self.assertEqual(tuple(whole), (box.x, box.y, box.width, box.height))
        middle = cells[word]
        self.assertEqual(text.getOffsetAtPoint(middle[0] + middle[2] // 2, middle[1] + 1,
                                               pyatspi.DESKTOP_COORDS), word)
        self.assertEqual(text.getOffsetAtPoint(box.x - 1, box.y, pyatspi.DESKTOP_COORDS), -1)
        if WINDOW_SYSTEM == "x11":
            # Where the window manager put the window: the frame is the client window's place on
            # the screen, and a click at the middle of Закрыть's box there presses it.
            window = subprocess.run(["xdotool", "search", "--pid", str(program.process.pid)],
                                    capture_output=True, text=True).stdout.split()[0]
            geometry = subprocess.run(["xwininfo", "-id", window], capture_output=True,
                                      text=True, check=True).stdout
            place = [int(re.search(r"Absolute upper-left %s:\s*(-?\d+)" % axis, geometry)[1])
                     // SCALE for axis in "XY"]
            frame = program.frame().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.assertEqual([frame.x, frame.y], place)
            close = program.button(CLOSE).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            subprocess.run(["xdotool", "mousemove", str(int((close.x + close.width // 2) * SCALE)),
                            str(int((close.y + close.height // 2) * SCALE)), "click", "1"],
                           check=True)
            self.assertEqual(program.end(), 0)
        else:
            self.close_ends_with_zero()

    def test_a_running_comparison_waits_and_stop_brings_the_aborted_verdict_as_events(self):
        heard = []

        # What an event says is read as it comes: the objects may be gone when the test looks.
        def listen(event):
            try:
                source = event.source.name if event.source is not None else None
                data = event.any_data
                said = data.name if isinstance(data, pyatspi.Accessible) else str(data)
            except Exception as error:  # an object that went away before it was read
                source, said = None, repr(error)
            heard.append((event.type, source, said))

        kinds = ["object:announcement", "object:children-changed:add"]
        pyatspi.Registry.registerEventListener(listen, *kinds)
        try:
            program = self.start("/dev/zero", "/dev/zero")
            program.wait_for_text(WAITING)
            self.expect_button(STOP, True)
            self.expect_button(CLOSE, False)
            del heard[:]
            program.press(STOP)
            program.wait_for_text(ABORTED)
            self.assertEqual(program.texts(),
                             [INTERRUPTED, VERSION, "/dev/zero", "/dev/zero", ABORTED])

            def told(kind, text):
                return any(k == kind and source == TITLE and text in said
                           for k, source, said in heard)

            for kind, what in (("object:children-changed:add", "the aborted verdict added"),
                               ("object:announcement", "the aborted verdict announced")):
                try:
                    wait_for(lambda: told(kind, ABORTED), what)
                except AssertionError as failure:
                    raise AssertionError("%s; heard: %r" % (failure, heard))
            self.expect_button(STOP, False)
            self.expect_button(CLOSE, True)
            self.close_ends_with_zero()
        finally:
            pyatspi.Registry.deregisterEventListener(listen, *kinds)


# Absurd arguments for each D-Bus type: a hostile client's, never one a reader would send.
ABSURD = {"i": [-5, -2 ** 31, 2 ** 31 - 1], "u": [5, 99, 2 ** 32 - 1], "n": [-1, -2 ** 15, 2 ** 15 - 1],
          "q": [9, 2 ** 16 - 1, 7], "x": [-1, -2 ** 63, 2 ** 63 - 1], "t": [2 ** 64 - 1, 5, 9],
          "y": [255, 7, 128], "b": [True, False, True], "d": [-1e308, float("nan"), 1e308],
          "s": ["", "\uffff" * 4096, "org.a11y.atspi.Nothing"], "o": ["/", "/no/such", "/"],
          "g": ["", "(((", "v"], "h": [0, 0, 0]}


def single_types(signature):
    """The complete types of a D-Bus signature, in order."""
    types, at = [], 0
    while at < len(signature):
        end = at
        while signature[end] == "a":
            end += 1
        if signature[end] in "({":
            depth, end = 0, end
            while True:
                depth += signature[end] in "({"
                depth -= signature[end] in ")}"
                end += 1
                if depth == 0:
                    break
        else:
            end += 1
        types.append(signature[at:end])
        at = end
    return types


def absurd(kind, row):
    """An absurd value of the complete type `kind`, the `row`th of its kind."""
    if kind.startswith("a{"):
        return {}
    if kind.startswith("a"):
        return [] if row % 2 == 0 else [absurd(kind[1:], row)]
    if kind.startswith("("):
        return tuple(absurd(member, row) for member in single_types(kind[1:-1]))
    if kind == "v":
        return GLib.Variant("i", -5)
    return ABSURD[kind][row % 3]


class HostileClientTest(unittest.TestCase):
    """Every method of every interface the program's objects offer, called with absurd arguments
    by a client of the accessibility bus that is no reader: the program answers and lives on."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        self.program.kill()
        shutil.rmtree(self.folder)

    def bus_and_name(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                    None).unpack()[0]
        bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def call(name, path, interface, method, arguments=None, reply=None):
            return bus.call_sync(name, path, interface, method, arguments,
                                 GLib.VariantType(reply) if reply else None,
                                 Gio.DBusCallFlags.NONE, 5000, None)
        names = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                     "ListNames", reply="(as)").unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                pid = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                           "(u)").unpack()[0]
            except GLib.Error:
                continue
            if pid == self.program.process.pid:
                return call, name
        raise AssertionError("the program is not on the accessibility bus")

    def objects(self, call, name):
        """The paths of the application's objects, the root first."""
        paths, waiting = [], ["/org/a11y/atspi/accessible/root"]
        while waiting:
            path = waiting.pop(0)
            paths.append(path)
            children = call(name, path, "org.a11y.atspi.Accessible", "GetChildren",
                            reply="(a(so))").unpack()[0]
            waiting.extend(child for _, child in children)
        return paths

    def methods(self, call, name, path):
        """(interface, method, input signature) of each method of the object's AT-SPI
        interfaces."""
        xml = call(name, path, "org.freedesktop.DBus.Introspectable", "Introspect",
                   reply="(s)").unpack()[0]
        node = Gio.DBusNodeInfo.new_for_xml(xml)
        return [(face.name, method.name, "".join(arg.signature for arg in method.in_args))
                for face in node.interfaces if face.name.startswith("org.a11y.atspi.")
                for method in face.methods]

    def test_absurd_arguments_to_every_method_end_nothing(self):
        self.program = Program([], self.folder)
        wait_for(lambda: len(self.program.labels()) == HELP_LINES, "the help lines")
        call, name = self.bus_and_name()
        calls = 0
        for path in self.objects(call, name):
            for interface, method, signature in self.methods(call, name, path):
                for row in range(3):
                    arguments = tuple(absurd(kind, row) for kind in single_types(signature))
                    try:
                        call(name, path, interface, method,
                             GLib.Variant("(%s)" % signature, arguments) if signature else None)
                    except GLib.Error as error:
                        # An error answer is an answer; no answer at all is the process gone.
                        self.assertNotIn("NoReply", error.message, (path, interface, method))
                        self.assertIsNone(self.program.process.poll(),
                                          "%s.%s%r on %s ended the program"
                                          % (interface, method, arguments, path))
                    calls += 1
        self.assertGreater(calls, 100)
        self.assertIsNone(self.program.process.poll())
        # And it still answers as before, and ends when asked.
        self.assertEqual(len(self.program.labels()), HELP_LINES)
        self.program.press(CLOSE)
        self.assertEqual(self.program.end(), 0)


if __name__ == "__main__":
    run_cases()
