// zhcal -i: the full-screen month calendar, on a terminal taken over.
#pragma once

#include <cstdint>

#include "calendar/clock.hpp"
#include "platform/terminal.hpp"
#include "screen/render.hpp"

namespace zhcal::screen {

using calendar::clock_fn;

// The status the shell sees after Ctrl-C where no signal can say it.
constexpr int status_interrupted = 130;

// Runs the screen until it is left; the exit status. Every key gives one
// write of what changed. Read and write failures pass through as io_failed,
// after the terminal's owner has given it back.
// `arrangements` (null for none) gives the days their 休 and 班.
int run(console::terminal& term, console::encoding enc, clock_fn now, look_options looks,
        const holidays::table* arrangements);

}  // namespace zhcal::screen
