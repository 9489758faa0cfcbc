// The JSON export: every fact zhcal knows of each day of a range, as one
// document (RFC 8259, UTF-8 whatever the console's encoding) for scripts.
// Pure: the document is appended to a string; the caller writes it. The
// field names are documented in the README and stay: fields are added,
// never renamed.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "almanac/arranged.hpp"
#include "almanac/day_page.hpp"

namespace zhcal::json {

// Appends a document's pieces to a string through room made ahead: a day's
// object is some ninety of them, most of a few bytes, which std::string's
// append would check and copy each by a call; here the copy is all. The
// string holds what was written once the writer is gone. Made for a day's
// object at a time, in a string whose capacity holds the room: only that
// is cleared ahead, no more than is written.
class writer {
 public:
  static constexpr std::size_t room = 1024;  // a day's object is 700 to 880 bytes
  explicit writer(std::string& out);
  writer(const writer&) = delete;
  writer& operator=(const writer&) = delete;
  ~writer();

  writer& operator+=(std::string_view s) {
    if (s.size() > static_cast<std::size_t>(limit_ - next_)) make_room(s.size());
    if (s.empty()) return *this;  // its data may be null, which memcpy may not be given
    std::memcpy(next_, s.data(), s.size());
    next_ += s.size();
    return *this;
  }
  writer& operator+=(char c) {
    if (next_ == limit_) make_room(1);
    *next_++ = c;
    return *this;
  }

 private:
  void make_room(std::size_t n);
  std::string& out_;
  char* next_;
  char* limit_;
};

// The page's fields, each after ", " (all null without a page): jianchu,
// zhishen, huangdao, xiu, nayin, chong, sha, pengzu, hou, constellation,
// moon_phase and sun.
void append_page(writer& out, const std::optional<almanac::day_page>& page);

// What `append` writes of the value, or null where there is none.
template <typename T, typename Append>
void append_or_null(writer& out, const std::optional<T>& value, Append append) {
  if (value)
    append(out, *value);
  else
    out += std::string_view("null");
}

// A minute of the day (0 .. 1439) as "07:36".
void append_clock_time(writer& out, std::int64_t minute);

// {"name": NAME, "time": "2026-02-03T20:02Z"}: an instant's UTC minute, as
// the terms and the Moon's phases give it (the seconds dropped).
void append_named_minute(writer& out, std::string_view name, std::int64_t utc_minute);

// `s` as a JSON string, quotes included: '"', '\' and every control
// character (U+0000 .. U+001F, DEL) escaped, the rest of the UTF-8 as it is.
void append_string(writer& out, std::string_view s);
void append_string(std::string& out, std::string_view s);

// One day's object, on one line without its line feed: the almanac's facts,
// the arrangement beside them (almanac::facts_with) and the day's page.
void append_day(std::string& out, const almanac::arranged_day& f,
                const std::optional<almanac::day_page>& page);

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
