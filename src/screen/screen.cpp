/*
 * Runs the full-screen loop: it draws the state into a frame of the terminal's current size,
 * writes the bytes that bring the screen to it, waits for a key and lets step() change the state.
 * The frame last shown is kept for comparison, and `whole` forces a full repaint where the screen
 * may no longer match it.
 */
#include "screen/screen.hpp"

#include "platform/platform.hpp"

namespace zhcal::screen {
namespace {

// Today's mark follows the local date: a wait for a key ends at least this
// often, so that it moves at midnight without one.
constexpr std::int32_t clock_check_ms = 30'000;

std::int64_t local_today(clock_fn now) { return calendar::today(now(), console::utc_offset); }

}  // namespace

int run(console::terminal& term, console::encoding enc, clock_fn now, look_options looks,
        const holidays::table* arrangements) {
  state s;
  s.today = local_today(now);
  s.selected = s.today;
  s.week_numbers = looks.week_numbers;
  s.page = looks.page;
  renderer draw(looks, arrangements);
  painter paint(enc);
  frame shown(1, 1, enc);
  bool whole = true;
  for (;;) {
    const console::screen_size size = term.size();
    frame next(size.columns, size.rows, enc);
    draw.draw(s, next);
    // The frames' own sizes are compared, as the constructor clamps them; changes() reads both at
    // the same positions.
    const bool same_size = next.columns() == shown.columns() && next.rows() == shown.rows();
    const std::string bytes = whole || !same_size ? paint.full(next) : paint.changes(shown, next);
    if (!bytes.empty()) term.write(bytes);
    shown = std::move(next);
    whole = false;

    const console::key k = term.read_key(clock_check_ms);
    // Read after the wait, so that a key pressed past midnight acts on the new date.
    s.today = local_today(now);
    switch (k.kind) {
      case console::key_kind::resize:
        whole = true;
        continue;
      case console::key_kind::timeout:
        continue;
      case console::key_kind::ended:
        return 0;
      default:
        break;
    }
    switch (step(s, k)) {
      case outcome::stay:
        break;
      case outcome::quit:
        return 0;
      case outcome::interrupt:
        term.interrupt();
        return status_interrupted;
      case outcome::suspend:
        term.suspend();
        whole = true;
        break;
    }
  }
}

}  // namespace zhcal::screen
