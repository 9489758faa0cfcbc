#!/usr/bin/python3
"""zhcal -i on a pseudo-terminal, left by q and ended a moment later by
SIGTERM or SIGHUP, over and over with random delays, so that the signals fall
anywhere on the way out: each time the terminal is given back, its modes
those zhcal found and its main screen restored.

    signal_while_leaving.py ZHCAL WORK
"""
import fcntl
import os
import pathlib
import pty
import random
import select
import signal
import struct
import subprocess
import sys
import termios
import time

zhcal, work = sys.argv[1], pathlib.Path(sys.argv[2])
work.mkdir(parents=True, exist_ok=True)
trials = 400
# A slow build (sanitizers) runs fewer trials rather than longer.
budget_seconds = 20
leave_main_screen = b"\x1b[?1049l"
environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm",
               "LC_ALL": "C.UTF-8", "TZ": "UTC", "XDG_CONFIG_HOME": str(work)}


def drain(master, seconds):
    """What zhcal has written, read for at most `seconds`."""
    got = b""
    ready, _, _ = select.select([master], [], [], seconds)
    while ready:
        got += os.read(master, 65536)
        ready, _, _ = select.select([master], [], [], 0)
    return got


def trial(sig, delay):
    """None when the terminal came back whole, else what was wrong."""
    master, slave = pty.openpty()
    try:
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
        before = termios.tcgetattr(slave)
        run = subprocess.Popen([zhcal, "-i"], stdin=slave, stdout=slave, stderr=slave,
                               env=environment, start_new_session=True)
        shown = b""
        deadline = time.monotonic() + 30
        while "q:退出".encode() not in shown:
            if time.monotonic() > deadline or run.poll() is not None:
                run.kill()
                run.wait()
                return f"no screen drawn: {shown[-200:]!r}"
            shown += drain(master, 0.05)
        shown = b""
        os.write(master, b"q")
        until = time.perf_counter() + delay  # finer than sleep
        while time.perf_counter() < until:
            pass
        run.send_signal(sig)  # not sent once zhcal has been waited for
        deadline = time.monotonic() + 30
        while run.poll() is None:
            if time.monotonic() > deadline:
                run.kill()
                run.wait()
                return "zhcal did not end"
            shown += drain(master, 0.01)
        shown += drain(master, 0)
        after = termios.tcgetattr(slave)
        if after != before:
            lflag = after[3]
            return (f"terminal modes changed (ICANON {'on' if lflag & termios.ICANON else 'off'},"
                    f" ECHO {'on' if lflag & termios.ECHO else 'off'})")
        if leave_main_screen not in shown:
            return "the main screen not restored"
        if run.returncode not in (0, -sig):
            return f"status {run.returncode}"
        return None
    finally:
        os.close(master)
        os.close(slave)


def main():
    start = time.monotonic()
    faults = []
    done = 0
    for n in range(trials):
        if time.monotonic() - start > budget_seconds:
            break
        sig = signal.SIGTERM if n % 2 == 0 else signal.SIGHUP
        delay = 0.002 * random.random() ** 3  # up to 2 ms, most of them short
        fault = trial(sig, delay)
        done += 1
        if fault:
            faults.append(f"{signal.Signals(sig).name} {delay * 1000:.2f} ms after q: {fault}")
    print(f"{done} trials, {len(faults)} with the terminal not given back")
    print("\n".join(faults))
    return 1 if faults or done == 0 else 0


sys.exit(main())
