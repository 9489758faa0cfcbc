/*
 * Turns one decoded key at a time into a change of the state, without touching the terminal
 * itself. step clears the last message and then passes the key on by mode: to the open prompt, to
 * the table of calendar keys, or to the help screen's own short rules. Calendar moves by days and
 * months end in move_to, which either changes the selected day or leaves it and sets a message.
 * The two prompts set the selected day themselves once their words have passed every check, so
 * they can reach years that move_to refuses. The outcome returned carries what the caller has to
 * do.
 */
#include "screen/state.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "almanac/wording.hpp"
#include "lunar/lunar.hpp"
#include "options/arguments.hpp"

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
  // The year being left decides whether the second edge applies. From the last lunar year one day
  // forward is refused with a message, while from the year after it one day back is allowed, since
  // that start is already outside.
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
  // Months counted in one row, January of year 0 being 0. 2025-01-31 plus one month is 2025 * 12 +
  // 0 + 1 = 24301, which divides back into year 2025 and remainder 1, so February, and the day
  // drops to 28. The division must round down: -1 has to give December of year -1, not a month 0.
  const std::int64_t index = d.year * 12 + (d.month - 1) + months;
  const std::int64_t year = calendar::floor_div(index, 12);
  // This has to come before the casts below, which would cut the year to 32 bits. move_to refuses
  // such a year by the same bounds and sets the message, so the day passed here is not used.
  if (year < int32_min || year > int32_max) return move_to(s, year, s.selected);
  const auto y = static_cast<std::int32_t>(year);
  const auto m = static_cast<std::int32_t>(calendar::floor_mod(index, 12) + 1);
  move_to(s, year, calendar::days_from_civil(y, m, std::min(d.day, calendar::month_length(y, m))));
}

// The words of a prompt line, split at spaces.
std::array<std::string_view, 4> words_of(std::string_view line, std::size_t& count) {
  // The words are views into `line`, so its text must stay unchanged while they are in use.
  // Reading stops after four, enough to show that one too many was typed. Runs of spaces make no
  // empty words.
  std::array<std::string_view, 4> words{};
  count = 0;
  while (count < words.size()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    // The last word has no space after it: find then gives npos, which min brings down to the
    // length of the rest.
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

// The words of a prompt that takes three numbers (g, L): false with the
// message set where a fourth was typed.
bool at_most_three(state& s, std::array<std::string_view, 4>& words, std::size_t& count) {
  words = words_of(s.input, count);
  // A full array means that a fourth word was typed: "2025 7 4 1" gives a count of 4, and the
  // message names "1".
  if (count < words.size()) return true;
  s.message = culprit_message(text::too_many_numbers, words[3]);
  return false;
}

// Whether all three numbers were typed; the message says so where not.
bool three_typed(state& s, std::size_t count) {
  if (count >= 3) return true;
  s.message = utf8_text(text::tui_three_numbers);
  return false;
}

// The g prompt's date, checked as the command line checks its numbers;
// false with the message set when it is not one.
bool go_date(state& s) {
  std::array<std::string_view, 4> words{};
  std::size_t count = 0;
  if (!at_most_three(s, words, count)) return false;
  std::array<std::int32_t, 3> n{};
  // Only a lone word can be a date with hyphens. Several words are read as separate numbers below.
  const std::optional<console::iso_numbers> iso =
      count == 1 ? console::parse_iso(words[0]) : std::nullopt;
  if (iso) {  // 2025-07-04 as the command line takes it (2025-07 is too few)
    n = iso->numbers;
    count = iso->count;
  }
  // After an ISO date `count` counts its numbers and no longer the words, so this loop must not
  // run then.
  for (std::size_t i = 0; i < count && !iso; ++i) {
    if (!console::parse_int32(words[i], n[i])) {
      s.message = culprit_message(text::not_an_int32, words[i]);
      return false;
    }
  }
  // Asked only after the words have parsed, so "2025 x" complains about the x and not about the
  // missing third number.
  if (!three_typed(s, count)) return false;
  switch (calendar::fault_of(n[0], n[1], n[2])) {
    case calendar::date_fault::no_such_month:
      s.message = console::expand_utf8(text::cli_no_such_month, {n[1]});
      return false;
    case calendar::date_fault::no_such_day:
      s.message = console::expand_utf8(text::cli_no_such_day, {n[1], n[2]});
      return false;
    case calendar::date_fault::none:
      break;
  }
  // Set without move_to: any year that parsed as 32 bits is accepted here, also from inside the
  // lunar years.
  s.selected = calendar::days_from_civil(n[0], n[1], n[2]);
  return true;
}

// The L prompt's lunar date (the month may be 闰6 or r6), looked up as -L
// looks it up; false with the message set when it names no day.
bool go_lunar(state& s) {
  std::array<std::string_view, 4> words{};
  std::size_t count = 0;
  if (!at_most_three(s, words, count)) return false;
  std::array<std::int32_t, 3> n{};
  bool leap = false;
  for (std::size_t i = 0; i < count; ++i) {
    // Only the second word is read as a month, in UTF-8 because that is what the prompt holds.
    const auto month =
        i == 1 ? console::parse_lunar_month(words[i], console::encoding::utf8) : std::nullopt;
    if (month) {
      n[i] = month->number;
      // The leap mark is kept apart from the number, and both go to the lookup: r6 becomes month 6
      // with `leap` true.
      leap = month->leap;
    } else if (i == 1 || !console::parse_int32(words[i], n[i])) {
      // A second word that is no lunar month ends here without being tried as a plain number, so
      // it gets the message about month syntax.
      s.message = culprit_message(i == 1 ? text::lunar_month_syntax : text::not_an_int32, words[i]);
      return false;
    }
  }
  if (!three_typed(s, count)) return false;
  const lunar::day_lookup found = lunar::day_from_lunar(n[0], n[1], leap, n[2]);
  if (found.fault != lunar::lunar_fault::none) {
    s.message = almanac::lunar_fault_text(found.fault, n[0], n[1], leap, n[2]);
    return false;
  }
  s.selected = found.day;
  return true;
}

// Characters can only be decoded from the front, so the whole text is walked and `last` ends as
// the offset of its final character. For "7闰", one byte and then three, that is 1, and the erase
// leaves "7". Empty input stays empty.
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
  // "2025 闰6 1" counts 10, the 闰 taking two columns, and twelve such characters fill the prompt. A
  // bad byte counts one, as it is shown as '?'.
  return columns <= input_columns;
}

// Escape gives up the prompt and leaves the selected day alone. Enter closes it only when the date
// was accepted. Otherwise the mode and the typed text stay beside the message, so that the text
// can be corrected. Interrupt and suspend leave the prompt as it is.
outcome prompt_key(state& s, const console::key& k) {
  switch (k.kind) {
    case key_kind::character:
      // Text that would pass the limit is dropped whole, with no message.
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

// The distance is a template argument so that each one makes a plain function of type `action`,
// which a constant table can point to.
template <std::int64_t days>
outcome by_days(state& s) {
  move_days(s, days);
  return outcome::stay;
}

template <std::int64_t months>
outcome by_months(state& s) {
  move_months(s, months);
  return outcome::stay;
}

// Not a move through move_to, so it also works from a year beyond the edge.
outcome to_today(state& s) {
  s.selected = s.today;
  return outcome::stay;
}

outcome toggles_weeks(state& s) {
  s.week_numbers = !s.week_numbers;
  return outcome::stay;
}

outcome toggles_page(state& s) {
  s.page = !s.page;
  return outcome::stay;
}

template <mode m>
outcome opens(state& s) {
  // The input is not cleared here. That relies on both ways out of a prompt, escape and an
  // accepted enter, leaving it empty.
  s.now = m;
  return outcome::stay;
}

template <outcome o>
outcome ends(state&) {
  return o;
}

using enum key_kind;

// calendar_key takes the first row that matches, so a second row for the same key would never act.
// Years are moved as twelve months and so share the rule for short months: from 2024-02-29, '}'
// lands on 2025-02-28.
constexpr std::array key_table{
    binding{left, 0, by_days<-1>, text::tui_help_days, text::tui_key_move},
    binding{right, 0, by_days<1>, no_words, no_words},
    binding{character, 'h', by_days<-1>, no_words, no_words},
    binding{character, 'l', by_days<1>, no_words, no_words},
    binding{up, 0, by_days<-7>, text::tui_help_weeks, no_words},
    binding{down, 0, by_days<7>, no_words, no_words},
    binding{character, 'k', by_days<-7>, no_words, no_words},
    binding{character, 'j', by_days<7>, no_words, no_words},
    binding{page_up, 0, by_months<-1>, text::tui_help_months, text::tui_key_months},
    binding{page_down, 0, by_months<1>, no_words, no_words},
    binding{character, '[', by_months<-1>, no_words, no_words},
    binding{character, ']', by_months<1>, no_words, no_words},
    binding{character, '{', by_months<-12>, text::tui_help_years, text::tui_key_years},
    binding{character, '}', by_months<12>, no_words, no_words},
    binding{character, 't', to_today, text::tui_help_today, text::tui_key_today},
    binding{character, 'g', opens<mode::go_date>, text::tui_help_go, text::tui_key_go},
    binding{character, 'L', opens<mode::go_lunar>, text::tui_help_lunar, text::tui_key_lunar},
    binding{character, 'w', toggles_weeks, text::tui_help_week_column, text::tui_key_weeks},
    binding{character, 'y', toggles_page, text::tui_help_page, no_words},  // the key line is full
    binding{character, '?', opens<mode::help>, text::tui_help_help, text::tui_key_help},
    binding{character, 'q', ends<outcome::quit>, text::tui_help_quit, text::tui_key_quit},
    binding{interrupt, 0, ends<outcome::interrupt>, no_words, no_words},
    binding{suspend, 0, ends<outcome::suspend>, text::tui_help_suspend, no_words},
};

// The character counts only for rows of that kind; the others hold 0 there. The comparison is
// exact, so 'l' moves a day while 'L' opens the lunar prompt, and a character of several bytes
// matches no row.
bool names(const binding& b, const console::key& k) {
  return b.kind == k.kind && (b.kind != character || std::string_view(&b.character, 1) == k.text);
}

outcome calendar_key(state& s, const console::key& k) {
  for (const binding& b : key_table)
    if (names(b, k)) return b.act(s);
  return outcome::stay;
}

}  // namespace

std::span<const binding> bindings() { return key_table; }

outcome step(state& s, const console::key& k) {
  // Cleared before the key is looked at, so even a key that does nothing removes the old message.
  s.message.clear();
  switch (s.now) {
    case mode::help:
      if (k.kind == key_kind::interrupt) return outcome::interrupt;
      if (k.kind == key_kind::suspend) return outcome::suspend;
      if (k.kind == key_kind::unknown) return outcome::stay;  // a report, Alt and a key, F5
      // The key that closes the help is used up: 'q' here returns to the calendar and does not
      // quit.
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
