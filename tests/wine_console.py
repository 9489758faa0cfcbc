#!/usr/bin/python3
"""zhcal.exe under Wine with standard error on a console and standard output
redirected to a file: the messages come in the console's code page (UTF-8
after chcp 65001, GBK on 936), the file in GBK with CR LF whatever it is.

    wine_console.py SCRIPT WINE... -- ZHCAL_EXE TESTS_DIR WORK

script(1) gives Wine a pseudo-terminal, which Wine makes a console. Wine
shows each byte a program writes there as a character of its own code page,
so the bytes zhcal wrote are recovered from what the terminal shows.
"""
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

split = sys.argv.index("--")
script, wine = sys.argv[1], sys.argv[2:split]
zhcal, tests, work = sys.argv[split + 1], pathlib.Path(sys.argv[split + 2]), pathlib.Path(sys.argv[split + 3])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
failures = []


def windows_path(path):  # Wine's drive Z: is the root of the host's files
    return "Z:" + str(path).replace("/", "\\")


def gbk(text):
    return subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=text.encode(),
                          stdout=subprocess.PIPE, check=True).stdout


def written(shown):
    """The bytes written to the console, from what the terminal shows."""
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", shown).replace(b"\r", b"")
    try:
        return text.decode("utf-8").encode("latin-1")
    except (UnicodeDecodeError, UnicodeEncodeError):
        return text  # a Wine that hands the bytes on as they are


month = (tests / "cli" / "month.out").read_text(encoding="utf-8").replace("\n", "\r\n")
# The second message names its month and day by texts of their own.
messages = "zhcal: 没有13月\nzhcal: 农历2025年闰六月没有三十\n"
for code_page, message in (("65001", messages.encode()), ("936", gbk(messages))):
    out, empty = work / f"month.{code_page}.txt", work / f"none.{code_page}.txt"
    exe = windows_path(zhcal)
    command = (f"chcp {code_page} >nul & {exe} 2020 2 > {windows_path(out)}"
               f" & {exe} 2019 13 > {windows_path(empty)}"
               f" & {exe} -L 2025 r6 30 >> {windows_path(empty)}")
    wine_command = " ".join(shlex.quote(w) for w in wine) + " cmd /c " + shlex.quote(command)
    shown = subprocess.run([script, "-qec", wine_command, "/dev/null"], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, timeout=120).stdout
    what = f"code page {code_page}"
    if not out.exists():
        failures.append(f"{what}: cmd did not run zhcal; the terminal showed {shown!r}")
        continue
    if out.read_bytes() != gbk(month):
        failures.append(f"{what}: the redirected month view is not GBK with CR LF")
    if empty.read_bytes() != b"":
        failures.append(f"{what}: the failed run wrote {empty.read_bytes()!r} to its output")
    if written(shown) != message:
        failures.append(f"{what}: standard error\n  got  {written(shown)!r}\n  want {message!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
