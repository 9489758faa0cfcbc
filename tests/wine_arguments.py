#!/usr/bin/python3
"""zhcal.exe under a Chinese Wine (ANSI code page 936) with an unknown option
that is a Chinese character: the C runtime hands the argument over in GBK
whatever the console shows, and the message names the whole character in the
console's own code page (UTF-8 after chcp 65001, GBK on 936).

    wine_arguments.py SCRIPT WINE... -- ZHCAL_EXE WORK

Wine takes its code page from the locale, so zh_CN.UTF-8 is built into WORK
with localedef; skipped (status 77) where it cannot be.
"""
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys

SKIP = 77
split = sys.argv.index("--")
script, wine = sys.argv[1], sys.argv[2:split]
zhcal, work = sys.argv[split + 1], pathlib.Path(sys.argv[split + 2])
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)

if not shutil.which("localedef") or not pathlib.Path("/usr/share/i18n/locales/zh_CN").exists():
    print("SKIP: no zh_CN locale can be built here (localedef, the locales package)")
    sys.exit(SKIP)
locale = work / "zh_CN.UTF-8"
subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8", str(locale)],
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
if not (locale / "LC_CTYPE").exists():
    print("SKIP: localedef could not build zh_CN.UTF-8")
    sys.exit(SKIP)
env = dict(os.environ, LOCPATH=str(work), LC_ALL="zh_CN.UTF-8")

messages = "zhcal: 无效的选项 -- 休\nzhcal: 请使用 zhcal --help 查看用法\n"
failures = []
for code_page, want in (("65001", messages.encode()), ("936", messages.encode("gbk"))):
    out = work / f"none.{code_page}.txt"
    exe = "Z:" + zhcal.replace("/", "\\")
    command = f"chcp {code_page} >nul & {exe} -休 > Z:{str(out).replace('/', chr(92))}"
    wine_command = " ".join(shlex.quote(w) for w in wine) + " cmd /c " + shlex.quote(command)
    shown = subprocess.run([script, "-qec", wine_command, "/dev/null"], stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, env=env, timeout=120).stdout
    # Wine shows each byte written to its console as a character of its own.
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", shown).replace(b"\r", b"")
    try:
        got = text.decode("utf-8").encode("latin-1")
    except (UnicodeDecodeError, UnicodeEncodeError):
        got = text
    if not out.exists():
        failures.append(f"code page {code_page}: cmd did not run zhcal; the terminal showed {shown!r}")
    elif out.read_bytes() != b"":
        failures.append(f"code page {code_page}: the usage error wrote {out.read_bytes()!r}")
    elif got != want:
        failures.append(f"code page {code_page}: standard error\n  got  {got!r}\n  want {want!r}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
