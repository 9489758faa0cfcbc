#!/usr/bin/python3
"""The standard streams as other programs leave them, and the messages of
their failures, against the real binary.

    stream_errors.py ZHCAL TESTS_DIR WORK CASE

CASE is one of:
  nonblocking_output  standard output a small non-blocking pipe whose reader
                      is slow: the same bytes as into a file, status 0
  nonblocking_input   standard input a non-blocking pipe, empty at first: the
                      golden dialogue month_views as from a file
  option_named_whole  an unknown option that is a multi-byte character is
                      named whole, in UTF-8 and in GBK
  localised_reason    the system's reason in the language of LC_MESSAGES, in
                      the console's encoding (zh_CN locales built into WORK
                      with localedef; skipped, status 77, where they cannot be)
"""
import fcntl
import os
import pathlib
import shutil
import subprocess
import sys
import threading
import time

SKIP = 77
F_SETPIPE_SZ = 1031  # Linux; not in Python's fcntl module before 3.10

zhcal, tests, work, case = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3]), sys.argv[4]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}:\n  got  {got!r}\n  want {want!r}")


def environment(**variables):
    # Nothing of the caller's locale, nor LANGUAGE, which would outrank it.
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TZ": "UTC"}
    env.update(variables)
    return env


def gbk(text):
    return subprocess.run(["iconv", "-f", "UTF-8", "-t", "GBK"], input=text.encode(),
                          stdout=subprocess.PIPE, check=True).stdout


def nonblocking_output():
    # Output larger than the pipe, through the block (the lunar year) and
    # through kept texts in gathering writes (the plain year).
    for args in (["-l", "2024"], ["2019"]):
        for locale in ("C.UTF-8", "C"):
            env = environment(LC_ALL=locale)
            with open(work / "reference", "wb") as f:
                subprocess.run([zhcal, *args], stdout=f, env=env, check=True)
            want = (work / "reference").read_bytes()
            read_end, write_end = os.pipe()
            fcntl.fcntl(write_end, F_SETPIPE_SZ, 4096)
            os.set_blocking(write_end, False)
            run = subprocess.Popen([zhcal, *args], stdout=write_end, stderr=subprocess.PIPE,
                                   env=env)
            os.close(write_end)
            time.sleep(0.2)  # the pipe fills, and zhcal must wait for its reader
            got = b""
            while chunk := os.read(read_end, 1000):
                got += chunk
            os.close(read_end)
            err = run.stderr.read()
            what = f"zhcal {' '.join(args)} ({locale}) into a non-blocking pipe"
            check(f"{what}: status", run.wait(timeout=20), 0)
            check(f"{what}: stderr", err, b"")
            check(f"{what}: {len(got)} of {len(want)} bytes, the same", got == want, True)


def nonblocking_input():
    typed = (tests / "dialogues" / "month_views.in").read_bytes()
    want = (tests / "dialogues" / "month_views.out").read_bytes()
    read_end, write_end = os.pipe()
    os.set_blocking(read_end, False)
    run = subprocess.Popen([zhcal], stdin=read_end, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, env=environment(LC_ALL="C.UTF-8"))
    os.close(read_end)

    def type_slowly():  # nothing to read at first, and again after the first choice
        try:
            for piece in (typed[:2], typed[2:]):
                time.sleep(0.2)
                os.write(write_end, piece)
        except BrokenPipeError:  # zhcal has ended already; the checks say why
            pass
        os.close(write_end)

    typist = threading.Thread(target=type_slowly)
    typist.start()
    out, err = run.communicate(timeout=20)
    typist.join()
    check("the dialogue on a non-blocking input: status", run.returncode, 0)
    check("the dialogue on a non-blocking input: stderr", err, b"")
    check("the dialogue on a non-blocking input: stdout", out, want)


def run_cli(args, env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE):
    return subprocess.run([zhcal, *args], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          env=env, timeout=20)


def option_named_whole():
    see_help = "zhcal: 请使用 zhcal --help 查看用法\n"
    cases = [
        ("C.UTF-8", [b"-\xc3\xa9"], f"zhcal: 无效的选项 -- é\n{see_help}".encode()),
        ("C.UTF-8", [b"2019", b"-l\xe4\xb8\xad"], f"zhcal: 无效的选项 -- 中\n{see_help}".encode()),
        ("C", [b"-l\xd6\xd0"], gbk("zhcal: 无效的选项 -- 中\n" + see_help)),  # 中 typed in GBK
        ("C", [b"-\xa8\xa6", b"5"], gbk("zhcal: 无效的选项 -- é\n" + see_help)),
    ]
    for locale, args, want in cases:
        done = run_cli(args, environment(LC_ALL=locale))
        what = f"zhcal {args} ({locale})"
        check(f"{what}: status", done.returncode, 2)
        check(f"{what}: stdout", done.stdout, b"")
        check(f"{what}: stderr", done.stderr, want)


def build_locales():
    """The zh_CN locales in UTF-8 and GBK under WORK/locales (for LOCPATH);
    None, with the reason printed, where this machine cannot make them."""
    needs = {
        "localedef (libc-bin)": shutil.which("localedef"),
        "/usr/share/i18n/locales/zh_CN (locales)": pathlib.Path("/usr/share/i18n/locales/zh_CN").exists(),
        "the C library's Chinese messages (libc-l10n)":
            pathlib.Path("/usr/share/locale/zh_CN/LC_MESSAGES/libc.mo").exists(),
    }
    missing = [name for name, there in needs.items() if not there]
    if missing:
        print("SKIP: no Chinese locale can be built here; missing " + ", ".join(missing))
        return None
    locales = work / "locales"
    locales.mkdir()
    for charset in ("UTF-8", "GBK"):
        target = locales / f"zh_CN.{charset}"
        made = subprocess.run(["localedef", "-i", "zh_CN", "-f", charset, str(target)],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if not (target / "LC_MESSAGES").exists():
            print(f"SKIP: localedef could not build zh_CN.{charset}: {made.stdout.decode(errors='replace')}")
            return None
    return locales


def localised_reason():
    locales = build_locales()
    if locales is None:
        sys.exit(SKIP)
    (work / "none").mkdir(exist_ok=True)
    full = "zhcal: 写入错误: 设备上没有空间\n"
    cases = [  # (environment, standard input, expected standard error)
        ({"LC_ALL": "zh_CN.UTF-8"}, None, full.encode()),
        ({"LC_ALL": "zh_CN.GBK"}, None, gbk(full)),
        # The messages' language from LC_MESSAGES, their encoding the console's.
        ({"LANG": "C", "LC_MESSAGES": "zh_CN.UTF-8"}, None, gbk(full)),
        ({"LANG": "C.UTF-8", "LC_MESSAGES": "zh_CN.GBK"}, None, full.encode()),
        ({"LC_ALL": "zh_CN.UTF-8"}, "/", "zhcal: 读取错误: 是一个目录\n".encode()),
        # Not installed: the C library's own words.
        ({"LC_ALL": "zh_CN.UTF-8", "LOCPATH": str(work / "none")}, None,
         "zhcal: 写入错误: No space left on device\n".encode()),
    ]
    for variables, stdin, want in cases:
        env = environment(**{"LOCPATH": str(locales), **variables})
        if stdin is None:
            with open("/dev/full", "wb") as full_device:
                done = run_cli(["2019"], env, stdout=full_device)
        else:
            source = os.open(stdin, os.O_RDONLY)  # a directory opens, and its reads fail
            done = run_cli([], env, stdin=source, stdout=subprocess.DEVNULL)
            os.close(source)
        what = f"{variables}, {'reading ' + stdin if stdin else 'writing /dev/full'}"
        check(f"{what}: status", done.returncode, 1)
        check(f"{what}: stderr", done.stderr, want)
    # A holidays file that cannot be read says why in the same words.
    data = work / "data"
    (data / "zhcal" / "holidays.tsv").mkdir(parents=True)
    env = environment(LOCPATH=str(locales), LC_ALL="zh_CN.UTF-8", XDG_DATA_HOME=str(data))
    done = run_cli(["-w", "2026", "2", "14"], env)
    check("holidays.tsv a directory: status", done.returncode, 2)
    check("holidays.tsv a directory: stderr", done.stderr,
          f"zhcal: {data}/zhcal/holidays.tsv: 无法读取: 是一个目录\n".encode())


cases = {f.__name__: f for f in (nonblocking_output, nonblocking_input, option_named_whole,
                                 localised_reason)}
shutil.rmtree(work, ignore_errors=True)
work.mkdir(parents=True)
cases[case]()
if failures:
    print("\n".join(failures))
    sys.exit(1)
