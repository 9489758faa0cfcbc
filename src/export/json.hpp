// The JSON export: every fact zhcal knows of each day of a range, as one
// document (RFC 8259, UTF-8 whatever the console's encoding) for scripts.
// Pure: the document is appended to a string; the caller writes it. The
// field names are documented in the README and stay: fields are added,
// never renamed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/pillars.hpp"
#include "almanac/week.hpp"
#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "lunar/lunar.hpp"

namespace zhcal::json {

// A term on its day, its instant in UTC to the minute.
struct term_fact {
  lunar::term name = lunar::term::none;
  std::int64_t utc_minute = 0;  // minutes since 1970-01-01 00:00 UTC, the seconds dropped
};

// The facts of one day, as the document writes them.
struct day_fact {
  std::int64_t day = 0;  // days since 1970-01-01
  calendar::civil_date date{};
  std::int32_t weekday = 1;  // ISO: 1 Monday .. 7 Sunday
  almanac::iso_week week{};
  std::optional<lunar::lunar_date> lunar;   // the years 1 .. 9999 only
  std::optional<almanac::pillars> pillars;  // the same
  std::optional<term_fact> term;
  std::array<std::string_view, 6> festivals{};  // UTF-8 names, without their English part
  std::size_t festival_count = 0;
  std::optional<holidays::day_answer> answer;  // where the table knows the day
};

// What consecutive days share: the 节 that rules their month pillar, found
// once for the days up to the next one rather than twice a day.
struct jie_span {
  std::int64_t jie = 0;
  std::int64_t from = 1;  // its civil day
  std::int64_t to = 0;    // the next 节's
};

// Every fact of a day (`table` may be null: no arrangements known).
// The one place that gathers them: to be switched to almanac::facts_of.
day_fact json_day_of(std::int64_t day, const holidays::table* table, jie_span& span);

// The UTC minute of a term's instant that begins on `day` (of the years 1 .. 9999):
// the instant with its seconds dropped, as the iCalendar export's civil minute is.
std::optional<std::int64_t> term_utc_minute(std::int64_t day, lunar::term t);

// `s` as a JSON string, quotes included: '"', '\' and every control
// character (U+0000 .. U+001F, DEL) escaped, the rest of the UTF-8 as it is.
void append_string(std::string& out, std::string_view s);

// One day's object, on one line without its line feed.
void append_day(std::string& out, const day_fact& f);

// The document's start, the separator between days and its end.
constexpr std::string_view document_start = "{\"days\": [\n";
constexpr std::string_view day_separator = ",\n";
constexpr std::string_view document_end = "\n]}\n";

// The whole document of the days first .. last.
std::string document(std::int64_t first, std::int64_t last, const holidays::table* table);

}  // namespace zhcal::json
