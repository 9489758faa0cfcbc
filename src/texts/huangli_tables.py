#!/usr/bin/python3
"""Writes src/texts/huangli_tables.hpp from the tables of data/huangli/: the
纳音 of the sixty pillars, the 七十二候, the 二十八宿, the sayings of 彭祖百忌,
the 星座 by their first days and the places with their longitude and
latitude, as constexpr tables of UTF-8 texts in the order the almanac
counts them.

    src/texts/huangli_tables.py          # rewrite the header after changing the data
    src/texts/huangli_tables.py --check  # exit 1 if the header is out of date
"""
import pathlib
import sys

here = pathlib.Path(__file__).resolve().parent
data = here.parent.parent / "data" / "huangli"
header = here / "huangli_tables.hpp"

STEMS = "甲乙丙丁戊己庚辛壬癸"
BRANCHES = "子丑寅卯辰巳午未申酉戌亥"
# The terms as hou.tsv lists them, from 立春; the header keeps lunar::term's
# order, from 小寒.
TERMS = ("立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 小暑 大暑 "
         "立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至 小寒 大寒").split()
QIYAO = "木金土日月火水"  # 角 is a 木 day, then on in the order of the week from Thursday
DAYS_IN_MONTH = (31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)


def fail(name, number, why):
    sys.exit(f"{data / name}:{number}: {why}")


def rows(name, head, width):
    """The fields of every line after the comment and the header."""
    lines = (data / name).read_text(encoding="utf-8").split("\n")
    if not lines[0].startswith("# ") or lines[1] != head or lines[-1] != "":
        sys.exit(f"{data / name}: a comment, the header {head!r} and a line feed last")
    out = []
    for number, line in enumerate(lines[2:-1], start=3):
        fields = line.split("\t")
        if len(fields) != width or not all(fields):
            fail(name, number, f"not {width} fields parted by tabs")
        out.append((number, fields))
    return out


def cycle(n):
    return STEMS[n % 10] + BRANCHES[n % 12]


def nayin():
    out = []
    for i, (number, (pair, name)) in enumerate(rows("nayin.tsv", "pillars\tnayin", 2)):
        if pair != f"{cycle(2 * i)} {cycle(2 * i + 1)}":
            fail("nayin.tsv", number, f"expected the pair {cycle(2 * i)} {cycle(2 * i + 1)}")
        out.append(name)
    if len(out) != 30:
        sys.exit("nayin.tsv: thirty pairs")
    return out


def hou():
    table = rows("hou.tsv", "term\t初候\t二候\t三候", 4)
    if [fields[0] for _, fields in table] != TERMS:
        sys.exit(f"hou.tsv: the terms in the order {' '.join(TERMS)}")
    pentads = [fields[1:] for _, fields in table]
    return pentads[-2:] + pentads[:-2]


def xiu():
    out = []
    table = rows("xiu.tsv", "xiu\tqiyao\tanimal\tfull", 4)
    for i, (number, (name, qiyao, animal, full)) in enumerate(table):
        if qiyao != QIYAO[i % 7] or full != name + qiyao + animal:
            fail("xiu.tsv", number, f"expected {QIYAO[i % 7]} and the full name {name}{qiyao}{animal}")
        out.append((name, full))
    if len(out) != 28:
        sys.exit("xiu.tsv: twenty-eight 宿")
    return out


def pengzu():
    table = rows("pengzu.tsv", "key\tsaying", 2)
    if "".join(fields[0] for _, fields in table) != STEMS + BRANCHES:
        sys.exit("pengzu.tsv: the ten stems, then the twelve branches, in order")
    for number, (key, saying) in table:
        if not saying.startswith(key):
            fail("pengzu.tsv", number, "a saying begins with its stem or branch")
    sayings = [fields[1] for _, fields in table]
    return sayings[:10], sayings[10:]


def zodiac():
    out = []
    for number, (first, sign) in rows("zodiac.tsv", "first\tsign", 2):
        month, _, day = first.partition("-")
        if not (month.isdigit() and day.isdigit()) or not 1 <= int(day) <= DAYS_IN_MONTH[int(month) - 1]:
            fail("zodiac.tsv", number, "not MONTH-DAY")
        out.append((int(month), int(day), sign))
    if [m for m, _, _ in out] != list(range(1, 13)):
        sys.exit("zodiac.tsv: one sign beginning in each month, from January")
    return out


def places():
    out = []
    for number, (name, longitude, latitude) in rows("places.tsv", "place\tlongitude\tlatitude", 3):
        try:
            lon, lat = float(longitude), float(latitude)
        except ValueError:
            fail("places.tsv", number, "longitude and latitude are decimal numbers")
        if not (-180 <= lon <= 180 and -90 <= lat <= 90) or " " in name:
            fail("places.tsv", number, "a name without blanks, -180..180 and -90..90 degrees")
        if any(name == n for n, _, _ in out):
            fail("places.tsv", number, f"{name} is listed twice")
        out.append((name, longitude, latitude))
    if not out or out[0][0] != "北京":
        sys.exit("places.tsv: 北京 first, the place where none is given")
    return out


def strings(name, items):
    lines = [f"inline constexpr std::array<fixed_name, {len(items)}> {name}{{"]
    lines += [f'    "{item}",' for item in items]
    return lines + ["};", ""]


def render():
    stem_sayings, branch_sayings = pengzu()
    found = places()
    nayins, pentads, xius, signs = nayin(), hou(), xiu(), zodiac()
    names = [*nayins, *(n for h in pentads for n in h), *(n for x in xius for n in x),
             *stem_sayings, *branch_sayings, *(n for _, _, n in signs), *(n for n, _, _ in found)]
    longest = max(len(n.encode("utf-8")) for n in names)
    lines = [
        "// Generated by src/texts/huangli_tables.py from data/huangli/; run it",
        "// again after changing the data. Do not edit.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <cstdint>",
        "#include <string_view>",
        "",
        "namespace zhcal::huangli_tables {",
        "",
        "// A name held in the table itself: tables of pointers (std::string_view)",
        "// would be relocated at every start, whatever the mode.",
        "struct fixed_name {",
        f"  std::array<char, {longest}> bytes;",
        "  std::uint8_t size;",
        "  template <std::size_t N>",
        "  consteval fixed_name(const char (&s)[N]) : bytes{}, size(N - 1) {",
        "    static_assert(N - 1 <= sizeof bytes);",
        "    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = s[i];",
        "  }",
        "  constexpr operator std::string_view() const { return {bytes.data(), size}; }",
        "  friend constexpr bool operator==(const fixed_name& a, std::string_view b) {",
        "    return std::string_view(a) == b;",
        "  }",
        "};",
        "",
        "struct xiu_names {",
        "  fixed_name name;  // 角",
        "  fixed_name full;  // 角木蛟: with its 七曜 and its animal",
        "};",
        "",
        "// A 星座 from its first day (month, day) to the day before the next's.",
        "struct sign_start {",
        "  std::int32_t month;",
        "  std::int32_t day;",
        "  fixed_name name;",
        "};",
        "",
        "// East longitude and north latitude in degrees.",
        "struct place {",
        "  fixed_name name;",
        "  double longitude;",
        "  double latitude;",
        "};",
        "",
        "// clang-format off",
        "// Of the pillars 2 i and 2 i + 1 (甲子 乙丑: 海中金).",
    ]
    lines += strings("nayin", nayins)
    lines += ["// 初候, 二候 and 三候 of each term, in the order of lunar::term (小寒 first).",
              "inline constexpr std::array<std::array<fixed_name, 3>, 24> hou{{"]
    lines += [f'    {{"{a}", "{b}", "{c}"}},' for a, b, c in pentads]
    lines += ["}};", "", "// From 角; 1949-10-01 is a 氐 day.",
              "inline constexpr std::array<xiu_names, 28> xiu{{"]
    lines += [f'    {{"{name}", "{full}"}},' for name, full in xius]
    lines += ["}};", "", "// 彭祖百忌: the day stem's saying (甲 first) and the day branch's (子 first)."]
    lines += strings("pengzu_stem", stem_sayings)
    lines += strings("pengzu_branch", branch_sayings)
    lines += ["// From 水瓶 on 1-20.", "inline constexpr std::array<sign_start, 12> signs{{"]
    lines += [f'    {{{m}, {d}, "{name}"}},' for m, d, name in signs]
    lines += ["}};", "", "// All keep Beijing time (UTC+8). The first, 北京, is the place where none is given."]
    lines += [f"inline constexpr std::array<place, {len(found)}> places{{{{"]
    lines += [f'    {{"{name}", {lon}, {lat}}},' for name, lon, lat in found]
    lines += ["}};", "// clang-format on", "", "}  // namespace zhcal::huangli_tables", ""]
    return "\n".join(lines)


def main():
    text = render()
    if sys.argv[1:] == ["--check"]:
        if not header.exists() or header.read_text(encoding="utf-8") != text:
            sys.exit(f"{header} is out of date: run {pathlib.Path(__file__).name}")
        return
    header.write_text(text, encoding="utf-8")


main()
