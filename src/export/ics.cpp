#include "export/ics.hpp"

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

void append_digits(std::string& out, std::int64_t value, int width) {
  std::array<char, 20> digits{};
  int n = 0;
  for (std::int64_t v = value; n < width || v > 0; v /= 10)
    digits[static_cast<std::size_t>(n++)] = static_cast<char>('0' + v % 10);
  while (n > 0) out += digits[static_cast<std::size_t>(--n)];
}

void append_date(std::string& out, std::int64_t day) {
  const calendar::civil_date d = calendar::civil_from_days(day);
  append_digits(out, d.year, 4);
  append_digits(out, d.month, 2);
  append_digits(out, d.day, 2);
}

// NAME:VALUE as one folded line; `value` as it is.
void append_property(std::string& out, std::string_view name, std::string_view value) {
  std::string line(name);
  line += value;
  append_line(out, line);
}

void append_date_property(std::string& out, std::string_view name, std::int64_t day) {
  std::string value;
  append_date(value, day);
  append_property(out, name, value);
}

// The last day a DATE value can name: its year has four digits.
constexpr std::int64_t last_day = calendar::days_from_civil(9999, 12, 31);

}  // namespace

std::string escape_text(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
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
  append_line(out, "BEGIN:VCALENDAR");
  append_line(out, "VERSION:2.0");
  append_property(out, "PRODID:-//zhcal//zhcal ", std::string(version) + "//ZH");
  append_line(out, "CALSCALE:GREGORIAN");
  append_property(out, "X-WR-CALNAME:", escape_text(name));
}

void append_calendar_end(std::string& out) { append_line(out, "END:VCALENDAR"); }

void append_event(std::string& out, const event& e, std::string_view stamp) {
  append_line(out, "BEGIN:VEVENT");
  append_property(out, "UID:", e.uid);
  append_property(out, "DTSTAMP:", stamp);
  append_date_property(out, "DTSTART;VALUE=DATE:", e.first_day);
  const std::int64_t end = e.first_day + e.days;
  if (end <= last_day) {
    append_date_property(out, "DTEND;VALUE=DATE:", end);
  } else {  // 10000-01-01 has no DATE value: the same span as a duration
    append_property(out, "DURATION:P", std::to_string(e.days) + "D");
  }
  append_property(out, "SUMMARY:", escape_text(e.summary));
  if (!e.description.empty()) append_property(out, "DESCRIPTION:", escape_text(e.description));
  append_property(out, "CATEGORIES:", escape_text(e.category));
  append_line(out, "TRANSP:TRANSPARENT");
  append_line(out, "END:VEVENT");
}

}  // namespace zhcal::ics
