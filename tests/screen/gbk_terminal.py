#!/usr/bin/python3
"""Runs a command on a pseudo-terminal of its own that speaks GBK, between it
and a UTF-8 terminal (as luit does): what the command writes is decoded from
GBK, what is typed is encoded to GBK, and the window's size follows the outer
terminal's. Exits with the command's status (128 + N after signal N).

    gbk_terminal.py COMMAND [ARG...]
"""
import codecs
import fcntl
import os
import pty
import select
import signal
import sys
import termios
import tty


def main():
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(sys.argv[1], sys.argv[1:])

    def copy_size(*_):
        fcntl.ioctl(fd, termios.TIOCSWINSZ, fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8))

    copy_size()
    signal.signal(signal.SIGWINCH, copy_size)
    saved = termios.tcgetattr(0)
    tty.setraw(0, termios.TCSANOW)  # what was typed already is kept
    shown = codecs.getincrementaldecoder("gbk")("replace")
    typed = codecs.getincrementaldecoder("utf-8")("replace")
    try:
        while True:
            try:
                ready, _, _ = select.select([0, fd], [], [])
            except InterruptedError:
                continue
            if fd in ready:
                try:
                    data = os.read(fd, 65536)
                except OSError:  # the command has ended and closed its side
                    break
                if not data:
                    break
                os.write(1, shown.decode(data).encode())
            if 0 in ready:
                os.write(fd, typed.decode(os.read(0, 1024)).encode("gbk", "replace"))
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status) % 256 if os.WIFEXITED(status)
             else 128 + os.WTERMSIG(status))


main()
