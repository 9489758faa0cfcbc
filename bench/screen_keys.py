#!/usr/bin/env python3
"""Times zhcal -i on a pseudo-terminal of 80 x 24: 1,000 keys (days, weeks,
months and years both ways, as letters and as the terminal's sequences),
each typed once the screen of the one before has come out, from the key to
the end of its screen (every repaint ends with the cursor's sequence). Then
cat, writing to a pseudo-terminal of its own, passes the same screens on,
each once the one before has come out. Prints one line each, zhcal's and
cat's: the median and the minimum seconds per key, then the bytes per key.

    screen_keys.py ZHCAL [KEYS]
"""
import fcntl
import os
import pty
import statistics
import struct
import subprocess
import sys
import termios
import time
import tty

zhcal = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
size = struct.pack("HHHH", 24, 80, 0, 0)
keys = [b"l", b"j", b"]", b"}", b"h", b"k", b"[", b"{",
        b"\x1b[C", b"\x1b[B", b"\x1b[6~", b"\x1b[D", b"\x1b[A", b"\x1b[5~"]


def read_until(fd, ends):
    got = b""
    while not got.endswith(ends):
        got += os.read(fd, 65536)
    return got


def time_zhcal():
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        env = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm")
        os.execve(zhcal, [zhcal, "-i"], env)
    ends = (b"\x1b[?25l", b"\x1b[?25h")
    read_until(fd, ends)  # the first screen
    times, screens = [], []
    for i in range(count):
        start = time.perf_counter()
        os.write(fd, keys[i % len(keys)])
        screens.append(read_until(fd, ends))
        times.append(time.perf_counter() - start)
    os.write(fd, b"q")
    os.waitpid(pid, 0)
    return times, screens


def time_cat(screens):
    master, slave = os.openpty()
    tty.setraw(slave)
    cat = subprocess.Popen(["cat"], stdin=subprocess.PIPE, stdout=slave, bufsize=0)
    times = []
    for screen in screens:
        start = time.perf_counter()
        cat.stdin.write(screen)
        got = 0
        while got < len(screen):
            got += len(os.read(master, 65536))
        times.append(time.perf_counter() - start)
    cat.stdin.close()
    cat.wait()
    return times


zhcal_times, screens = time_zhcal()
cat_times = time_cat(screens)
per_key = sum(map(len, screens)) // len(screens)
for times in (zhcal_times, cat_times):
    print(statistics.median(times), min(times), per_key)
