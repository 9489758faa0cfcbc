#!/usr/bin/python3
"""Writes each year's arrangement of data/cn-holidays.tsv as the text of a
notice, in several of the ways people copy one (numbered or not, bulleted,
the heading on a line of its own or the whole text on one line, full- or
half-width punctuation, 星期X or 周X, UTF-8 with or without a BOM or GBK,
CR LF, page junk before and after, dates with their year, 与周末连休 and
补休 wording, Traditional characters), and reads each back through `zhcal --notice - --tsv`: its
lines must be the data's lines of that year, after the year's 通知 line.

    tests/notice_texts.py ZHCAL DATA [FIRST LAST]
"""
import datetime
import subprocess
import sys

FESTIVALS = ["元旦", "春节", "清明节", "劳动节", "端午节", "中秋节", "国庆节"]
ORDINALS = "一二三四五六七八九十"
ONE_OFF = "抗战胜利70周年纪念日"
TRADITIONAL = str.maketrans("节国庆劳动调补与连办务关", "節國慶勞動調補與連辦務關")


def notice_year(day, name):
    return day.year + 1 if day.month == 12 and name == "元旦" else day.year


def read_data(path):
    """{year: [(date, kind, name)]} by the notice each line belongs to."""
    years = {}
    lines = open(path, encoding="utf-8").read().split("\n")[1:-1]
    for line in lines:
        date, kind, name = line.split("\t")
        day = datetime.date.fromisoformat(date)
        years.setdefault(notice_year(day, name), []).append((day, kind, name))
    return years


def items_of(lines):
    """[(name, off days, work days)] in the order of the year."""
    items = {}
    for day, kind, name in lines:
        off, work = items.setdefault(name, ([], []))
        (off if kind == "休" else work).append(day)
    return sorted(((n, o, w) for n, (o, w) in items.items()), key=lambda i: min(i[1]))


class Style:
    def __init__(self, full_width, week, with_year, day_parens):
        self.full_width = full_width
        self.week = week  # "星期" or "周"
        self.with_year = with_year  # each item's first date with its year
        self.day_parens = day_parens  # weekdays after the days off too

    def p(self, text):
        if not self.full_width:
            return text
        return text.translate(str.maketrans(":,()", "：，（）"))

    def weekday(self, day):
        return f"({self.week}{'一二三四五六日'[day.weekday()]})"

    def date(self, day, year, before=None, parens=True):
        """M月D日, D日 after a date of its month, with its year where asked."""
        text = f"{day.day}日"
        if before is None or before.month != day.month or before.year != day.year:
            text = f"{day.month}月" + text
        if (year or (before and before.year != day.year)) and (
            before is None or before.year != day.year
        ):
            text = f"{day.year}年" + text
        return text + (self.weekday(day) if parens else "")


def weekend(day):
    return day.weekday() >= 5


def off_sentence(off, style, wording, first_year):
    """The sentence of a period's days off, in one of the wordings."""
    off = sorted(off)
    first, last = off[0], off[-1]
    core = [d for d in off if not weekend(d)]
    d = style.date
    parens = style.day_parens
    if wording == "join" and core and len(core) < len(off) and core == off[off.index(core[0]):][: len(core)]:
        if len(core) == 1:
            return f"{d(core[0], first_year, parens=parens)}放假,与周末连休。"
        return f"{d(core[0], first_year, parens=parens)}至{d(core[-1], False, core[0], parens)}放假,与周末连休。"
    if wording == "make_up" and len(core) == 1 and len(off) > 1:
        rest = [x for x in off if weekend(x)][-1]
        return f"{d(rest, first_year, parens=parens)}放假,{d(core[0], False)}补休。"
    if first == last:
        return f"{d(first, first_year, parens=parens)}放假,共1天。"
    return (f"{d(first, first_year, parens=parens)}至{d(last, False, first, parens)}"
            f"放假调休,共{len(off)}天。")


def work_sentence(work, style):
    days = sorted(work)
    parts = [style.date(days[0], days[0].month == 12)]
    parts += [style.date(b, False, a) for a, b in zip(days, days[1:])]
    return "、".join(parts) + "上班。"


def item_text(name, off, work, style, wording):
    first_year = style.with_year or (min(off).month == 12)
    text = off_sentence(off, style, wording, first_year)
    if work:
        text += work_sentence(work, style)
    if name == "春节":
        text += "鼓励各单位结合带薪年休假等制度落实,安排职工在除夕(农历)休息。"
    return style.p(text)


def heading(name, reverse):
    parts = name.split("、")
    return "、".join(reversed(parts) if reverse else parts)


def notice_text(year, items, variant):
    """The notice of `year` in one of the variants, as bytes."""
    title = f"国务院办公厅关于{year}年部分节假日安排的通知"
    preamble = ("各省、自治区、直辖市人民政府,国务院各部委、各直属机构:\n"
                f"经国务院批准,现将{year}年元旦、春节、清明节、劳动节、端午节、中秋节和国庆节"
                "放假调休日期的具体安排通知如下。春节自农历除夕起放假调休8天。")
    closing = ("节假日期间,各地区、各部门要妥善安排好值班和安全、保卫等工作。\n"
               f"国务院办公厅\n{year - 1}年11月12日\n第2页 共2页")
    if variant == 0:  # numbered, each heading on a line of its own, full width, 星期
        style = Style(True, "星期", False, True)
        body = "\n".join(f"{ORDINALS[i]}、{heading(n, False)}：\n{item_text(n, o, w, style, 'range')}"
                         for i, (n, o, w) in enumerate(items))
        text = f"【打印】 {title}\n{style.p(preamble)}\n{body}\n{style.p(closing)}\n"
        if year % 2:  # in Traditional characters
            text = text.translate(TRADITIONAL)
        return text.encode("utf-8")
    if variant == 1:  # unnumbered, all on one line, half width, 周, dates with years, no title
        style = Style(False, "周", True, False)
        body = "".join(f"{heading(n, True)}:{item_text(n, o, w, style, 'range')}"
                       for n, o, w in items)
        return f"来源: 中国政府网 {body}{closing.replace(chr(10), ' ')}".encode("utf-8")
    if variant == 2:  # bulleted, GBK, CR LF, 与周末连休
        style = Style(True, "星期", False, False)
        body = "\r\n".join(f"● {heading(n, False)}:  {item_text(n, o, w, style, 'join')}"
                           for n, o, w in items)
        return f"{title}\r\n\r\n{body}\r\n".encode("gbk")
    # numbered 1. 2. with two items a line, a BOM, 补休 wording, spaces anywhere
    style = Style(False, "星期", False, True)
    texts = [f"{i + 1}. {heading(n, False)} : {item_text(n, o, w, style, 'make_up')}"
             for i, (n, o, w) in enumerate(items)]
    lines = [" ".join(texts[i:i + 2]) for i in range(0, len(texts), 2)]
    return ("\ufeff" + title + "\n" + "\n".join(lines) + "\n").encode("utf-8")


def read_back(zhcal, data):
    run = subprocess.run([zhcal, "--notice", "-", "--tsv"], input=data, capture_output=True,
                         check=False)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")


def tsv(lines):
    return "".join(f"{d.isoformat()}\t{k}\t{n}\n" for d, k, n in lines)


def main():
    zhcal, data = sys.argv[1], sys.argv[2]
    first, last = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 4 else (2010, 2026)
    years = read_data(data)
    failures = 0
    for year in range(first, last + 1):
        lines = [l for l in years[year] if l[2] != ONE_OFF]
        items = items_of(lines)
        want = f"{year}\t通知\t国务院办公厅关于{year}年部分节假日安排的通知\n" + tsv(lines)
        for variant in range(4):
            status, out, err = read_back(zhcal, notice_text(year, items, variant))
            if status != 0 or out != want:
                failures += 1
                print(f"{year} variant {variant}: status {status} {err}", file=sys.stderr)
                got, expected = out.splitlines(), want.splitlines()
                for g, e in zip(got, expected):
                    if g != e:
                        print(f"  got {g!r}, want {e!r}", file=sys.stderr)
                        break
                else:
                    print(f"  {len(got)} lines, want {len(expected)}", file=sys.stderr)
        one_off = [l for l in years[year] if l[2] == ONE_OFF]
        if one_off:  # a notice of its own: its days only, no 通知 line
            text = "国务院关于调休放假的通知\n一、" + item_text(ONE_OFF, *items_of(one_off)[0][1:],
                                                   Style(True, "星期", True, True), "range")
            text = text.replace("一、", f"一、{ONE_OFF}:")
            status, out, err = read_back(zhcal, text.encode("utf-8"))
            if status != 0 or out != tsv(one_off):
                failures += 1
                print(f"{year} {ONE_OFF}: status {status} {err}{out}", file=sys.stderr)
    sys.exit(1 if failures else 0)


main()
