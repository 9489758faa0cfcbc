// -a: what is coming. The lines are computed as data first (each day's
// events in UTF-8), so that the distance column can be as wide as its widest
// cell before anything is written.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "almanac/arranged.hpp"
#include "almanac/day_page.hpp"
#include "almanac/facts.hpp"
#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "text/codec.hpp"
#include "views/views.hpp"

namespace zhcal::views {

std::int32_t cells_of(std::string_view utf8, console::encoding enc) {
  std::int32_t cells = 0;
  for (const console::character& c : console::characters(utf8, console::encoding::utf8))
    cells += console::cell_width(c.code_point, enc);
  return cells;
}

namespace {

struct agenda_line {
  std::int64_t day = 0;
  std::vector<std::string> events;  // UTF-8, in the order written
};

// The Chinese name of a date query's holiday: its text up to the English
// part ("妇女节¨（Women's Day)" is 妇女节).
std::string_view chinese_part(text name) {
  const std::string_view full = utf8_text(name);
  std::size_t end = full.size();
  for (const std::string_view mark : {"(", "（", "¨"}) end = std::min(end, full.find(mark));
  return full.substr(0, end);
}

// The festivals of a day, the term with its minute, and the 伏 or nine that
// begins on it.
void add_almanac(std::vector<std::string>& events, const almanac::day_facts& f) {
  if (f.solar_holiday != text::not_a_holiday) events.emplace_back(chinese_part(f.solar_holiday));
  if (f.traditional != lunar::festival::none)
    events.emplace_back(utf8_text(nth(text::festival_1, static_cast<std::int32_t>(f.traditional))));
  for (std::int32_t i = 0; i < f.more.count; ++i)
    events.emplace_back(
        utf8_text(almanac::festival_name(f.more.names[static_cast<std::size_t>(i)])));
  if (f.term != lunar::term::none) {
    std::string term(utf8_text(nth(text::solar_term_1, static_cast<std::int32_t>(f.term))));
    if (f.term_at) term += almanac::term_time_text(*f.term_at);
    events.push_back(std::move(term));
  }
  if (f.period.kind != almanac::period_kind::none && f.period.first_day())
    events.emplace_back(utf8_text(almanac::period_name(f.period)));
}

// "春节放假(至2月23日)" on a holiday period's first day, without the name
// where a festival of the day already says it ("元旦 放假(至1月3日)");
// "调休上班(春节)" on a make-up day. A year whose notice is not yet known has
// its note above the lines.
// The 朔 or 望 of `phases` that falls on `day` with its minute
// (望(北京时间20:27)), and with `hou` the 候 that begins on it (水泉动(冬至三候)).
void add_agenda_sky(std::vector<std::string>& events, std::int64_t day,
                    std::span<const lunar::phase_event> phases, bool hou) {
  for (const lunar::phase_event& p : phases) {
    const bool listed =
        p.phase == lunar::moon_phase::new_moon || p.phase == lunar::moon_phase::full_moon;
    if (p.at.day != day || !listed) continue;
    std::string event(utf8_text(nth(text::moon_phase_1, static_cast<std::int32_t>(p.phase))));
    event += almanac::term_time_text(p.at);
    events.push_back(std::move(event));
  }
  if (!hou) return;
  const std::optional<almanac::pentad> pentad = almanac::pentad_of(day);
  if (pentad && pentad->first_day == day) events.push_back(almanac::hou_text(*pentad));
}

void add_arrangement(std::vector<std::string>& events, const holidays::table& t, std::int64_t day) {
  const almanac::arrangement_start m = almanac::arrangement_starting(t, day);
  std::string event;
  if (m.what == holidays::kind::work) {
    event = utf8_text(text::agenda_make_up);
    event += '(';
    event += m.name;
    event += ')';
  } else if (m.what == holidays::kind::off) {
    if (std::find(events.begin(), events.end(), m.name) == events.end()) event = m.name;
    event += utf8_text(text::agenda_day_off);
    if (m.last > day) {
      const calendar::civil_date end = calendar::civil_from_days(m.last);
      event += console::expand_utf8(text::agenda_until, {end.month, end.day});
    }
  }
  if (!event.empty()) events.push_back(std::move(event));
}

// The days from `first` on, `days` of them, that have anything on them.
std::vector<agenda_line> agenda_of(std::int64_t first, std::int32_t days, const options& opt) {
  std::vector<agenda_line> lines;
  almanac::month_facts month{};  // the facts of a month at a time, which its days share
  // -a lists the 朔 and 望 only: the quarters are not solved.
  const std::vector<lunar::phase_event> phases =
      almanac::moon_phases_in(calendar::day(first), calendar::day(first + days - 1),
                              lunar::phase_bit(lunar::moon_phase::new_moon) |
                                  lunar::phase_bit(lunar::moon_phase::full_moon));
  for (std::int64_t day = first; day < first + days; ++day) {
    const calendar::civil_date date = calendar::civil_from_days(day);
    if (month.length == 0 || month.year != date.year || month.month != date.month) {
      // The month's days up to the last one shown.
      const std::int64_t left = first + days - 1 - day;
      month = almanac::month_facts_of(
          static_cast<std::int32_t>(date.year), date.month, date.day,
          static_cast<std::int32_t>(std::min<std::int64_t>(left + date.day, 31)));
    }
    agenda_line line{day, {}};
    add_almanac(line.events, month.days[static_cast<std::size_t>(date.day - 1)]);
    add_agenda_sky(line.events, day, phases, opt.agenda_hou);
    if (opt.holidays != nullptr) add_arrangement(line.events, *opt.holidays, day);
    for (const almanac::occurrence& o : almanac::anniversaries_on(day, opt.anniversaries))
      line.events.push_back(almanac::anniversary_text(o));
    if (!line.events.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// "2027-01-01 星期五 6天后    元旦 放假(至1月3日)": the distance padded to `width` cells.
void write_line(console::io& io, const agenda_line& line, std::int64_t today, std::int32_t width) {
  const calendar::civil_date d = calendar::civil_from_days(line.day);
  const auto two = [&io](std::int32_t n) {
    if (n < 10) io.write('0');
    io.write_number(n);
  };
  io.write_number(d.year);
  io.write('-');
  two(d.month);
  io.write('-');
  two(d.day);
  io.write(' ');
  io.write(nth(text::weekday_1, calendar::weekday_from_days(line.day)));
  io.write(' ');
  const std::string distance = almanac::distance_text(line.day, today);
  io.write_user_text(distance);
  const std::int32_t pad = width - cells_of(distance, io.enc());
  io.write(std::string(static_cast<std::size_t>(std::max(pad, 0)) + 1, ' '));
  for (std::size_t i = 0; i < line.events.size(); ++i) {
    if (i > 0) io.write(' ');
    io.write_user_text(line.events[i]);
  }
  io.write('\n');
}

}  // namespace

void write_agenda(console::io& io, std::int32_t days, options opt) {
  const std::int64_t today =
      calendar::days_from_civil(opt.today.year, opt.today.month, opt.today.day);
  // No day after the last of the 32-bit years, which no view shows.
  const std::int64_t end =
      calendar::days_from_civil(std::numeric_limits<std::int32_t>::max(), 12, 31);
  days = static_cast<std::int32_t>(std::min<std::int64_t>(days, end - today + 1));
  const std::vector<agenda_line> lines = agenda_of(today, days, opt);
  const auto last = static_cast<std::int32_t>(calendar::civil_from_days(today + days - 1).year);
  for (std::int32_t y = opt.today.year; y <= last; ++y) {
    write_holiday_note(io, opt.holidays, y);
    if (y == last) break;
  }
  std::int32_t width = 0;
  for (const agenda_line& line : lines)
    width = std::max(width, cells_of(almanac::distance_text(line.day, today), io.enc()));
  for (const agenda_line& line : lines) write_line(io, line, today, width);
}

}  // namespace zhcal::views
