#include "export/ics.hpp"

#include <algorithm>
#include <array>

#include "calendar/calendar.hpp"

namespace zhcal::ics {
namespace {

constexpr std::size_t max_octets = 75;  // per line, CR LF not counted

// A UTF-8 continuation byte, 10xxxxxx: no line may start with one.
constexpr bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest prefix of `s` of at most `limit` octets that ends on a
// character boundary (at least one character, so that a fold always moves on).
std::size_t piece_length(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s.size();
  std::size_t n = limit;
  while (n > 1 && continues(s[n])) --n;
  return n;
}

// `value` (not negative) in `width` digits or more, zeros in front.
void append_digits(std::string& out, std::int64_t value, std::size_t width) {
  std::array<char, 20> digits{};
  std::size_t n = digits.size();
  for (std::int64_t v = value; digits.size() - n < width || v > 0; v /= 10)
    digits[--n] = static_cast<char>('0' + v % 10);
  out.append(digits.data() + n, digits.size() - n);
}

// YYYYMMDD of a day in the years 0 .. 9999.
void append_date(std::string& out, std::int64_t day) {
  const calendar::civil_date d = calendar::civil_from_days(day);
  const auto y = static_cast<std::int32_t>(d.year);
  const std::array<char, 8> digits{
      static_cast<char>('0' + y / 1000),     static_cast<char>('0' + y / 100 % 10),
      static_cast<char>('0' + y / 10 % 10),  static_cast<char>('0' + y % 10),
      static_cast<char>('0' + d.month / 10), static_cast<char>('0' + d.month % 10),
      static_cast<char>('0' + d.day / 10),   static_cast<char>('0' + d.day % 10)};
  out.append(digits.data(), digits.size());
}

constexpr bool is_escaped(char c) { return c == '\\' || c == ';' || c == ',' || c == '\n'; }

// NAME (with its colon) and a value that is already escaped, as one line.
// Most lines are short: those go out as they are, without a copy.
void append_property(std::string& out, std::string_view name, std::string_view value) {
  if (name.size() + value.size() <= max_octets) {
    out += name;
    out += value;
    out += "\r\n";
    return;
  }
  std::string line(name);
  line += value;
  append_line(out, line);
}

// NAME and a TEXT value, escaped here where it holds anything to escape.
void append_text_property(std::string& out, std::string_view name, std::string_view text) {
  if (std::none_of(text.begin(), text.end(), is_escaped)) {
    append_property(out, name, text);
  } else {
    append_property(out, name, escape_text(text));
  }
}

// The last day a DATE value can name: its year has four digits.
constexpr std::int64_t last_day = calendar::days_from_civil(9999, 12, 31);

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
  std::size_t n = piece_length(line, max_octets);
  out.append(line.substr(0, n));
  for (line.remove_prefix(n); !line.empty(); line.remove_prefix(n)) {
    out += "\r\n ";
    n = piece_length(line, max_octets - 1);
    out.append(line.substr(0, n));
  }
  out += "\r\n";
}

std::string utc_stamp(std::int64_t unix_seconds) {
  const std::int64_t day = calendar::floor_div(unix_seconds, 86400);
  const std::int64_t second = unix_seconds - day * 86400;
  std::string out;
  append_date(out, day);
  out += 'T';
  append_digits(out, second / 3600, 2);
  append_digits(out, second / 60 % 60, 2);
  append_digits(out, second % 60, 2);
  out += 'Z';
  return out;
}

void append_calendar_start(std::string& out, std::string_view version, std::string_view name) {
  out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
  append_property(out, "PRODID:", std::string("-//zhcal//zhcal ") + std::string(version) + "//ZH");
  out += "CALSCALE:GREGORIAN\r\n";
  append_text_property(out, "X-WR-CALNAME:", name);
}

void append_calendar_end(std::string& out) { out += "END:VCALENDAR\r\n"; }

void append_event(std::string& out, const event& e, std::string_view stamp) {
  out += "BEGIN:VEVENT\r\n";
  append_property(out, "UID:", e.uid);
  append_property(out, "DTSTAMP:", stamp);
  out += "DTSTART;VALUE=DATE:";
  append_date(out, e.first_day);
  const std::int64_t end = e.first_day + e.days;
  if (end <= last_day) {
    out += "\r\nDTEND;VALUE=DATE:";
    append_date(out, end);
  } else {  // 10000-01-01 has no DATE value: the same span as a duration
    out += "\r\nDURATION:P";
    append_digits(out, e.days, 1);
    out += 'D';
  }
  out += "\r\n";
  append_text_property(out, "SUMMARY:", e.summary);
  if (!e.description.empty()) append_text_property(out, "DESCRIPTION:", e.description);
  append_text_property(out, "CATEGORIES:", e.category);
  out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
}

}  // namespace zhcal::ics
