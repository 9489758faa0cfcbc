/*
 * Turns the almanac's computed facts into UTF-8 Chinese strings. Names come from runs of
 * consecutive texts: nth takes the first text of a run and an offset from 0, so enum values serve
 * as offsets directly while months, days and period numbers, counted from 1, have 1 taken off.
 * Longer wordings are joined from the shorter ones or filled into a format by
 * console::expand_utf8. No state is kept between calls, and an offset outside its run would name
 * the wrong thing, so callers must pass values in range.
 */
#include "almanac/wording.hpp"

#include <algorithm>
#include <string_view>

#include "text/format.hpp"

namespace zhcal::almanac {
namespace {

// Accepts any of the enums, whose value is then used as an offset into a run of texts.
constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// Each enum as long as its run of texts.
static_assert(index_of(more_festival::none) ==
              index_of(text::more_festival_8) - index_of(text::more_festival_1) + 1);
// none stands right after the named values, so its own value is the length of the run. Only
// lengths are compared: reordering an enum or its texts still compiles, but gives days the wrong
// names.
static_assert(index_of(public_holiday::none) ==
              index_of(text::public_holiday_7) - index_of(text::public_holiday_1) + 1);

// with_number relies on finding "%d": otherwise find returns npos, and npos + 2 wraps round to 1,
// so the text would be repeated from its second byte.
static_assert(utf8_text(text::period_day).find("%d") != std::string_view::npos);

}  // namespace

// A text with its one "%d" replaced by a number that is not negative.
std::string with_number(text t, std::int32_t n) {
  const std::string_view form = utf8_text(t);
  const std::size_t at = form.find("%d");
  std::string out(form.substr(0, at));
  out += std::to_string(n);
  out += form.substr(at + 2);
  return out;
}

// Stem and branch are read from the one index: 41 gives stem 1 (乙) and branch 5 (巳), so 乙巳.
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

std::string counted_day_text(const counted_day& c) {
  // A period of kind none has number 0, which period_name would turn into offset -1, so it must
  // return here.
  if (c.kind == period_kind::none) return {};
  std::string out(utf8_text(period_name(c)));
  out += with_number(text::period_day, c.day);
  return out;
}

void append_lunar_year_name(std::string& out, std::int32_t lunar_year) {
  out += utf8_text(nth(text::stem_1, lunar::stem_of(lunar_year)));
  out += utf8_text(nth(text::branch_1, lunar::branch_of(lunar_year)));
}

void append_lunar_month_day(std::string& out, const lunar::lunar_date& date) {
  if (date.leap) out += utf8_text(text::lunar_leap);
  out += utf8_text(nth(text::lunar_month_1, date.month - 1));
  out += utf8_text(nth(text::lunar_day_1, date.day - 1));
}

text zodiac_of(std::int32_t lunar_year) {
  return nth(text::animal_1, lunar::branch_of(lunar_year));
}

std::string lunar_year_text(std::int32_t lunar_year) {
  std::string out;
  append_lunar_year_name(out, lunar_year);
  out += utf8_text(text::lunar_year_open);
  out += utf8_text(zodiac_of(lunar_year));
  out += utf8_text(text::lunar_year_close);
  return out;
}

std::string lunar_month_text(std::int32_t month, bool leap) {
  std::string out(leap ? utf8_text(text::lunar_leap) : "");
  out += utf8_text(nth(text::lunar_month_1, month - 1));
  return out;
}

std::string lunar_date_text(const lunar::lunar_date& date, lunar_form form) {
  std::string out;
  // The form decides only what stands before the month and day, which every form ends with;
  // month_day puts nothing there.
  if (form == lunar_form::with_animal) out = lunar_year_text(date.year);
  if (form == lunar_form::with_year) {
    append_lunar_year_name(out, date.year);
    out += utf8_text(text::tui_year);
  }
  append_lunar_month_day(out, date);
  return out;
}

lunar_label label_of(const day_facts& f) {
  // Day 0 marks a missing lunar date. The label_facts overload tests for it and puts 正月初一 in its
  // place, which keeps its month and day offsets from becoming -1.
  const lunar::lunar_date date = f.lunar.value_or(lunar::lunar_date{0, 0, false, 0});
  return label_of(label_facts{{date, f.term, f.traditional}, f.more, f.period});
}

std::string label_text(const lunar_label& label) {
  std::string out(label.leap ? utf8_text(text::lunar_leap) : "");
  out += utf8_text(label.name);
  return out;
}

std::string short_label_text(const lunar_label& label) {
  const std::string full = label_text(label);
  // Every label is of Chinese characters: a character is a byte that does not continue one.
  const auto characters = std::count_if(full.begin(), full.end(), [](char c) {
    // Continuation bytes have the top bits 10, so the bytes counted are those that start a
    // character: 元宵节 is nine bytes and counts as 3.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  if (characters <= 2) return full;
  const std::string_view suffix = utf8_text(text::festival_suffix);
  // Only a name of exactly three characters is cut, since a longer one would still be too wide
  // without its suffix.
  if (characters == 3 && full.ends_with(suffix)) return full.substr(0, full.size() - suffix.size());
  return std::string(utf8_text(label.day));
}

std::string lunar_range_text(const lunar::month_summary& summary) {
  std::string out(utf8_text(text::lunar_date_line));
  out += lunar_date_text(summary.first, lunar_form::with_animal);
  out += utf8_text(text::summary_to);
  // The year is repeated only when the month spans a lunar new year, as February 2026 does, from
  // 乙巳 into 丙午.
  out += lunar_date_text(summary.last, summary.last.year != summary.first.year
                                           ? lunar_form::with_animal
                                           : lunar_form::month_day);
  return out;
}

std::string month_terms_text(const lunar::month_summary& summary) {
  std::string out(utf8_text(text::solar_term_line));
  // term_count, not the size of the array, says how many entries are filled.
  for (std::int32_t i = 0; i < summary.term_count; ++i) {
    const lunar::month_term& term = summary.terms[static_cast<std::size_t>(i)];
    if (i > 0) out += ' ';
    out += utf8_text(nth(text::solar_term_1, index_of(term.name)));
    out += std::to_string(term.day);
    out += utf8_text(text::summary_day);
  }
  return out;
}

std::string term_time_text(const lunar::civil_time& at) {
  // Each digit is passed separately so that leading zeros stay: minute 1383 is 23:03, passed as 2,
  // 3, 0, 3. Both texts must take the same four arguments.
  const std::int32_t h = at.minute / 60;
  const std::int32_t m = at.minute % 60;
  return console::expand_utf8(
      console::runtime_text{at.beijing_time ? text::term_beijing_time : text::term_local_time},
      {h / 10, h % 10, m / 10, m % 10});
}

std::string distance_text(std::int64_t day, std::int64_t today) {
  if (day == today) return std::string(utf8_text(text::is_today));
  // The direction lies in the choice of text, so the number passed is positive: day 5 seen from
  // day 8 is days_before with 3.
  return console::expand_utf8(
      console::runtime_text{day > today ? text::days_after : text::days_before},
      {day > today ? day - today : today - day});
}

std::string next_holiday_text(const next_holiday& next) {
  std::string names(utf8_text(holiday_name(next.name)));
  // also is none when the day has a single holiday, and holiday_name must not be asked for none.
  if (next.also != public_holiday::none) {
    names += utf8_text(text::holiday_joiner);
    names += utf8_text(holiday_name(next.also));
  }
  // On the day itself the names suffice, so this returns before the date and the countdown are
  // added.
  if (next.days_until == 0) return std::string(utf8_text(text::today_is_holiday)) + names;
  const calendar::civil_date d = calendar::civil_from_days(next.day);
  std::string out(utf8_text(text::next_holiday_line));
  out += names;
  out += console::expand_utf8(text::next_holiday_date, {d.year, d.month, d.day, next.days_until});
  return out;
}

std::string term_clock_text(const lunar::civil_time& at) {
  // Here the hour goes in as one number and only the minute digit by digit: 499 is passed as 8, 1,
  // 9.
  return console::expand_utf8(text::tui_term_time,
                              {at.minute / 60, (at.minute % 60) / 10, at.minute % 10});
}

// none, whose value equals the length of the run, would yield whatever text follows
// public_holiday_7.
text holiday_name(public_holiday h) { return nth(text::public_holiday_1, index_of(h)); }

std::string lunar_fault_text(lunar::lunar_fault fault, std::int32_t y, std::int32_t m, bool leap,
                             std::int32_t d) {
  std::string out;
  // A month or day that does not exist is given as a bare number, having no name to look up. The
  // other two worded faults use names, so they need m in 1 .. 12, and short_month also d in 1 ..
  // 30.
  switch (fault) {
    case lunar::lunar_fault::no_such_month:
      return console::expand_utf8(text::lunar_no_such_month, {m});
    case lunar::lunar_fault::no_such_day:
      return console::expand_utf8(text::lunar_no_such_day, {d});
    case lunar::lunar_fault::no_such_leap:
      out = console::expand_utf8(text::lunar_no_leap, {y});
      out += utf8_text(nth(text::lunar_month_1, m - 1));
      return out;
    case lunar::lunar_fault::short_month:
      out = console::expand_utf8(text::lunar_short_month, {y});
      if (leap) out += utf8_text(text::lunar_leap);
      out += utf8_text(nth(text::lunar_month_1, m - 1));
      out += utf8_text(text::lunar_has_no);
      out += utf8_text(nth(text::lunar_day_1, d - 1));
      return out;
    // Both share the closing text, so a call with none still returns the out-of-range message
    // rather than an empty string.
    case lunar::lunar_fault::out_of_range:
    case lunar::lunar_fault::none:
      break;
  }
  return std::string(utf8_text(text::lunar_lookup_out_of_range));
}

std::string arrangement_text(const holidays::day_answer& a, std::int32_t year) {
  std::string out;
  // The answer picks the opening words, and only days off and make-up days carry a holiday's name;
  // the notes below are added whichever case was taken.
  switch (a.what) {
    case holidays::answer::day_off:
      out = std::string(utf8_text(text::holiday_off_line)) + std::string(a.name);
      break;
    case holidays::answer::make_up_day:
      out = std::string(utf8_text(text::holiday_make_up_line)) + std::string(a.name);
      break;
    case holidays::answer::working_day:
      out = utf8_text(text::holiday_working_day);
      break;
    case holidays::answer::weekend:
      out = utf8_text(text::holiday_weekend);
      break;
  }
  // owed is tested first, so a day that is both owed and statutory gets only the owed note.
  if (a.owed)
    out += utf8_text(text::holiday_owed);
  else if (a.from == holidays::source::statutory)
    out += utf8_text(text::holiday_statutory);
  // Independent of the note above, so both can appear; this is the one use of year.
  if (a.provisional) out += with_number(text::holiday_provisional, year);
  return out;
}

}  // namespace zhcal::almanac
