// The full-screen calendar as a state machine: a selected day, the open
// prompt line, the message of the last key; fed with decoded keys, pure.
#pragma once

#include <climits>
#include <cstdint>
#include <span>
#include <string>

#include "calendar/calendar.hpp"
#include "platform/keys.hpp"

namespace zhcal::screen {

enum class mode : std::uint8_t {
  calendar,
  help,
  go_date,   // the prompt of g: a Gregorian date
  go_lunar,  // the prompt of L: a lunar date
};

struct state {
  std::int64_t selected = 0;  // days since 1970-01-01
  std::int64_t today = 0;     // the same, of the local date
  mode now = mode::calendar;
  std::string input;          // the prompt's text, UTF-8
  std::string message;        // UTF-8, shown on the key line until the next key
  bool week_numbers = false;  // the week column (-W; w turns it on and off)
  bool page = false;  // the day's 黄历 in place of its details (-Y; y turns it on and off)
};

// What the key asks of the program around the state.
enum class outcome : std::uint8_t { stay, quit, interrupt, suspend };

outcome step(state& s, const console::key& k);

// What a key of the calendar does.
using action = outcome (*)(state&);

// The words of a key that has none of its own: the help screen or the key
// line names it with the row before, or not at all.
constexpr text no_words = text::count;

// One key of the calendar: the decoded key, what it does, and its words:
// `help` its line of the help screen (its keys, a tab, what they do),
// `brief` its word of the key line.
struct binding {
  console::key_kind kind;
  char character;  // the ASCII character, for key_kind::character
  action act;
  text help;
  text brief;
};

// The calendar's keys, in the order the help screen and the key line name
// them; no key twice.
std::span<const binding> bindings();

// The most columns typed into a prompt.
constexpr std::int32_t input_columns = 24;

// A day number held to the signed 32-bit years, which every screen can show
// (a clock far out of any real range gives their first or last day).
constexpr std::int64_t within_years(std::int64_t day) {
  constexpr std::int64_t first = calendar::days_from_civil(INT32_MIN, 1, 1);
  constexpr std::int64_t last = calendar::days_from_civil(INT32_MAX, 12, 31);
  return day < first ? first : day > last ? last : day;
}

// The date of the selected day.
inline calendar::civil_date selected_date(const state& s) {
  return calendar::civil_from_days(s.selected);
}

}  // namespace zhcal::screen
