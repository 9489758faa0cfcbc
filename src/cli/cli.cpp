#include "cli/cli.hpp"

#include "calendar/calendar.hpp"
#include "cli/export.hpp"
#include "views/views.hpp"

namespace zhcal::cli {
namespace {

using console::mode;

// The date query's numbers, or the month view's with day 1.
int write_date_or_month(const console::arguments& args, console::io& io, menu::clock_fn now) {
  const auto [y, m, d] = args.numbers;
  const views::options opt{args.lunar};
  const bool date = args.what == mode::date;
  switch (views::fault_of(y, m, date ? d : 1)) {
    case views::date_fault::no_such_month:
      io.report(text::cli_no_such_month, {m});
      return status_failed;
    case views::date_fault::no_such_day:
      io.report(text::cli_no_such_day, {m, d});
      return status_failed;
    case views::date_fault::none:
      break;
  }
  if (date) {
    calendar::get_current_time(now());
    views::write_date(io, y, m, d, opt);
  } else {
    views::write_month(io, y, m, opt);
  }
  return status_ok;
}

int dispatch(const console::arguments& args, console::io& io, menu::clock_fn now) {
  switch (args.what) {
    case mode::dialogue:
      return menu::run(io, now, views::options{args.lunar});
    case mode::year:
      views::write_year(io, args.numbers[0], views::options{args.lunar});
      return status_ok;
    case mode::month:
    case mode::date:
      return write_date_or_month(args, io, now);
    case mode::help:
      io.write(text::help);
      return status_ok;
    case mode::version:
      io.write("zhcal " ZHCAL_VERSION "\n");
      return status_ok;
    case mode::ics:
      return write_ics(args, io, now);
    case mode::workday:     // not yet answered
    case mode::from_lunar:  // not yet answered
    case mode::usage_error:
      break;
  }
  io.report(args.error, {}, args.culprit);
  io.report(text::see_help);
  return status_usage;
}

}  // namespace

int run(const console::arguments& args, console::io& io, menu::clock_fn now) {
  try {
    const int status = dispatch(args, io, now);
    io.flush();
    return status;
  } catch (const console::io_failed& failure) {
    io.report(failure.what, {}, failure.reason);
    return status_failed;
  }
}

int main(int argc, char** argv, console::io& io, menu::clock_fn now) {
  return run(console::parse_arguments(argc, argv, io.enc()), io, now);
}

}  // namespace zhcal::cli
