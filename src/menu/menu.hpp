// The menu loop: choice, confirmation, the chosen view, then pause and clear.
#pragma once

#include <cstdint>

#include "calendar/calendar.hpp"
#include "console/io.hpp"

namespace zhcal::menu {

using clock_fn = std::int64_t (*)();  // seconds since 1970-01-01 UTC

// Waits for two bytes, then clears the console.
void cls_screen(console::io& io);

// Runs the dialogue until choice 0 is confirmed or the input ends; returns
// the exit status, 0 either way.
int run(console::io& io, clock_fn now = calendar::system_seconds);

}  // namespace zhcal::menu
