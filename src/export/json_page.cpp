// The JSON fields of a day's page of the 黄历 (almanac/day_page.hpp), after
// the day's other fields: its entries, the 候, the 星座, the moon's phase and
// sunrise and sunset at the place asked.
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "almanac/day_page.hpp"
#include "almanac/wording.hpp"
#include "calendar/day.hpp"
#include "export/json.hpp"
#include "lunar/numeric.hpp"
#include "texts/huangli_tables.hpp"
#include "texts/texts.hpp"

namespace zhcal::json {
namespace {

constexpr std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// `parts` as one JSON string. The page's names come from the tables and the
// texts, which need no escapes: they are copied whole, and only a part that
// would need them is escaped (a day's object holds a dozen of them).
void append_quoted(std::string& out, std::initializer_list<std::string_view> parts) {
  out += '"';
  for (const std::string_view s : parts) {
    const bool plain = std::ranges::none_of(s, [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
    if (plain) {
      out += s;
    } else {
      std::string escaped;
      append_string(escaped, s);
      out.append(escaped, 1, escaped.size() - 2);  // without its quotes
    }
  }
  out += '"';
}

void append_field(std::string& out, std::string_view name,
                  std::initializer_list<std::string_view> value) {
  out += ", \"";
  out += name;
  out += "\": ";
  append_quoted(out, value);
}

void append_field(std::string& out, std::string_view name, std::string_view value) {
  append_field(out, name, {value});
}

std::string_view stem_text(almanac::ganzhi g) { return utf8_text(nth(text::stem_1, g.stem())); }
std::string_view branch_text(almanac::ganzhi g) {
  return utf8_text(nth(text::branch_1, g.branch()));
}

void append_two(std::string& out, std::int64_t n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// "07:36", or null.
void append_clock(std::string& out, const std::optional<std::int32_t>& minute) {
  if (!minute) {
    out += "null";
    return;
  }
  out += '"';
  append_two(out, *minute / 60);
  out += ':';
  append_two(out, *minute % 60);
  out += '"';
}

// {"name": "望", "time": "2027-01-22T12:17Z"}: the UTC minute, the seconds dropped.
void append_phase(std::string& out, const lunar::phase_event& e) {
  out += "{\"name\": ";
  append_quoted(out, {utf8_text(nth(text::moon_phase_1, static_cast<std::int32_t>(e.phase)))});
  const std::int64_t minute = lunar::floor_of((e.jd_ut - lunar::unix_epoch_jd) * 1440);
  const std::int64_t day = calendar::floor_div(minute, 1440);
  const std::int64_t of_day = calendar::floor_mod(minute, 1440);
  out += ", \"time\": \"";
  out += calendar::iso_of(calendar::civil_from_days(day)).view();
  out += 'T';
  append_two(out, of_day / 60);
  out += ':';
  append_two(out, of_day % 60);
  out += "Z\"}";
}

// {"rise": "07:36", "set": "17:05", "up_minutes": 569}: the civil clock's
// minutes; null where the Sun does not rise or set that day (up_minutes 1440
// on a polar day, 0 in a polar night).
void append_sun(std::string& out, const almanac::day_page& p) {
  const almanac::sun_minutes m = almanac::sun_minutes_of(p.sun, p.day);
  out += "{\"rise\": ";
  append_clock(out, m.rise);
  out += ", \"set\": ";
  append_clock(out, m.set);
  out += ", \"up_minutes\": ";
  std::array<char, 8> digits{};
  const auto [end, fault] =
      std::to_chars(digits.data(), digits.data() + digits.size(), m.up_minutes);
  out.append(digits.data(), end);
  out += '}';
}

constexpr std::array<std::string_view, 12> null_fields{
    "jianchu", "zhishen", "huangdao", "xiu",           "nayin",      "chong",
    "sha",     "pengzu",  "hou",      "constellation", "moon_phase", "sun"};

}  // namespace

void append_page(std::string& out, const std::optional<almanac::day_page>& page) {
  if (!page) {
    for (const std::string_view name : null_fields) {
      out += ", \"";
      out += name;
      out += "\": null";
    }
    return;
  }
  const almanac::day_page& p = *page;
  append_field(out, "jianchu", utf8_text(nth(text::jianchu_1, p.jianchu)));
  append_field(out, "zhishen", utf8_text(nth(text::zhishen_1, p.zhishen)));
  out += p.huangdao ? ", \"huangdao\": true" : ", \"huangdao\": false";
  append_field(out, "xiu", huangli_tables::xiu[at(p.xiu)].full);
  append_field(out, "nayin", huangli_tables::nayin[at(p.nayin)]);
  append_field(out, "chong", {stem_text(p.chong), branch_text(p.chong)});
  append_field(out, "sha", utf8_text(nth(text::direction_1, static_cast<std::int32_t>(p.sha))));
  out += ", \"pengzu\": [";
  append_quoted(out, {huangli_tables::pengzu_stem[at(p.day_ganzhi.stem())]});
  out += ", ";
  append_quoted(out, {huangli_tables::pengzu_branch[at(p.day_ganzhi.branch())]});
  out += "], \"hou\": {\"name\": ";
  const auto term = static_cast<std::int32_t>(p.hou.term);
  append_quoted(out, {huangli_tables::hou[at(term)][at(p.hou.third)]});
  append_field(out, "term", utf8_text(nth(text::solar_term_1, term)));
  out += ", \"third\": ";
  out += static_cast<char>('1' + p.hou.third);
  out += '}';
  append_field(out, "constellation",
               {huangli_tables::signs[at(p.sign)].name, utf8_text(text::page_sign_end)});
  out += ", \"moon_phase\": ";
  if (p.phase)
    append_phase(out, *p.phase);
  else
    out += "null";
  out += ", \"sun\": ";
  append_sun(out, p);
}

}  // namespace zhcal::json
