#include "cli/cli.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "calendar/day.hpp"
#include "cli/export.hpp"
#include "cli/notice.hpp"
#include "cli/user_anniversaries.hpp"
#include "cli/user_holidays.hpp"
#include "export/json.hpp"
#include "holidays/holidays.hpp"
#include "holidays/workdays.hpp"
#include "lunar/lunar.hpp"
#include "options/settings.hpp"
#include "platform/platform.hpp"
#include "platform/terminal.hpp"
#include "screen/screen.hpp"
#include "views/views.hpp"

namespace zhcal::cli {
namespace {

using console::mode;

views::options options_of(const console::arguments& args) {
  views::options opt{args.lunar, args.monday};
  opt.chinese_weekdays = args.chinese_weekdays;
  opt.local_today = args.local_today;
  opt.week_numbers = args.week_numbers;
  if (args.huangli) opt.page = args.at.value_or(console::default_place());
  opt.agenda_hou = args.agenda_hou;
  return opt;
}

// Says why a date does not exist; false, saying nothing, for one that does.
// `last` is the last number typed (the month's for a month view): where it
// can be neither a month nor a day but the first could, the year was most
// likely typed last (zhcal 2 2027), and a hint says where it goes.
bool reported_date_fault(console::io& io, std::int32_t y, std::int32_t m, std::int32_t d,
                         std::int32_t last) {
  const calendar::date_fault fault = calendar::fault_of(y, m, d);
  if (fault == calendar::date_fault::none) return false;
  if (fault == calendar::date_fault::no_such_month)
    io.report(text::cli_no_such_month, {m});
  else
    io.report(text::cli_no_such_day, {m, d});
  if (y >= 1 && y <= 31 && last > 31) io.report(text::cli_year_first);
  return true;
}

// The date query's today on the command line: the local date, as every other
// mode counts from; only the menu keeps UTC's unless today = local.
calendar::day local_query_today(calendar::clock_fn now, views::options opt) {
  opt.local_today = true;
  return views::query_today(now(), opt, console::utc_offset);
}

// The date query's numbers, or the month view's with day 1.
int write_date_or_month(const console::arguments& args, console::io& io, calendar::clock_fn now,
                        views::options opt) {
  const auto [y, m, d] = args.numbers;
  const bool date = args.what == mode::date;
  if (reported_date_fault(io, y, m, date ? d : 1, date ? d : m)) return status_failed;
  if (date) {
    views::write_date(io, calendar::day::of(y, m, d), local_query_today(now, opt), opt);
  } else {
    views::write_month(io, y, m, opt);
  }
  return status_ok;
}

// -L: the date query of the civil day a lunar date falls on, with its lunar
// lines whether or not -l was given.
int write_from_lunar(const console::arguments& args, console::io& io, calendar::clock_fn now,
                     views::options opt) {
  const auto [y, m, d] = args.numbers;
  const lunar::day_lookup found = lunar::day_from_lunar(y, m, args.leap_month, d);
  if (found.fault != lunar::lunar_fault::none) {
    io.report_utf8(almanac::lunar_fault_text(found.fault, y, m, args.leap_month, d));
    return status_failed;
  }
  const calendar::day today = local_query_today(now, opt);
  opt.lunar = true;
  views::write_date(io, calendar::day(found.day), today, opt);
  return status_ok;
}

// -w: the date's one line on standard output, and whether it is a working
// day in the status; every failure is status_usage, so that 1 means a day off.
int check_workday(const console::arguments& args, console::io& io, calendar::clock_fn now,
                  const holidays::table& t) {
  auto [y, m, d] = args.numbers;
  if (args.workday_today) {
    const views::day_date today = views::local_today(now(), console::utc_offset);
    y = today.year;
    m = today.month;
    d = today.day;
  }
  if (reported_date_fault(io, y, m, d, d)) return status_usage;
  const calendar::day day = calendar::day::of(y, m, d);
  if (!holidays::knows(t, day)) {
    io.report(text::holidays_not_held, {y});
    return status_usage;
  }
  const auto answer = views::write_holiday_line(io, t, day);
  if (!answer) return status_failed;
  if (args.strict && (answer->provisional || answer->owed)) return status_provisional;
  return holidays::is_working(answer->what) ? status_ok : status_failed;
}

// The day of a date typed (or today's, by the local date); nullopt once its
// fault is reported.
std::optional<calendar::day> day_typed(console::io& io, std::array<std::int32_t, 3> date) {
  auto [y, m, d] = date;
  if (reported_date_fault(io, y, m, d, d)) return std::nullopt;
  return calendar::day::of(y, m, d);
}

// A count's answer written (views::write_workdays), and its status: --strict
// says a provisional answer in it too.
int answer_workdays(console::io& io, const holidays::workdays_answer& a, bool as_day, bool strict) {
  if (!views::write_workdays(io, a, as_day)) return status_usage;
  return strict && a.provisional ? status_provisional : status_ok;
}

// --add-workdays N [Y M D]: the day N working days after the date or today.
int add_workdays(const console::arguments& args, console::io& io, calendar::clock_fn now,
                 const holidays::table& t) {
  std::array<std::int32_t, 3> date = args.numbers;
  if (args.number_count == 0) {
    const views::day_date today = views::local_today(now(), console::utc_offset);
    date = {today.year, today.month, today.day};
  }
  const auto day = day_typed(io, date);
  if (!day) return status_usage;
  return answer_workdays(io, holidays::add_workdays(t, day->number(), args.workdays), true,
                         args.strict);
}

// --count-workdays Y1 M1 D1 Y2 M2 D2: the working days from one to the other, both included.
int count_workdays(const console::arguments& args, console::io& io, const holidays::table& t) {
  const auto from = day_typed(io, args.numbers);
  if (!from) return status_usage;
  const auto to = day_typed(io, args.until);
  if (!to) return status_usage;
  if (*to < *from) {
    io.report(text::workdays_reversed);
    return status_usage;
  }
  return answer_workdays(io, holidays::count_workdays(t, from->number(), to->number()), false,
                         args.strict);
}

// The options with today's date, which is looked up only where it is marked
// or -t shows it, as the local time zone costs a start-up its files.
views::options with_today(const console::arguments& args, console::io& io, calendar::clock_fn now,
                          views::options opt) {
  opt.mark = io.takes_marks(args.color);
  const bool page_now = opt.page && args.what == mode::today;  // the 时辰 under way
  if (!opt.mark && args.what != mode::today && args.what != mode::agenda) return opt;
  // One reading of the clock, so that the date and the 时辰 agree at midnight.
  const std::int64_t seconds = now();
  opt.today = views::local_today(seconds, console::utc_offset);
  if (page_now)
    opt.minute_now = static_cast<std::int32_t>(
        calendar::floor_mod(seconds + console::utc_offset(seconds), 86400) / 60);
  return opt;
}

// -3 and -c, as wide as the output's columns; without numbers, around
// today's month (-3) or in today's year (-c), by the local date.
int write_layout(const console::arguments& args, console::io& io, calendar::clock_fn now,
                 views::options opt) {
  std::int32_t y = args.numbers[0];
  std::int32_t m = args.numbers[1];
  const bool three = args.what == mode::three;
  if (args.number_count == 0) {
    const views::day_date today = views::local_today(now(), console::utc_offset);
    y = today.year;
    m = today.month;
  }
  const bool month = three || args.number_count == 2;
  if (month && reported_date_fault(io, y, m, 1, m)) return status_failed;
  opt.columns = console::output_columns();
  if (three)
    views::write_three(io, y, m, opt);
  else if (month)
    views::write_compact_month(io, y, m, opt);
  else
    views::write_compact_year(io, y, opt);
  return status_ok;
}

// --json: the days of the year, the month or the date asked (today's month
// with -t, by the local date), or of the years FIRST..LAST, as one document,
// UTF-8 whatever the console.
int write_json(const console::arguments& args, console::io& io, calendar::clock_fn now,
               const holidays::table* arrangements) {
  const console::place place = args.at.value_or(console::default_place());
  if (args.year_range) {
    io.write_as_is();
    json::write_years(
        args.numbers[0], args.numbers[1], arrangements,
        [&io](std::string_view chunk) { io.write(chunk); }, place);
    return status_ok;
  }
  auto [y, m, d] = args.numbers;
  std::int32_t count = args.number_count;
  if (count == 0) {
    const views::day_date today = views::local_today(now(), console::utc_offset);
    y = today.year;
    m = today.month;
    count = 2;
  }
  const std::int32_t month = count > 1 ? m : 1;
  const std::int32_t day = count > 2 ? d : 1;
  if (reported_date_fault(io, y, month, day, count > 2 ? day : month)) return status_failed;
  const std::int64_t first = calendar::days_from_civil(y, month, day);
  std::int64_t last = first;
  if (count == 1) last = calendar::days_from_civil(y, 12, 31);
  if (count == 2) last = first + calendar::month_length(y, month) - 1;
  io.write_as_is();
  // Handed over from where it is, not copied through the block (a year's
  // document would write 2 MB of pages there).
  const std::string document = json::document(first, last, arrangements, place);
  io.write_kept(document);
  io.flush();
  return status_ok;
}

// -A: the arrangement of the year typed, or of this year by the local date.
int write_arrangements(const console::arguments& args, console::io& io, calendar::clock_fn now,
                       const holidays::table& t) {
  const std::int32_t year = args.number_count == 1
                                ? args.numbers[0]
                                : views::local_today(now(), console::utc_offset).year;
  return views::write_arrangements(io, t, year) ? status_ok : status_failed;
}

// The full-screen calendar, on a terminal that is given back before any
// failure is reported.
int interactive(const console::arguments& args, console::io& io, calendar::clock_fn now,
                const views::options& opt) {
  console::terminal term(io.enc());
  switch (term.fault()) {
    case console::terminal_fault::not_a_terminal:
      io.report(text::tui_not_a_terminal);
      return status_usage;
    case console::terminal_fault::no_sequences:
      io.report(text::tui_no_sequences);
      return status_usage;
    case console::terminal_fault::dumb:
      io.report(text::tui_dumb_terminal);
      return status_usage;
    case console::terminal_fault::none:
      break;
  }
  screen::look_options looks{io.takes_marks(args.color), args.monday, args.lunar, args.week_numbers,
                             opt.anniversaries};
  looks.page = args.huangli;
  looks.place = args.at.value_or(console::default_place());
  return screen::run(term, io.enc(), now, looks, opt.holidays);
}

int dispatch(const console::arguments& args, console::io& io, calendar::clock_fn now,
             views::options opt) {
  switch (args.what) {
    case mode::dialogue:
      return menu::run(io, now, with_today(args, io, now, opt));
    case mode::year:
      views::write_year(io, args.numbers[0], with_today(args, io, now, opt));
      return status_ok;
    case mode::month:
    case mode::date:
      return write_date_or_month(args, io, now, with_today(args, io, now, opt));
    case mode::from_lunar:
      return write_from_lunar(args, io, now, with_today(args, io, now, opt));
    case mode::today:
      views::write_today(io, with_today(args, io, now, opt));
      return status_ok;
    case mode::three:
    case mode::compact:
      return write_layout(args, io, now, with_today(args, io, now, opt));
    case mode::workday:
      return check_workday(args, io, now, *opt.holidays);
    case mode::add_workdays:
      return add_workdays(args, io, now, *opt.holidays);
    case mode::count_workdays:
      return count_workdays(args, io, *opt.holidays);
    case mode::interactive:
      return interactive(args, io, now, opt);
    case mode::help:
      io.write(text::help);
      io.write(text::help_holidays, {holidays::built_in_first(), holidays::built_in_last()});
      return status_ok;
    case mode::version:
      io.write("zhcal " ZHCAL_VERSION "\n");
      return status_ok;
    case mode::ics:
      return write_ics(args, io, now, opt.holidays, opt.anniversaries);
    case mode::json:
      return write_json(args, io, now, opt.holidays);
    case mode::agenda:
      views::write_agenda(io,
                          args.agenda_days > 0 ? args.agenda_days : console::agenda_default_days,
                          with_today(args, io, now, opt));
      return status_ok;
    case mode::notice:
      return read_notice(args, io);
    case mode::arrangements:
      return write_arrangements(args, io, now, *opt.holidays);
    case mode::usage_error:
      break;
  }
  io.report_typed(args.error, args.culprit, args.culprit_encoding,
                  {std::string_view(args.names[0]), std::string_view(args.names[1])});
  io.report(text::see_help);
  return status_usage;
}

// The modes for scripts: -w, a predicate, and the counts of working days.
// They read the arrangements whatever -H says, and no settings file; every
// failure of theirs is status_usage.
bool for_scripts(mode what) {
  return what == mode::workday || what == mode::add_workdays || what == mode::count_workdays;
}

// The modes that draw views, which the settings file is for; --json, whose
// facts are all of them, reads none either.
bool shows_views(mode what) {
  return what != mode::help && what != mode::version && what != mode::usage_error &&
         !for_scripts(what) && what != mode::json;
}

// "zhcal: PATH:LINE: " and the reason of a fault or warning of the settings file.
void report_settings_line(console::io& io, const std::string& path,
                          const console::settings_fault& fault) {
  std::string place = path;
  place += ':';
  place += std::to_string(fault.line);  // not ":" + …, which trips GCC 12's -Wrestrict
  // The key or value named is the file's UTF-8 text, shown as a user's data
  // is, its control and invisible characters escaped.
  const std::string detail = console::escaped_controls(fault.detail);
  io.report_at(place, fault.reason, console::user_text(detail, io.report_encoding()),
               {static_cast<std::int64_t>(fault.earlier_line)});
}

// The settings file's values into `args`, its warnings reported; false, once
// its fault is reported, for a file that cannot be read or holds a malformed line.
bool apply_settings_file(settings_fn settings, console::io& io, console::arguments& args) {
  const console::data_file file = settings();
  if (console::reported_unread(io, file, text::settings_unreadable, text::settings_not_regular,
                               text::settings_too_large))
    return false;
  if (file.what == console::data_file::state::missing) return true;
  const console::settings_read read = console::parse_settings(file.bytes);
  for (const console::settings_fault& warning : read.warnings)
    report_settings_line(io, file.path, warning);
  if (!read.fault) {
    console::apply_settings(read.values, args);
    return true;
  }
  report_settings_line(io, file.path, *read.fault);
  return false;
}

// The runs that show the user's anniversaries; --no-config reads no file of the user's.
bool shows_anniversaries(const console::arguments& args) {
  return !args.no_config &&
         (args.what == mode::today || args.what == mode::agenda || args.what == mode::interactive ||
          (args.what == mode::ics && args.anniversaries));
}

}  // namespace

int run(const console::arguments& args, console::io& io, calendar::clock_fn now) {
  const bool workday = for_scripts(args.what);
  const bool json = args.what == mode::json;  // always every fact, the arrangements included
  // The arrangements are read only for a run that shows them, and before
  // anything is written, so that a faulty file leaves standard output empty.
  views::options opt = options_of(args);
  const bool shown = (args.holidays && shows_views(args.what)) || args.what == mode::arrangements;
  if (workday || shown || json) {
    opt.holidays = holidays::load(io);
    if (opt.holidays == nullptr) return workday ? status_usage : status_failed;
  }
  // Read before anything is written too; a malformed line is the user's to mend.
  std::optional<std::vector<almanac::anniversary>> anniversaries;
  if (shows_anniversaries(args)) {
    anniversaries = read_anniversaries(io);
    if (!anniversaries) return status_usage;
    opt.anniversaries = *anniversaries;
  }
  try {
    const int status = dispatch(args, io, now, opt);
    io.flush();
    return status;
  } catch (const console::io_failed& failure) {
    io.report(console::runtime_text{failure.what}, {}, failure.reason);
    return workday ? status_usage : status_failed;
  }
}

int main(int argc, char** argv, console::io& io, calendar::clock_fn now, settings_fn settings) {
  console::arguments args =
      console::parse_arguments(argc, argv, console::arguments_encoding(io.enc()));
  if (settings != nullptr && !args.no_config && shows_views(args.what) &&
      !apply_settings_file(settings, io, args))
    return status_usage;
  return run(args, io, now);
}

}  // namespace zhcal::cli
