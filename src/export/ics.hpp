// iCalendar (RFC 5545) text: content lines ended by CR LF and folded at 75
// octets, TEXT values escaped, all-day events. Pure: values in, lines out;
// every text is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar.hpp"

namespace zhcal::ics {

// A TEXT value with its backslashes, semicolons and commas escaped and each
// line feed written as \n.
std::string escape_text(std::string_view utf8);

// Appends `line` as one content line: CR LF after it, and where it is longer
// than 75 octets, CR LF and a space before each further piece of at most 74,
// never inside a UTF-8 character.
void append_line(std::string& out, std::string_view line);

// "YYYYMMDDTHHMMSSZ" of an instant, seconds since 1970-01-01 UTC, for DTSTAMP.
std::string utc_stamp(std::int64_t unix_seconds);

// The calendar's first lines, up to its first event, and its last line.
// `version` is zhcal's, for PRODID; `name` becomes X-WR-CALNAME.
void append_calendar_start(std::string& out, std::string_view version, std::string_view name);
void append_calendar_end(std::string& out);

// One all-day event on the days [first_day, first_day + days); days since
// 1970-01-01, in the years 1 to 9999.
struct event {
  std::int64_t first_day;
  std::int32_t days;
  std::string_view uid;          // unique and the same on every run
  std::string_view summary;      // plain text, escaped here
  std::string_view category;     // plain text, escaped here
  std::string_view description;  // plain text, escaped here; none where empty
};
void append_event(std::string& out, const event& e, std::string_view stamp);

}  // namespace zhcal::ics
