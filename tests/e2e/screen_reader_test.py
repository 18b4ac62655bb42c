"""The real program heard through a real screen reader: Debian's Orca, on a private X server with
openbox for the focus, in a session bus of this process's own (dbus-run-session), with one
accessibility bus. Orca has no speech server (none is started); its debug log records each line
it would say, and the cases read those lines. The keys are pressed with xdotool, through the X
server, as a user's.

    dbus-run-session -- /usr/bin/python3 screen_reader_test.py DUBLOREX_BINARY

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
PATIENCE = 20.0

TITLE_SPOKEN = "Dublorex frame."

# Orca started from its own modules, not through /usr/bin/orca, which refuses to start while
# another Orca of the same user runs anywhere on the machine (another test, another session).
ORCA = r"""
import sys
log, prefs = sys.argv[1], sys.argv[2]
sys.argv = sys.argv[:1]
from orca import debug, settings
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)
# Speech on, so that every command speaks, with no server to speak through.
settings.speechFactoryModules = []
from orca import orca
manager = orca.getSettingsManager()
manager.activate(prefs, {"enableSpeech": True, "speechServerFactory": "none",
                         "enableBraille": False, "enableSound": False})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""
SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'[\[{]")

shared = {}


def missing_tools():
    missing = [tool for tool in ("Xvfb", "openbox", "xprop", "xdotool")
               if shutil.which(tool) is None]
    for module in ("orca", "pyatspi"):
        if importlib.util.find_spec(module) is None:
            missing.append(module)
    return missing + missing_session(BINARY)


def wait_for(condition, what, timeout=PATIENCE):
    """The first true value of `condition()`, looked at every few milliseconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError("waited %.0f s for %s" % (timeout, what))
        time.sleep(0.05)


def start(command, **options):
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            **options)


class Orca:
    """Orca on this session, its speech read from its debug log."""

    def __init__(self, folder):
        # A log of its own, and the settings of the one before.
        self.log = tempfile.mkstemp(suffix=".log", dir=folder)[1]
        prefs = os.path.join(folder, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.process = start(["/usr/bin/python3", "-W", "ignore", "-c", ORCA, self.log, prefs])
        self.heard = 0
        wait_for(lambda: any("ORCA: Starting ATSPI registry" in line for line in self.logged()),
                 "Orca")

    def logged(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return log.readlines()
        except FileNotFoundError:
            return []

    def lines(self):
        """Everything Orca said since it started."""
        return [m.group(1) for m in map(SPOKEN.search, self.logged()) if m]

    def mark(self):
        """From here on `expect` reads only what comes."""
        self.heard = len(self.lines())

    def expect(self, *wanted, timeout=PATIENCE):
        """Waits until Orca has said lines containing each of `wanted`, in that order, since the
        mark; returns those lines."""
        def said():
            lines = self.lines()[self.heard:]
            found, at = [], 0
            for text in wanted:
                at = next((i for i in range(at, len(lines)) if text in lines[i]), None)
                if at is None:
                    return None
                found.append(lines[at])
                at += 1
            return found
        try:
            return wait_for(said, "Orca to say %r" % (wanted,), timeout)
        except AssertionError as failure:
            raise AssertionError("%s; it said: %r" % (failure, self.lines()[self.heard:]))

    def stop(self):
        # Killed: its goodbye would take seconds, and nothing of it is read.
        self.process.kill()
        self.process.wait()


def setUpModule():
    missing = missing_tools()
    if missing:
        raise unittest.SkipTest("missing: " + ", ".join(missing))
    shared["folder"] = tempfile.mkdtemp()
    # Orca's and GTK's settings stay in memory and in this test's folder.
    os.environ.update({"GSETTINGS_BACKEND": "memory", "HOME": shared["folder"],
                       "XDG_CONFIG_HOME": os.path.join(shared["folder"], "config"),
                       "XDG_DATA_HOME": os.path.join(shared["folder"], "data"),
                       "XDG_CACHE_HOME": os.path.join(shared["folder"], "cache"),
                       "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
    for name in ("WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DUBLOREX_BACKEND"):
        os.environ.pop(name, None)
    shared["display"], os.environ["DISPLAY"] = start_x_server()
    shared["manager"] = start(["openbox", "--sm-disable"])
    wait_for(lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True).stdout,
        "the window manager")
    shared["launcher"] = start([LAUNCHER, "--launch-immediately"])
    wait_for(lambda: subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
        capture_output=True).stdout.rstrip().endswith(b"true"), "the accessibility bus")


def tearDownModule():
    for name in ("launcher", "manager", "display"):
        if name in shared:
            shared[name].terminate()
            shared[name].wait()
    if "folder" in shared and not os.environ.get("KEEP"):
        shutil.rmtree(shared["folder"], ignore_errors=True)


class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.process = None
        # An Orca of each case's own: what one leaves (its flat review, a window gone) is not the
        # next one's.
        self.orca = Orca(shared["folder"])

    def tearDown(self):
        self.orca.stop()
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder)

    def write(self, name, contents):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(contents)

    def run_program(self, *arguments):
        self.process = start([BINARY] + list(arguments), cwd=self.folder)

    def close_program(self):
        """Closes the active window with openbox's Alt+F4, as its close box does, and the program
        ends with 0."""
        subprocess.run(["xdotool", "key", "alt+F4"], capture_output=True, timeout=PATIENCE)
        self.assertEqual(self.process.wait(timeout=10), 0)

    def click(self, x, y):
        """A click at (x, y) of the program's window, as the mouse gives it."""
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid)],
                                capture_output=True, text=True, timeout=PATIENCE).stdout.split()
        subprocess.run(["xdotool", "mousemove", "--window", window[0], str(x), str(y), "click",
                        "1"], capture_output=True, timeout=PATIENCE)

    def key(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], capture_output=True, timeout=PATIENCE)

    def test_flat_review_reads_every_line_of_the_result_screen_in_order(self):
        self.write("one.txt", "same\n")
        self.write("two.txt", "other\n")
        self.orca.mark()
        self.run_program("one.txt", "two.txt")
        self.orca.expect(TITLE_SPOKEN, DIFFERENT)
        lines = [COMPLETED, VERSION, "one.txt", "two.txt", DIFFERENT, "Стоп Закрыть"]
        self.orca.mark()
        self.key("KP_Up")  # the current line: the first, at the start
        for line in lines:
            self.assertEqual(self.orca.expect(line), [line])
            self.orca.mark()
            self.key("KP_Page_Up")  # the next line
        self.close_program()

    def test_where_am_i_on_the_focused_button_and_space_pressing_it(self):
        self.orca.mark()
        self.run_program()
        self.orca.expect(TITLE_SPOKEN)
        # A press on Закрыть that is let go beside it: the button has the focus, unpressed.
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid)],
                                capture_output=True, text=True, timeout=PATIENCE).stdout.split()
        subprocess.run(["xdotool", "mousemove", "--window", window[0], "300", "358", "mousedown",
                        "1", "mousemove", "--window", window[0], "300", "250", "mouseup", "1"],
                       capture_output=True, timeout=PATIENCE)
        self.orca.expect("Закрыть push button")
        self.orca.mark()
        self.key("KP_Enter")
        self.orca.expect("Закрыть push button")
        self.assertIsNone(self.process.poll(), "Orca's command reached the window")
        # Space is no command of Orca's: the window gets it, and the button is pressed.
        self.key("space")
        self.assertEqual(self.process.wait(timeout=10), 0)

    def flat_review_click_on_the_buttons_line(self, word):
        """Flat review to the buttons' line, onto its `word`th word, and Orca's click there."""
        self.key("KP_Up")
        for _ in range(5):
            self.key("KP_Page_Up")
        self.orca.expect("Стоп Закрыть")
        for _ in range(word):
            self.key("KP_Right")  # the next word
        self.key("KP_Divide")

    def test_orcas_click_in_flat_review_presses_stop_and_close(self):
        self.orca.mark()
        self.run_program("/dev/zero", "/dev/zero")
        self.orca.expect(TITLE_SPOKEN, WAITING)
        self.orca.mark()
        self.flat_review_click_on_the_buttons_line(0)
        [spoken] = self.orca.expect(INTERRUPTED + ". " + ABORTED)
        self.orca.mark()
        self.flat_review_click_on_the_buttons_line(1)
        self.assertEqual(self.process.wait(timeout=10), 0)

    def stop_is_heard_as_the_aborted_verdict(self):
        self.orca.mark()
        self.click(200, 358)  # Стоп
        [spoken] = self.orca.expect(INTERRUPTED + ". " + ABORTED)
        self.assertNotIn(VERSION, spoken)

    def test_a_running_comparison_is_heard_waiting_and_stop_brings_the_aborted_verdict(self):
        self.orca.mark()
        self.run_program("/dev/zero", "/dev/zero")
        self.orca.expect(TITLE_SPOKEN, WAITING)
        self.stop_is_heard_as_the_aborted_verdict()
        self.close_program()

    def test_orca_started_after_the_program_finds_its_window_and_hears_the_verdict(self):
        self.orca.stop()
        self.run_program("/dev/zero", "/dev/zero")
        subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.process.pid)],
                       capture_output=True, timeout=PATIENCE)
        self.orca = Orca(shared["folder"])
        self.orca.expect(TITLE_SPOKEN)
        self.stop_is_heard_as_the_aborted_verdict()
        self.close_program()

    def test_the_title_and_then_the_verdict_are_said_as_they_appear(self):
        self.write("one.txt", "same\n")
        self.write("same.txt", "same\n")
        self.write("other.txt", "other\n")
        cases = [("identical", ["one.txt", "same.txt"], COMPLETED + ". " + IDENTICAL),
                 ("different", ["one.txt", "other.txt"], COMPLETED + ". " + DIFFERENT),
                 ("missing", ["one.txt", "missing.txt"], COMPLETED + ". " + NOT_PERFORMED),
                 ("one name", ["one.txt"], COMPLETED + ". " + NOT_PERFORMED),
                 ("no message", ["-ns", "one.txt", "same.txt"], COMPLETED)]
        for name, arguments, verdict in cases:
            with self.subTest(name):
                self.orca.mark()
                self.run_program(*arguments)
                _, spoken = self.orca.expect(TITLE_SPOKEN, verdict)
                # The verdict alone, not the version and the names again.
                self.assertNotIn(VERSION, spoken)
                self.assertNotIn(arguments[0], spoken)
                if name == "no message":
                    self.assertNotIn(IDENTICAL, spoken)
                self.close_program()


if __name__ == "__main__":
    run_cases()
