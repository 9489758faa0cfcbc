// The JSON fields of a day's page of the 黄历 (almanac/day_page.hpp), after
// the day's other fields: its entries, the 候, the 星座, the moon's phase and
// sunrise and sunset at the place asked.
#include <algorithm>
#include <array>
#include <charconv>

#include "almanac/day_page.hpp"
#include "almanac/wording.hpp"
#include "calendar/day.hpp"
#include "export/json.hpp"
#include "lunar/numeric.hpp"
#include "texts/huangli_tables.hpp"
#include "texts/texts.hpp"

namespace zhcal::json {
namespace {

using namespace std::string_view_literals;  // no strlen for the fixed parts

constexpr std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

constexpr bool plain(std::string_view s) {
  return std::ranges::none_of(s, [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}

constexpr bool plain_run(text first, text last) {
  for (auto t = static_cast<std::int32_t>(first); t <= static_cast<std::int32_t>(last); ++t)
    if (!plain(utf8_text(static_cast<text>(t)))) return false;
  return true;
}

// The page's names, from the tables and the texts, need no escapes in a JSON
// string: they are copied whole (a day's object holds a dozen of them).
static_assert(plain_run(text::jianchu_1, text::jianchu_12) &&
              plain_run(text::zhishen_1, text::zhishen_12) &&
              plain_run(text::direction_1, text::direction_4) &&
              plain_run(text::stem_1, text::stem_10) &&
              plain_run(text::branch_1, text::branch_12) &&
              plain_run(text::solar_term_1, text::solar_term_24) &&
              plain_run(text::moon_phase_1, text::moon_phase_4) &&
              plain_run(text::page_sign_end, text::page_sign_end));
static_assert([] {
  bool all = std::ranges::all_of(huangli_tables::nayin, plain) &&
             std::ranges::all_of(huangli_tables::pengzu_stem, plain) &&
             std::ranges::all_of(huangli_tables::pengzu_branch, plain);
  for (const auto& x : huangli_tables::xiu) all = all && plain(x.full);
  for (const auto& s : huangli_tables::signs) all = all && plain(s.name);
  for (const auto& term : huangli_tables::hou) all = all && std::ranges::all_of(term, plain);
  return all;
}());

std::string_view stem_text(almanac::ganzhi g) { return utf8_text(nth(text::stem_1, g.stem())); }
std::string_view branch_text(almanac::ganzhi g) {
  return utf8_text(nth(text::branch_1, g.branch()));
}

// "07:36", or null.
void append_clock(writer& out, const std::optional<std::int32_t>& minute) {
  if (!minute) {
    out += "null"sv;
    return;
  }
  out += '"';
  append_clock_time(out, *minute);
  out += '"';
}

// {"name": "望", "time": "2027-01-22T12:17Z"}: the UTC minute, the seconds dropped.
void append_phase(writer& out, const lunar::phase_event& e) {
  append_named_minute(out, utf8_text(nth(text::moon_phase_1, static_cast<std::int32_t>(e.phase))),
                      lunar::floor_of((e.jd_ut - lunar::unix_epoch_jd) * 1440));
}

// {"rise": "07:36", "set": "17:05", "up_minutes": 569}: the civil clock's
// minutes; null where the Sun does not rise or set that day (up_minutes 1440
// on a polar day, 0 in a polar night).
void append_sun(writer& out, const almanac::day_page& p) {
  const almanac::sun_minutes m = almanac::sun_minutes_of(p.sun, p.day);
  out += "{\"rise\": "sv;
  append_clock(out, m.rise);
  out += ", \"set\": "sv;
  append_clock(out, m.set);
  out += ", \"up_minutes\": "sv;
  std::array<char, 8> digits{};
  const auto [end, fault] =
      std::to_chars(digits.data(), digits.data() + digits.size(), m.up_minutes);
  out += std::string_view(digits.data(), end);
  out += '}';
}

template <typename... Pieces>
void append_all(writer& out, const Pieces&... pieces) {
  ((out += pieces), ...);
}

// The page's fields of a day that has none, written as one text: a table
// of their names would be pointers to relocate at every start.
constexpr std::string_view null_fields =
    R"(, "jianchu": null, "zhishen": null, "huangdao": null, "xiu": null, "nayin": null)"
    R"(, "chong": null, "sha": null, "pengzu": null, "hou": null, "constellation": null)"
    R"(, "moon_phase": null, "sun": null)";

}  // namespace

void append_page(writer& out, const std::optional<almanac::day_page>& page) {
  if (!page) {
    out += null_fields;
    return;
  }
  const almanac::day_page& p = *page;
  const auto term = static_cast<std::int32_t>(p.hou.term);
  // The fixed parts between the names, as the document reads, each copied
  // by its known length.
  // clang-format off
  append_all(out,
      R"(, "jianchu": ")"sv, utf8_text(nth(text::jianchu_1, p.jianchu)),
      R"(", "zhishen": ")"sv, utf8_text(nth(text::zhishen_1, p.zhishen)),
      R"(", "huangdao": )"sv, p.huangdao ? "true"sv : "false"sv,
      R"(, "xiu": ")"sv, huangli_tables::xiu[at(p.xiu)].full,
      R"(", "nayin": ")"sv, huangli_tables::nayin[at(p.nayin)],
      R"(", "chong": ")"sv, stem_text(p.chong), branch_text(p.chong),
      R"(", "sha": ")"sv, utf8_text(nth(text::direction_1, static_cast<std::int32_t>(p.sha))),
      R"(", "pengzu": [")"sv, huangli_tables::pengzu_stem[at(p.day_ganzhi.stem())],
      R"(", ")"sv, huangli_tables::pengzu_branch[at(p.day_ganzhi.branch())],
      R"("], "hou": {"name": ")"sv, huangli_tables::hou[at(term)][at(p.hou.third)],
      R"(", "term": ")"sv, utf8_text(nth(text::solar_term_1, term)),
      R"(", "third": )"sv, std::string_view("123").substr(at(p.hou.third), 1),
      R"(}, "constellation": ")"sv, huangli_tables::signs[at(p.sign)].name,
      utf8_text(text::page_sign_end), R"(")"sv);
  // clang-format on
  out += ", \"moon_phase\": "sv;
  append_or_null(out, p.phase, append_phase);
  out += ", \"sun\": "sv;
  append_sun(out, p);
}

}  // namespace zhcal::json
