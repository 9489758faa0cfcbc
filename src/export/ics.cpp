#include "export/ics.hpp"

#include <algorithm>
#include <array>

#include "calendar/calendar.hpp"
#include "calendar/day.hpp"
#include "text/codec.hpp"

namespace zhcal::ics {
namespace {

constexpr std::size_t max_octets = 75;  // per line, CR LF not counted

// The longest prefix of `s` of at most `limit` octets that ends on a
// character boundary (at least one character, so that a fold always moves on).
std::size_t piece_length(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s.size();
  std::size_t n = 0;
  for (const console::character& c : console::characters(s, console::encoding::utf8)) {
    if (n > 0 && n + c.bytes.size() > limit) break;
    n += c.bytes.size();
  }
  return n;
}

// The writers below put their octets at `at` and return the end; the room
// is made beforehand (room_for), once for a whole event rather than for each
// piece: an export is some ten thousand events of short lines.
char* put(char* at, std::string_view s) { return std::copy(s.begin(), s.end(), at); }

// `value` (0 .. 99) in two digits.
char* put_two_digits(char* at, std::uint32_t value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
  return at + 2;
}

// `value` (not negative) in as many digits as it needs.
char* put_number(char* at, std::int64_t value) {
  std::array<char, 20> digits{};
  std::size_t n = digits.size();
  for (std::int64_t v = value; n == digits.size() || v > 0; v /= 10)
    digits[--n] = static_cast<char>('0' + v % 10);
  return put(at, {digits.data() + n, digits.size() - n});
}

// YYYYMMDD of a date in the years 0 .. 9999.
char* put_date(char* at, const calendar::civil_date& d) {
  return put(at, calendar::iso_of(d, calendar::iso_form::basic).view());
}

// Room for `most` more octets at the end of `out`, where the writers put
// them; done trims what they left unused.
char* room_for(std::string& out, std::size_t most) {
  const std::size_t used = out.size();
  out.resize(used + most);
  return out.data() + used;
}
void done(std::string& out, const char* end) {
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// The most octets a line of `n` octets takes folded, CR LF included: a fold
// of three before each further piece, and every piece holds an octet.
constexpr std::size_t folded_most(std::size_t n) { return 4 * n + 2; }

// `line` as one content line (see append_line).
char* put_line(char* at, std::string_view line) {
  std::size_t n = piece_length(line, max_octets);
  at = put(at, line.substr(0, n));
  for (line.remove_prefix(n); !line.empty(); line.remove_prefix(n)) {
    at = put(at, "\r\n ");
    n = piece_length(line, max_octets - 1);
    at = put(at, line.substr(0, n));
  }
  return put(at, "\r\n");
}

// The octets a TEXT value escapes, by a table: every octet of every value
// is looked at.
constexpr std::array<bool, 256> escaped = [] {
  std::array<bool, 256> table{};
  for (const char c : {'\\', ';', ',', '\n'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();
constexpr bool is_escaped(char c) { return escaped[static_cast<unsigned char>(c)]; }

// NAME (with its colon) and a value that is already escaped, as one line.
// Most lines are short: those go out as they are, without a copy.
char* put_property(char* at, std::string_view name, std::string_view value) {
  if (name.size() + value.size() <= max_octets) return put(put(put(at, name), value), "\r\n");
  std::string line(name);
  line += value;
  return put_line(at, line);
}

// NAME and a TEXT value, escaped here where it holds anything to escape.
char* put_text_property(char* at, std::string_view name, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), is_escaped)) return put_property(at, name, text);
  return put_property(at, name, escape_text(text));
}

// The most octets a property takes: its value escaped (twice as long at
// most) and folded.
constexpr std::size_t property_most(std::string_view name, std::string_view value) {
  return folded_most(name.size() + 2 * value.size());
}

// The last day a DATE value can name: its year has four digits.
constexpr std::int64_t last_day = calendar::days_from_civil(9999, 12, 31);

// The day after `d`.
constexpr calendar::civil_date next_day(const calendar::civil_date& d) {
  if (d.day < calendar::month_length(static_cast<std::int32_t>(d.year), d.month))
    return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year + 1, 1, 1};
}
static_assert(next_day({2024, 2, 28}) == calendar::civil_date{2024, 2, 29});
static_assert(next_day({2023, 2, 28}) == calendar::civil_date{2023, 3, 1});
static_assert(next_day({1999, 12, 31}) == calendar::civil_date{2000, 1, 1});

}  // namespace

std::string escape_text(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (const char c : utf8) {
    switch (c) {
      case '\\':
      case ';':
      case ',':
        out += '\\';
        out += c;
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void append_line(std::string& out, std::string_view line) {
  done(out, put_line(room_for(out, folded_most(line.size())), line));
}

std::string utc_stamp(std::int64_t unix_seconds) {
  const std::int64_t day = calendar::floor_div(unix_seconds, 86400);
  const auto second = static_cast<std::uint32_t>(unix_seconds - day * 86400);
  // A clock past 9999 (only a test sets one) writes more than eight digits:
  // the date's text whole.
  std::string out(
      calendar::iso_of(calendar::civil_from_days(day), calendar::iso_form::basic).view());
  out += 'T';
  std::array<char, 6> time{};
  put_two_digits(put_two_digits(put_two_digits(time.data(), second / 3600), second / 60 % 60),
                 second % 60);
  out.append(time.data(), time.size());
  out += 'Z';
  return out;
}

void append_calendar_start(std::string& out, std::string_view version, std::string_view name) {
  out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  const std::string prodid = std::string("-//zhcal//zhcal ") + std::string(version) + "//ZH";
  char* at = room_for(out, property_most("PRODID:", prodid));
  done(out, put_property(at, "PRODID:", prodid));
  out += "CALSCALE:GREGORIAN\r\n";
  done(out, put_text_property(room_for(out, property_most("X-WR-CALNAME:", name)),
                              "X-WR-CALNAME:", name));
}

void append_calendar_end(std::string& out) { out += "END:VCALENDAR\r\n"; }

void append_event(std::string& out, const event& e, std::string_view stamp) {
  constexpr std::string_view begin = "BEGIN:VEVENT\r\n";
  constexpr std::string_view start = "DTSTART;VALUE=DATE:";
  constexpr std::string_view end = "\r\nDTEND;VALUE=DATE:";
  constexpr std::string_view duration = "\r\nDURATION:P";
  constexpr std::string_view close = "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
  // The two dates and their CR LF; a duration takes fewer: 10 digits at most.
  constexpr std::size_t dates_most = start.size() + 8 + end.size() + 8 + 2;
  const std::size_t most =
      begin.size() + property_most("UID:", e.uid) + property_most("DTSTAMP:", stamp) + dates_most +
      property_most("SUMMARY:", e.summary) + property_most("DESCRIPTION:", e.description) +
      property_most("CATEGORIES:", e.category) + close.size();
  char* at = put(room_for(out, most), begin);
  at = put_property(at, "UID:", e.uid);
  at = put_property(at, "DTSTAMP:", stamp);
  const calendar::civil_date first = calendar::civil_from_days(e.first_day);
  at = put_date(put(at, start), first);
  if (e.first_day + e.days <= last_day) {
    at = put_date(put(at, end),
                  e.days == 1 ? next_day(first) : calendar::civil_from_days(e.first_day + e.days));
  } else {  // 10000-01-01 has no DATE value: the same span as a duration
    at = put(put_number(put(at, duration), e.days), "D");
  }
  at = put(at, "\r\n");
  at = put_text_property(at, "SUMMARY:", e.summary);
  if (!e.description.empty()) at = put_text_property(at, "DESCRIPTION:", e.description);
  at = put_text_property(at, "CATEGORIES:", e.category);
  done(out, put(at, close));
}

}  // namespace zhcal::ics
