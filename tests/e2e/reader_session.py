"""What the two screen-reader tests share: the program's texts as a reader gets them, the
accessibility bus's launcher, the files a session needs, and a private X server."""

import os
import subprocess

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
    """A private Xvfb on a display number it picks itself; its process and its DISPLAY."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as number:
        display = number.readline().strip()
    return server, ":" + display
