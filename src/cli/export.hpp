// --ics: the iCalendar export of the command line.
#pragma once

#include <span>

#include "almanac/anniversaries.hpp"
#include "calendar/clock.hpp"
#include "holidays/holidays.hpp"
#include "options/arguments.hpp"
#include "text/io.hpp"

namespace zhcal::cli {

// Writes the iCalendar file that args.ics asks for to the output, UTF-8 and
// CR LF whatever the console; its notes (years without arrangements) go to
// standard error after it. `arrangements` is the table of this run with -H.
// An anniversary that falls in none of its years is a fault (status 1), with
// nothing written. With --anniversaries, the events of `anniversaries` (the
// user's file) in the years instead of the solar holidays; none at all is a
// fault too. Returns the exit status.
int write_ics(const console::arguments& args, console::io& io, calendar::clock_fn now,
              const holidays::table* arrangements,
              std::span<const almanac::anniversary> anniversaries = {});

}  // namespace zhcal::cli
