#include "almanac/wording.hpp"

#include <string_view>

namespace zhcal::almanac {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// Each enum as long as its run of texts.
static_assert(index_of(more_festival::none) ==
              index_of(text::more_festival_8) - index_of(text::more_festival_1) + 1);
static_assert(index_of(public_holiday::none) ==
              index_of(text::public_holiday_7) - index_of(text::public_holiday_1) + 1);

static_assert(utf8_text(text::period_day).find("%d") != std::string_view::npos);

// A text with its one "%d" replaced by a number that is not negative.
std::string with_number(text t, std::int32_t n) {
  const std::string_view form = utf8_text(t);
  const std::size_t at = form.find("%d");
  std::string out(form.substr(0, at));
  out += std::to_string(n);
  out += form.substr(at + 2);
  return out;
}

}  // namespace

std::string ganzhi_name(ganzhi g) {
  std::string out(utf8_text(nth(text::stem_1, g.stem())));
  out += utf8_text(nth(text::branch_1, g.branch()));
  return out;
}

std::string pillars_text(const pillars& p) {
  std::string out = ganzhi_name(p.year);
  out += utf8_text(text::pillar_year);
  out += ' ';
  out += ganzhi_name(p.month);
  out += utf8_text(text::pillar_month);
  out += ' ';
  out += ganzhi_name(p.day);
  out += utf8_text(text::pillar_day);
  return out;
}

text period_name(const counted_day& c) {
  return c.kind == period_kind::nine ? nth(text::nine_1, c.number - 1)
                                     : nth(text::fu_1, c.number - 1);
}

std::string counted_day_text(const counted_day& c) {
  if (c.kind == period_kind::none) return {};
  std::string out(utf8_text(period_name(c)));
  out += with_number(text::period_day, c.day);
  return out;
}

text festival_name(more_festival f) { return nth(text::more_festival_1, index_of(f)); }

text holiday_name(public_holiday h) { return nth(text::public_holiday_1, index_of(h)); }

}  // namespace zhcal::almanac
