// The menu loop: choice, confirmation, the chosen view, then pause and clear.
#pragma once

#include <cstdint>

#include "calendar/calendar.hpp"
#include "calendar/clock.hpp"
#include "text/io.hpp"
#include "views/views.hpp"

namespace zhcal::menu {

using calendar::clock_fn;

// Waits for two bytes, then clears the console.
void cls_screen(console::io& io);

// Runs the dialogue until choice 0 is confirmed or the input ends; returns
// the exit status, 0 either way. A failed read or write passes through as
// console::io_failed.
int run(console::io& io, clock_fn now = calendar::system_seconds, views::options opt = {});

}  // namespace zhcal::menu
