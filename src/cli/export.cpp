#include "cli/export.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "export/events.hpp"
#include "export/ics.hpp"
#include "holidays/holidays.hpp"
#include "texts/file_texts.hpp"

namespace zhcal::cli {
namespace {

// The years a note is about, gathered into runs of consecutive years.
struct year_runs {
  std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  void add(std::int32_t year) {
    if (!runs.empty() && runs.back().second + 1 == year) {
      runs.back().second = year;
    } else {
      runs.emplace_back(year, year);
    }
  }
};

void report_missing_arrangements(console::io& io, const year_runs& missing) {
  for (const auto& [first, last] : missing.runs) {
    if (first == last) {
      io.report(text::ics_no_arrangements, {first});
    } else {
      io.report(text::ics_no_arrangements_range, {first, last});
    }
  }
}

// The calendar of the years: its start, then each year's own events (by
// `own`, which notes a year it cannot fill in `outside`) and the contents'
// events, written a year at a time, its end, and the notes of the years
// without arrangements. Returns the years `own` left out.
template <typename own_events>
year_runs write_calendar(console::io& io, const console::arguments::ics_request& r,
                         std::string_view name, const ics::contents& contents,
                         std::string_view stamp, own_events own) {
  io.write_as_is();
  std::string lines;
  ics::append_calendar_start(lines, ZHCAL_VERSION, name);
  year_runs missing;
  year_runs outside;
  for (std::int32_t year = r.first_year; year <= r.last_year; ++year) {
    if (!own(lines, year)) outside.add(year);
    ics::append_year(lines, year, contents, stamp);
    if (contents.arrangements != nullptr &&
        contents.arrangements->state_of(year) == holidays::year_state::unknown)
      missing.add(year);
    io.write(lines);
    lines.clear();
  }
  ics::append_calendar_end(lines);
  io.write(lines);
  io.flush();
  report_missing_arrangements(io, missing);
  return outside;
}

// -L's date: a lunar month and day that some year has.
bool valid_anniversary(const console::arguments::ics_request& r, console::io& io) {
  if (r.lunar_month < 1 || r.lunar_month > 12) {
    io.report(text::ics_no_lunar_month, {r.lunar_month});
    return false;
  }
  if (r.lunar_day < 1 || r.lunar_day > 30) {
    io.report(text::ics_no_lunar_day, {r.lunar_day});
    return false;
  }
  return true;
}

// Whether the anniversary falls in some year of the range: a calendar needs
// at least one event. Only a year at the end of the range can miss it, so
// the search ends at once in practice.
bool falls_in_range(const console::arguments::ics_request& r, const ics::anniversary& date) {
  std::string scratch;
  for (std::int32_t year = r.first_year; year <= r.last_year; ++year)
    if (ics::append_anniversary(scratch, year, date, {})) return true;
  return false;
}

// Whether any of the anniversaries falls in the years: each of them does in
// its first year of the range or the next (a lunar date of December's lunar
// year falls in the next Gregorian one), unless the range ends first.
bool any_in_range(const console::arguments::ics_request& r,
                  std::span<const almanac::anniversary> list) {
  for (const almanac::anniversary& a : list) {
    const std::int32_t from = std::max(r.first_year, a.since);
    for (std::int32_t year = from; year <= r.last_year && year <= from + 1; ++year)
      if (!almanac::anniversaries_in_year(year, std::span(&a, 1)).empty()) return true;
  }
  return false;
}

// --ics --anniversaries: the file's anniversaries in the Gregorian years, and
// -l's and -H's events, without the solar holidays.
int write_user_anniversaries(const console::arguments& args, console::io& io,
                             calendar::clock_fn now, const holidays::table* arrangements,
                             std::span<const almanac::anniversary> list) {
  const console::arguments::ics_request& r = args.ics;
  if (!any_in_range(r, list)) {
    io.report(text::anniversaries_none);
    return status_failed;
  }
  const std::string stamp = ics::utc_stamp(now());
  const ics::contents contents{false, args.lunar, arrangements};
  write_calendar(io, r, file_text::anniversaries_calendar_name, contents, stamp,
                 [&](std::string& lines, std::int32_t year) {
                   ics::append_user_anniversaries(lines, year, list, stamp);
                   return true;
                 });
  return status_ok;
}

}  // namespace

int write_ics(const console::arguments& args, console::io& io, calendar::clock_fn now,
              const holidays::table* arrangements,
              std::span<const almanac::anniversary> anniversaries) {
  if (args.anniversaries)
    return write_user_anniversaries(args, io, now, arrangements, anniversaries);
  const console::arguments::ics_request& r = args.ics;
  const bool anniversary = args.from_lunar;
  if (anniversary && !valid_anniversary(r, io)) return status_failed;
  std::string name = r.name;
  if (anniversary && name.empty()) name = ics::name_of(r.lunar_month, r.leap, r.lunar_day);
  if (!anniversary) name = file_text::calendar_name;
  const ics::anniversary date{r.lunar_month, r.leap, r.lunar_day, name};
  const ics::contents contents{!anniversary, args.lunar, arrangements};
  if (anniversary && !falls_in_range(r, date)) {
    if (r.first_year == r.last_year)
      io.report(text::ics_anniversary_never, {r.first_year});
    else
      io.report(text::ics_anniversary_never_range, {r.first_year, r.last_year});
    return status_failed;
  }
  const std::string stamp = ics::utc_stamp(now());
  const year_runs outside =
      write_calendar(io, r, name, contents, stamp, [&](std::string& lines, std::int32_t year) {
        return !anniversary || ics::append_anniversary(lines, year, date, stamp);
      });
  for (const auto& [first, last] : outside.runs)
    for (std::int32_t year = first; year <= last; ++year)
      io.report(text::ics_birthday_out_of_range, {year});
  return status_ok;
}

}  // namespace zhcal::cli
