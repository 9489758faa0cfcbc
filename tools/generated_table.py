"""The main the table generators share (src/holidays/built_in_table.py,
src/text/gbk_table.py, src/text/width_table.py): write the generated table,
or with --check leave it alone and exit 1 where it differs from what the
generator makes of its sources now.
"""
import pathlib
import sys


def write_or_check(table: pathlib.Path, wanted: str, sources) -> int:
    if sys.argv[1:] == ["--check"]:
        if table.exists() and table.read_text(encoding="utf-8") == wanted:
            return 0
        print(f"{table} is not up to date with {sources}: run {sys.argv[0]}", file=sys.stderr)
        return 1
    table.write_text(wanted, encoding="utf-8")
    return 0
