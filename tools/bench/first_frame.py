#!/usr/bin/env python3
"""Prints the milliseconds from starting a program until its first frame reaches the screen:
first_frame.py PROGRAM [ARGUMENT...]

Qt's own painting log tells when the first frame is flushed. The program is ended after it, and the
median of five starts is printed.
"""
import os
import signal
import statistics
import subprocess
import sys
import time

STARTS = 5
FLUSH = "qt.widgets.painting Flushing QRegion"


def first_frame(command):
    environment = dict(os.environ, QT_LOGGING_RULES="qt.widgets.painting=true",
                       QT_MESSAGE_PATTERN="%{time boot} %{category} %{message}")
    start = time.monotonic()
    program = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors="replace")
    try:
        for line in program.stderr:
            if FLUSH in line:
                return (float(line.split()[0]) - start) * 1000
        sys.exit(f"{command[0]} ended before its first frame")
    finally:
        program.send_signal(signal.SIGTERM)
        program.wait()


def main(command):
    if not command:
        sys.exit(__doc__)
    print(round(statistics.median(first_frame(command) for _ in range(STARTS))))


if __name__ == "__main__":
    main(sys.argv[1:])
