"""The zsh completion script: every option that --help lists is offered, and
each description is the words of --help (compared without white space, which
--help wraps). Arguments: the script, the zhcal binary."""
import os
import re
import subprocess
import sys

script, zhcal = sys.argv[1], sys.argv[2]
spec = open(script, encoding="utf-8").read()
help_text = subprocess.run([zhcal, "--help"], capture_output=True, check=True,
                           env=dict(os.environ, LC_ALL="C.UTF-8")).stdout.decode("utf-8")
flat_help = re.sub(r"\s", "", help_text)
failed = False

# The options of a spec line: -x, --long, or the {-x,--long} pair of one.
offered = set()
for line in spec.splitlines():
    if not line.lstrip().startswith("'"):
        continue
    pair = re.search(r"\{(-[^,}]+),(--[^}]+)\}'\[", line)
    if pair:
        offered.update(pair.groups())
    single = re.search(r"\)?(--?[A-Za-z0-9][A-Za-z0-9-]*)=?-?\[", line)
    if single and not pair:
        offered.add(single.group(1))
    for description in re.findall(r"\[([^\]]*)\]", line):
        if re.sub(r"\s", "", description) not in flat_help:
            print(f"FAIL: the description [{description}] is not the words of --help")
            failed = True

listed = {o for o in re.findall(r"(?:^|[ ,])(--?[A-Za-z0-9][A-Za-z0-9-]*)", help_text, re.M)
          if not re.fullmatch(r"-[0-9]{2,}", o) and o != "--"}
for option in sorted(listed - offered):
    print(f"FAIL: --help lists {option}, which is not offered")
    failed = True
if len(offered) < 20:
    print(f"FAIL: only {sorted(offered)} read from the script")
    failed = True
sys.exit(1 if failed else 0)
