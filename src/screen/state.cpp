#include "screen/state.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "console/arguments.hpp"
#include "lunar/lunar.hpp"
#include "views/views.hpp"

namespace zhcal::screen {
namespace {

using console::key_kind;

constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

bool in_lunar_years(std::int64_t year) {
  return year >= lunar::first_year && year <= lunar::last_year;
}

// Moves to `target` unless that leaves the signed 32-bit years, or leaves
// the years 1 to 9999 from inside them (beyond, g reaches any year).
void move_to(state& s, std::int64_t target_year, std::int64_t target) {
  const std::int64_t year = selected_date(s).year;
  if (target_year < int32_min || target_year > int32_max) {
    s.message = utf8_text(text::tui_int32_edge);
  } else if (in_lunar_years(year) && !in_lunar_years(target_year)) {
    s.message = utf8_text(text::tui_year_edge);
  } else {
    s.selected = target;
  }
}

void move_days(state& s, std::int64_t days) {
  move_to(s, calendar::civil_from_days(s.selected + days).year, s.selected + days);
}

// By months, the day kept where the month has it, else its last day.
void move_months(state& s, std::int64_t months) {
  const calendar::civil_date d = selected_date(s);
  const std::int64_t index = d.year * 12 + (d.month - 1) + months;
  const std::int64_t year = calendar::floor_div(index, 12);
  if (year < int32_min || year > int32_max) return move_to(s, year, s.selected);
  const auto y = static_cast<std::int32_t>(year);
  const auto m = static_cast<std::int32_t>(calendar::floor_mod(index, 12) + 1);
  move_to(s, year, calendar::days_from_civil(y, m, std::min(d.day, calendar::month_length(y, m))));
}

// The words of a prompt line, split at spaces.
std::array<std::string_view, 4> words_of(std::string_view line, std::size_t& count) {
  std::array<std::string_view, 4> words{};
  count = 0;
  while (count < words.size()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    words[count++] = line.substr(0, end);
    line.remove_prefix(end);
  }
  return words;
}

std::string culprit_message(text t, std::string_view culprit) {
  std::string m(utf8_text(t));
  m += culprit;
  return m;
}

// The g prompt's date, checked as the command line checks its numbers;
// false with the message set when it is not one.
bool go_date(state& s) {
  std::size_t count = 0;
  const auto words = words_of(s.input, count);
  if (count == words.size()) {
    s.message = culprit_message(text::too_many_numbers, words[3]);
    return false;
  }
  std::array<std::int32_t, 3> n{};
  for (std::size_t i = 0; i < count; ++i) {
    if (!console::parse_int32(words[i], n[i])) {
      s.message = culprit_message(text::not_an_int32, words[i]);
      return false;
    }
  }
  if (count < 3) {
    s.message = utf8_text(text::tui_three_numbers);
    return false;
  }
  switch (views::fault_of(n[0], n[1], n[2])) {
    case views::date_fault::no_such_month:
      s.message = console::expand_utf8(text::cli_no_such_month, {n[1]});
      return false;
    case views::date_fault::no_such_day:
      s.message = console::expand_utf8(text::cli_no_such_day, {n[1], n[2]});
      return false;
    case views::date_fault::none:
      break;
  }
  s.selected = calendar::days_from_civil(n[0], n[1], n[2]);
  return true;
}

// The L prompt's lunar date (the month may be 闰6 or r6), looked up as -L
// looks it up; false with the message set when it names no day.
bool go_lunar(state& s) {
  std::size_t count = 0;
  const auto words = words_of(s.input, count);
  if (count == words.size()) {
    s.message = culprit_message(text::too_many_numbers, words[3]);
    return false;
  }
  std::array<std::int32_t, 3> n{};
  bool leap = false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto month =
        i == 1 ? console::parse_lunar_month(words[i], console::encoding::utf8) : std::nullopt;
    if (month) {
      n[i] = month->number;
      leap = month->leap;
    } else if (i == 1 || !console::parse_int32(words[i], n[i])) {
      s.message = culprit_message(i == 1 ? text::lunar_month_syntax : text::not_an_int32, words[i]);
      return false;
    }
  }
  if (count < 3) {
    s.message = utf8_text(text::tui_three_numbers);
    return false;
  }
  const lunar::day_lookup found = lunar::day_from_lunar(n[0], n[1], leap, n[2]);
  if (found.fault != lunar::lunar_fault::none) {
    s.message = views::lunar_fault_text(found.fault, n[0], n[1], leap, n[2]);
    return false;
  }
  s.selected = found.day;
  return true;
}

void drop_last_character(std::string& input) {
  std::size_t last = 0;
  for (const console::character& c : console::characters(input, console::encoding::utf8))
    last = static_cast<std::size_t>(c.bytes.data() - input.data());
  input.erase(last);
}

// At most input_columns columns, each character counted as wide as any
// console may draw it.
bool fits(std::string_view input, std::string_view more) {
  std::int32_t columns = 0;
  for (const std::string_view part : {input, more})
    for (const console::character& c : console::characters(part, console::encoding::utf8))
      columns += c.bad ? 1 : console::widest_cells(c.code_point);
  return columns <= input_columns;
}

outcome prompt_key(state& s, const console::key& k) {
  switch (k.kind) {
    case key_kind::character:
      if (fits(s.input, k.text)) s.input += k.text;
      break;
    case key_kind::backspace:
      drop_last_character(s.input);
      break;
    case key_kind::escape:
      s.now = mode::calendar;
      s.input.clear();
      break;
    case key_kind::enter:
      if (s.now == mode::go_date ? go_date(s) : go_lunar(s)) {
        s.now = mode::calendar;
        s.input.clear();
      }
      break;
    case key_kind::interrupt:
      return outcome::interrupt;
    case key_kind::suspend:
      return outcome::suspend;
    default:
      break;
  }
  return outcome::stay;
}

outcome character_key(state& s, std::string_view c) {
  if (c.size() != 1) return outcome::stay;
  switch (c[0]) {
    case 'h':
      move_days(s, -1);
      break;
    case 'l':
      move_days(s, 1);
      break;
    case 'k':
      move_days(s, -7);
      break;
    case 'j':
      move_days(s, 7);
      break;
    case '[':
      move_months(s, -1);
      break;
    case ']':
      move_months(s, 1);
      break;
    case '{':
      move_months(s, -12);
      break;
    case '}':
      move_months(s, 12);
      break;
    case 't':
      s.selected = s.today;
      break;
    case 'g':
      s.now = mode::go_date;
      break;
    case 'L':
      s.now = mode::go_lunar;
      break;
    case '?':
      s.now = mode::help;
      break;
    case 'w':
      s.week_numbers = !s.week_numbers;
      break;
    case 'q':
      return outcome::quit;
    default:
      break;
  }
  return outcome::stay;
}

outcome calendar_key(state& s, const console::key& k) {
  switch (k.kind) {
    case key_kind::left:
      move_days(s, -1);
      break;
    case key_kind::right:
      move_days(s, 1);
      break;
    case key_kind::up:
      move_days(s, -7);
      break;
    case key_kind::down:
      move_days(s, 7);
      break;
    case key_kind::page_up:
      move_months(s, -1);
      break;
    case key_kind::page_down:
      move_months(s, 1);
      break;
    case key_kind::interrupt:
      return outcome::interrupt;
    case key_kind::suspend:
      return outcome::suspend;
    case key_kind::character:
      return character_key(s, k.text);
    default:
      break;
  }
  return outcome::stay;
}

}  // namespace

outcome step(state& s, const console::key& k) {
  s.message.clear();
  switch (s.now) {
    case mode::help:
      if (k.kind == key_kind::interrupt) return outcome::interrupt;
      if (k.kind == key_kind::suspend) return outcome::suspend;
      if (k.kind == key_kind::unknown) return outcome::stay;  // a report, Alt and a key, F5
      s.now = mode::calendar;
      return outcome::stay;
    case mode::go_date:
    case mode::go_lunar:
      return prompt_key(s, k);
    case mode::calendar:
      break;
  }
  return calendar_key(s, k);
}

}  // namespace zhcal::screen
