"""What the two screen-reader tests share: the program's texts as a reader gets them, the
accessibility bus's launcher, the files a session needs, a private X server, and how a run of the cases ends."""

import os
import subprocess
import sys
import unittest

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

VERSION = "Программа сравнения файлов Dublorex версия 0.2.0"
WAITING = "Подождите..."
COMPLETED = "Операция завершена"
INTERRUPTED = "Операция прервана"
IDENTICAL = "Файлы ИДЕНТИЧНЫ"
DIFFERENT = "Файлы РАЗЛИЧНЫ"
NOT_PERFORMED = "Сравнение НЕ ВЫПОЛНЕНО"
ABORTED = "Сравнение ПРЕРВАНО ПОЛЬЗОВАТЕЛЕМ"


def missing_session(binary):
    """What of the bus's launcher, the program and the session bus is not there."""
    missing = [path or "the program" for path in (LAUNCHER, binary) if not os.path.exists(path)]
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        missing.append("a session bus (run under dbus-run-session)")
    return missing


def start_x_server():
    """A private Xvfb on a display number it picks itself; its process and its DISPLAY. It does
    not reset when its last client leaves: a client connecting during a reset, the window manager
    while xprop looks for it, is refused."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as number:
        display = number.readline().strip()
    return server, ":" + display


def run_cases():
    """Runs the calling file's cases and exits: 77 (skipped) when every case was skipped for a
    missing tool, except on CI (CI set), where that fails; else 0 or 1."""
    result = unittest.main(module="__main__", exit=False, verbosity=2).result
    skipped = bool(result.skipped) and result.testsRun <= len(result.skipped)
    if skipped and not os.environ.get("CI"):
        sys.exit(77)
    sys.exit(0 if result.wasSuccessful() and not skipped else 1)
