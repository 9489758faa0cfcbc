// The JSON export: every fact zhcal knows of each day of a range, as one
// document (RFC 8259, UTF-8 whatever the console's encoding) for scripts.
// Pure: the document is appended to a string; the caller writes it. The
// field names are documented in the README and stay: fields are added,
// never renamed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/day_page.hpp"
#include "almanac/facts.hpp"
#include "holidays/holidays.hpp"

namespace zhcal::json {

// The facts of one day, as the document writes them: the almanac's, and
// the arrangement beside them, where the table knows the day.
struct day_fact {
  almanac::day_facts facts;
  std::optional<holidays::day_answer> answer;
  std::optional<almanac::day_page> page{};  // the 黄历's, null outside the years 1 .. 9999
};

// Every fact of a day (`table` may be null: no arrangements known), its
// sunrise and sunset at `at`.
day_fact json_day_of(std::int64_t day, const holidays::table* table,
                     const console::place& at = console::default_place());

// The page's fields, each after ", " (all null without a page): jianchu,
// zhishen, huangdao, xiu, nayin, chong, sha, pengzu, hou, constellation,
// moon_phase and sun.
void append_page(std::string& out, const std::optional<almanac::day_page>& page);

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
std::string document(std::int64_t first, std::int64_t last, const holidays::table* table,
                     const console::place& at = console::default_place());

// The document of the Gregorian years first .. last (any signed 32-bit ones,
// first <= last), given to `write` a month's days at a time, so that any
// number of years streams in little memory.
void write_years(std::int32_t first, std::int32_t last, const holidays::table* table,
                 const std::function<void(std::string_view)>& write,
                 const console::place& at = console::default_place());

}  // namespace zhcal::json
