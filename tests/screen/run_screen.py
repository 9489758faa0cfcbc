#!/usr/bin/python3
"""Runs zhcal -i in a tmux pane, plays a script of keys, resizes and signals
at it, and compares the screens it shows and how it ends with a transcript.

    run_screen.py ZHCAL ENCODING SCRIPT EXPECTED WORK [FAKETIME [EMULATOR]]

ENCODING utf8 runs zhcal on tmux's own (UTF-8) terminal; gbk runs it in the
C locale behind gbk_terminal.py, so the same transcript holds for both; wine
runs zhcal.exe by EMULATOR (";" between its words) in Wine's console, on
code page 65001, on the same pinned clock: that console takes the screen's
sequences for text and starts a line after every 80 characters of them, so
what it shows depends on all that came before, the first month too. The
script, one step a line ('#' starts a comment):

    size W H        the terminal's first size (before start)
    settings LINE   a line of the settings file zhcal reads (before start);
                    without one it reads none of the machine's user's
    anniversaries LINE  a line of the anniversaries file beside it (before start)
    start           zhcal -i, the clock at 2025-12-24 12:00 UTC, so that no
                    year after the built-in data shows (FAKETIME must
                    exec zhcal, so that zhcal is the shell's child, for signals)
    start midnight  the clock at 2025-12-24 23:59:58 UTC, running ten times
                    as fast
    start nocolor   with NO_COLOR=1
    start dumb      with TERM=dumb
    keys K...       tmux key names (Right, PgDn, Escape, C-c, q ...)
    type TEXT       the rest of the line, typed as it is
    resize W H
    screen [-e]     the whole screen (with -e its attributes too)
    lines A B       rows A to B of the screen
    contains TEXT   whether the screen comes to hold TEXT (for Wine's console,
                    whose cells are not the terminal's)
    signal NAME     kill -NAME to zhcal
    ended           waits for zhcal's end: its status, and whether the
                    terminal's modes (stty -g) are those it found
    start interactive   zhcal started from an interactive bash, for Ctrl-Z
    suspended       after Ctrl-Z: whether the shell's terminal modes are
                    those zhcal found
    shell TEXT      types TEXT and Enter in that shell (fg)

Each step waits on what it needs, not on a fixed time: keys go only to a
zhcal that has drawn its screen (or to a shell that shows its prompt), and
each screen is awaited until it equals the transcript's. The deadlines are
long, for loaded machines and sanitized builds; a run that misses one stops
and says what the pane held and how zhcal ended. With
ZHCAL_UPDATE_SCREENS=1 in the environment the transcript is written instead.
"""
import os
import pathlib
import shlex
import signal
import subprocess
import sys
import time

here = pathlib.Path(__file__).resolve().parent
zhcal, encoding, script, expected_path, work = sys.argv[1:6]
faketime = sys.argv[6] if len(sys.argv) > 6 else "faketime"
emulator = sys.argv[7].split(";") if len(sys.argv) > 7 else []
work = pathlib.Path(work)
work.mkdir(parents=True, exist_ok=True)
# Of this run alone: other build trees run the same tests at the same time,
# and a shared server would be killed or taken over by theirs.
socket = f"zhcal-{os.getpid()}-{work.name}"
tmux_base = ["tmux", "-L", socket, "-f", "/dev/null"]
update = os.environ.get("ZHCAL_UPDATE_SCREENS") == "1"
expected_text = "" if update else pathlib.Path(expected_path).read_text(encoding="utf-8")
expected_blocks = expected_text.split("\n== ")[1:] if expected_text else []
transcript = []
# Generous, for loaded machines and sanitized builds: a step that holds
# waits only as long as the program takes.
deadline_seconds = 120 if encoding == "wine" else 60
# How long a wrong screen must hold still, zhcal idle, to be taken as its answer.
settle_seconds = 3


class Stuck(Exception):
    """A step could not go on: the pane or the program is not as it needs."""


def tmux(*args, check=True):
    done = subprocess.run(tmux_base + list(args), capture_output=True, text=True)
    if check and done.returncode != 0:
        raise Stuck(f"tmux {args[0]} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


def await_true(condition, seconds=None):
    deadline = time.monotonic() + (seconds or deadline_seconds)
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def wine_command():
    """zhcal.exe started by cmd after chcp 65001, so that it writes UTF-8."""
    exe = "Z:" + str(pathlib.Path(zhcal).resolve()).replace("/", "\\")
    return emulator + ["cmd", "/c", f"chcp 65001 >nul & {exe} -i"]


def inner_command(interactive, clock="@2025-12-24 12:00:00", colour=True, dumb=False):
    locale = "C.UTF-8" if encoding != "gbk" else "C"
    run = ["env", f"LC_ALL={locale}", "TZ=UTC", f"XDG_CONFIG_HOME={work / 'config-home'}"]
    run += [] if colour else ["NO_COLOR=1"]
    run += ["TERM=dumb"] if dumb else []
    if encoding == "wine":  # file times stay true, or Wine would think its prefix out of date
        run += ["NO_FAKE_STAT=1", faketime, "-f", clock] + wine_command()
    else:
        run += [faketime, "-f", clock, zhcal, "-i"]
    zhcal_line = " ".join(shlex.quote(a) for a in run)
    w = shlex.quote(str(work))
    shell = (f"stty -g >{w}/before; echo $$ >{w}/shell.pid; {zhcal_line}; "
             f"echo $? >{w}/status; stty -g >{w}/after")
    if interactive:  # a subshell, which Ctrl-Z stops and fg continues with zhcal
        return f"( {shell} )"
    command = ["sh", "-c", shell + "; exec sleep 600"]
    if encoding == "gbk":
        command = ["/usr/bin/python3", str(here / "gbk_terminal.py")] + command
    return " ".join(shlex.quote(a) for a in command)


def capture(*options):
    lines = tmux("capture-pane", "-p", "-t", "main", *options).split("\n")
    lines = [line.rstrip() for line in lines]
    while lines and lines[-1] == "":
        lines.pop()
    return "\n".join(lines)


def cpu_ticks():
    """The processor time the zhcal processes on the pane have used so far
    (none where zhcal runs behind gbk_terminal.py or under Wine)."""
    total = 0
    for pid in zhcals_on_pane():
        try:
            fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        total += int(fields[11]) + int(fields[12])  # utime and stime
    return total
def shown():
    """The pane's text for drawn and contains. Wine's console begins a line of
    its own after every 80 characters, which may fall inside a text: there
    the rows are read run together."""
    screen = capture()
    return screen.replace("\n", "") if encoding == "wine" else screen


def record(title, read):
    """Appends a block; a screen is awaited until it is the expected one, or
    until it has held still for settle_seconds while zhcal used no processor
    time: then it is zhcal's answer, and a wrong one fails at once instead of
    at the deadline."""
    index = len(transcript)
    want = expected_blocks[index] if index < len(expected_blocks) else None
    deadline = time.monotonic() + deadline_seconds
    block = f"{title}\n{read()}\n"
    ticks, still_since = cpu_ticks(), time.monotonic()
    while want is not None and block != want and time.monotonic() < deadline:
        time.sleep(0.05)
        now = (f"{title}\n{read()}\n", cpu_ticks())
        if now != (block, ticks):
            (block, ticks), still_since = now, time.monotonic()
        elif encoding != "wine" and time.monotonic() - still_since > settle_seconds:
            break
    if want is None:  # nothing to wait for: wait until the screen holds still
        time.sleep(0.5)
        block = f"{title}\n{read()}\n"
    transcript.append(block)


def drawn():
    """Waits for zhcal's first screen, so that no key reaches the terminal
    before zhcal has taken it over."""
    def first_screen():
        screen = shown()
        return "q:退出" in screen or "终端太小" in screen or "zhcal: " in screen
    if not await_true(first_screen):
        raise Stuck("zhcal drew no screen")


def prompt_shown():
    """Whether the interactive shell shows its prompt and waits for a line."""
    return capture().split("\n")[-1] == "$"


def shell_prompt():
    if not await_true(prompt_shown):
        raise Stuck("the shell showed no prompt")


def zhcals_on_pane():
    tty = tmux("display-message", "-p", "-t", "main", "#{pane_tty}", check=False).strip()
    if not tty:
        return []
    return subprocess.run(["pgrep", "-x", "-t", tty.removeprefix("/dev/"), "zhcal"],
                          capture_output=True, text=True).stdout.split()


def end_zhcal():
    """Ends a zhcal left running, before the server goes: faketime's wrapper
    removes its shared memory only when its child ends, and a leftover one
    makes a later faketime of the same process id fail."""
    pids = zhcals_on_pane()
    for pid in pids:
        try:
            os.kill(int(pid), signal.SIGKILL)
        except ProcessLookupError:
            pass
    if pids:
        await_true(lambda: not zhcals_on_pane(), 5)


def zhcal_stopped():
    """Whether every zhcal on the pane's terminal has stopped. The shell says
    the job is stopped as soon as its own child is, and zhcal may still be
    giving the terminal back then: a SIGCONT (fg) before zhcal's own stop
    would leave it stopped for good."""
    pids = zhcals_on_pane()

    def state(pid):
        try:
            return pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            return "gone"
    return bool(pids) and all(state(pid) in ("T", "gone") for pid in pids)


def stopped():
    """After Ctrl-Z: zhcal has stopped and the shell reads again, so that
    what is typed next goes to the shell, not to zhcal."""
    if not await_true(lambda: "Stopped" in capture() and prompt_shown() and zhcal_stopped()):
        raise Stuck("zhcal's job did not stop, or the shell did not take the terminal back")


def zhcal_pid():
    shell = (work / "shell.pid").read_text().strip()
    children = subprocess.run(["pgrep", "-P", shell], capture_output=True,
                              text=True).stdout.split()
    if not children:
        raise Stuck(f"no zhcal to signal: the shell {shell} has no child")
    return int(children[0])


def report_stuck(step, why):
    """What a stuck run shows instead of a traceback: the step, the pane, and
    whether and how zhcal ended."""
    print(f"{script}:{step}: {why}")
    pane = tmux("capture-pane", "-p", "-t", "main", check=False)
    print("the pane held:\n" + pane if pane.strip() else "the pane is gone (its session ended)")
    status = work / "status"
    print(f"zhcal's status: {status.read_text().strip()}" if status.exists()
          else "zhcal had not ended")
    print("the steps before gave:" + "".join("\n== " + block for block in transcript))


def contains(wanted):
    await_true(lambda: wanted in shown())
    transcript.append(f"contains {wanted}\n{'yes' if wanted in shown() else 'no'}\n")


def wait_for(path):
    return await_true(lambda: path.exists() and path.read_text().strip() != "")


def ended():
    if not wait_for(work / "after"):
        transcript.append("ended\nzhcal did not end\n")
        return
    status = (work / "status").read_text().strip()
    same = (work / "before").read_text() == (work / "after").read_text()
    transcript.append(f"ended\nstatus {status}, terminal modes "
                      f"{'as before' if same else 'CHANGED'}\n")


def suspended():
    """After Ctrl-Z: the shell's own terminal modes are those zhcal found."""
    path = work / "suspended"
    stopped()
    tmux("send-keys", "-t", "main", "-l", f"stty -g >{shlex.quote(str(path))}")
    tmux("send-keys", "-t", "main", "Enter")
    if not wait_for(path):
        transcript.append("suspended\nthe shell did not answer\n")
        return
    same = (work / "before").read_text() == path.read_text()
    transcript.append(f"suspended\nterminal modes {'as before' if same else 'CHANGED'}\n")


def main():
    for name in ("before", "after", "status", "shell.pid", "suspended"):
        (work / name).unlink(missing_ok=True)
    settings_file = work / "config-home" / "zhcal" / "config"
    settings_file.parent.mkdir(parents=True, exist_ok=True)
    settings_file.unlink(missing_ok=True)
    anniversaries_file = settings_file.with_name("anniversaries")
    anniversaries_file.unlink(missing_ok=True)
    tmux("kill-server", check=False)
    width, height = 80, 24
    number = 0
    try:
        for number, line in enumerate(pathlib.Path(script).read_text(encoding="utf-8")
                                      .splitlines(), 1):
            line = line.split(" #")[0].rstrip() if not line.startswith("type ") else line
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            args = rest.split()
            if word == "size":
                width, height = int(args[0]), int(args[1])
            elif word == "anniversaries":
                with open(anniversaries_file, "a", encoding="utf-8") as f:
                    f.write(rest + "\n")
            elif word == "settings":
                with open(settings_file, "a", encoding="utf-8") as f:
                    f.write(rest + "\n")
            elif word == "start":
                interactive = "interactive" in args
                command = "env PS1='$ ' bash --norc --noprofile -i" if interactive \
                    else inner_command(False,
                                       "@2025-12-24 23:59:58 x10" if "midnight" in args
                                       else "@2025-12-24 12:00:00", "nocolor" not in args,
                                       "dumb" in args)
                tmux("new-session", "-d", "-s", "main", "-x", str(width), "-y", str(height),
                     command)
                if interactive:
                    shell_prompt()
                    tmux("send-keys", "-t", "main", "-l", inner_command(True))
                    tmux("send-keys", "-t", "main", "Enter")
                drawn()
            elif word == "keys":
                tmux("send-keys", "-t", "main", *args)
            elif word == "type":
                tmux("send-keys", "-t", "main", "-l", rest)
            elif word == "shell":
                tmux("send-keys", "-t", "main", "-l", rest)
                tmux("send-keys", "-t", "main", "Enter")
            elif word == "resize":
                tmux("resize-window", "-t", "main", "-x", args[0], "-y", args[1])
            elif word == "screen":
                record(f"screen {rest}".rstrip(), lambda: capture(*args))
            elif word == "lines":
                record(f"lines {rest}", lambda: capture("-S", args[0], "-E", args[1]))
            elif word == "contains":
                contains(rest)
            elif word == "signal":
                os.kill(zhcal_pid(), getattr(signal, "SIG" + args[0]))
            elif word == "ended":
                ended()
            elif word == "suspended":
                suspended()
            else:
                sys.exit(f"{script}:{number}: no step {word!r}")
    except Stuck as stuck:
        report_stuck(number, stuck)
        return 1
    finally:
        end_zhcal()
        tmux("kill-server", check=False)
    got = "".join("\n== " + block for block in transcript)
    (work / "actual").write_text(got, encoding="utf-8")
    if update:
        pathlib.Path(expected_path).write_text(got, encoding="utf-8")
        return 0
    if got != expected_text:
        subprocess.run(["diff", "-u", expected_path, str(work / "actual")])
        print(f"the screens differ from {expected_path} (actual: {work / 'actual'})")
        return 1
    return 0


sys.exit(main())
