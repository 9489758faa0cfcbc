#!/usr/bin/python3
"""`zhcal --notice FILE --save` against the user's holidays.tsv: the lines
added after every byte of the old file (its BOM, CR LF ends, a blank line and
a last line without its line end kept), the folder made where missing, the
refusals (the year's 通知 line already there; a date the file already
lists) and a folder that cannot be written: status 1, the reason said, the
old file whole and no stray file beside it. Then -A reads the year saved.

    tests/notice_save.py ZHCAL NOTICE WORKDIR
"""
import os
import pathlib
import shutil
import subprocess
import sys

zhcal, notice, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
failures = []


def run(home, *args):
    env = dict(os.environ, XDG_DATA_HOME=str(home), XDG_CONFIG_HOME=str(work / "config"),
               LC_ALL="C.UTF-8")
    return subprocess.run([zhcal, *args], env=env, capture_output=True, check=False)


def check(what, ok, detail=""):
    if not ok:
        failures.append(f"{what}: {detail}")


def lines_of(tsv_run):
    return tsv_run.stdout.decode("utf-8")


shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
lines = lines_of(run(work / "none", "--notice", notice, "--tsv"))
check("tsv", lines.startswith("2027\t通知\t"), lines[:40])
count = lines.count("\n")

# An old file kept byte for byte, the new lines after it in its own line ends.
home = work / "kept"
(home / "zhcal").mkdir(parents=True)
path = home / "zhcal" / "holidays.tsv"
old = "\ufeffdate\tkind\tholiday\r\n2026-12-21\t休\t公司假\r\n\r\n2026-12-22\t休\t公司假".encode()
path.write_bytes(old)
saved = run(home, "--notice", notice, "--save")
want_out = f"已把2027年的放假安排({count}行)写入 {path}\n".encode()
check("save status", saved.returncode == 0, saved.stderr.decode())
check("save says", saved.stdout == want_out, saved.stdout.decode())
want = old + b"\r\n" + lines.replace("\n", "\r\n").encode()
check("kept", path.read_bytes() == want, path.read_bytes()[-80:])
check("no stray file", sorted(os.listdir(home / "zhcal")) == ["holidays.tsv"],
      os.listdir(home / "zhcal"))
shown = run(home, "-A", "2027")
check("-A after save", shown.returncode == 0 and "尚无" not in shown.stdout.decode()
      and "国务院办公厅关于2027年部分节假日安排的通知" in shown.stdout.decode(),
      shown.stdout.decode() + shown.stderr.decode())

workday = run(home, "-w", "2027", "2", "14")
check("-w after save", workday.returncode == 0 and workday.stdout.decode() == "调休上班:春节\n",
      workday.stdout.decode() + workday.stderr.decode())

# The year already saved: refused, nothing written.
again = run(home, "--notice", notice, "--save")
check("refused status", again.returncode == 1, again.returncode)
check("refused says", again.stderr.decode() == f"zhcal: {path}: 已有2027年的通知行,没有写入\n",
      again.stderr.decode())
check("refused stdout", again.stdout == b"", again.stdout)
check("refused kept", path.read_bytes() == want)

# A date the file lists already (without the year's 通知 line): the file
# would not read, so nothing is written.
home = work / "listed"
(home / "zhcal").mkdir(parents=True)
path = home / "zhcal" / "holidays.tsv"
old = "date\tkind\tholiday\n2027-02-05\t休\t春节\n".encode()
path.write_bytes(old)
listed = run(home, "--notice", notice, "--save")
check("listed status", listed.returncode == 1, listed.returncode)
check("listed says", listed.stderr.decode().startswith(f"zhcal: {path}:")
      and "这一天已经列过" in listed.stderr.decode(), listed.stderr.decode())
check("listed kept", path.read_bytes() == old)

# No folder yet: made, the file starting with its header.
home = work / "new" / "deeper"
made = run(home, "--notice", notice, "--save")
path = home / "zhcal" / "holidays.tsv"
check("made status", made.returncode == 0, made.stderr.decode())
check("made file", path.exists() and path.read_bytes() == ("date\tkind\tholiday\n" + lines).encode())

# A folder that cannot be written: as another user where this runs as root.
home = work / "locked"
(home / "zhcal").mkdir(parents=True)
path = home / "zhcal" / "holidays.tsv"
old = "date\tkind\tholiday\n2026-12-21\t休\t公司假\n".encode()
path.write_bytes(old)
os.chmod(home / "zhcal", 0o555)
command = [zhcal, "--notice", notice, "--save"]
if os.geteuid() == 0:
    setpriv = shutil.which("setpriv")
    for p in [work, home]:
        os.chmod(p, 0o755)
    command = [setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", *command] if setpriv else []
if command:
    env = dict(os.environ, XDG_DATA_HOME=str(home), XDG_CONFIG_HOME=str(work / "config"),
               LC_ALL="C.UTF-8")
    locked = subprocess.run(command, env=env, capture_output=True, check=False)
    check("locked status", locked.returncode == 1, locked.stderr.decode())
    check("locked says", locked.stderr.decode() == f"zhcal: {path}: 无法写入: Permission denied\n",
          locked.stderr.decode())
    check("locked kept", path.read_bytes() == old)
    check("locked no stray file", os.listdir(home / "zhcal") == ["holidays.tsv"])
os.chmod(home / "zhcal", 0o755)

for f in failures:
    print(f, file=sys.stderr)
sys.exit(1 if failures else 0)
