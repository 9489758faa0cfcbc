// A holidays file, line by line: every line is checked before the table is
// made, so that a fault rejects the whole file.
#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "text/codec.hpp"

namespace zhcal::holidays {
namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
// Between the columns: a tab, as the data is written, or a run of tabs and
// spaces, as people line the columns up by hand.
constexpr std::string_view blanks = " \t";

bool digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::int32_t number(std::string_view s) {
  std::int32_t n = 0;
  for (const char c : s) n = n * 10 + (c - '0');
  return n;
}

// YYYY-MM-DD of a date that exists, as a day number.
std::optional<std::int64_t> date_of(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  const std::string_view y = s.substr(0, 4);
  const std::string_view m = s.substr(5, 2);
  const std::string_view d = s.substr(8, 2);
  if (!digits(y) || !digits(m) || !digits(d)) return std::nullopt;
  const std::int32_t year = number(y);
  const std::int32_t month = number(m);
  const std::int32_t day = number(d);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > calendar::month_length(year, month))
    return std::nullopt;
  return calendar::days_from_civil(year, month, day);
}

// A year's 通知 line: the file holds that year's notice in full.
struct complete_year {
  std::int32_t year;
  std::string_view name;
};
constexpr std::string_view complete_kind = "通知";

// A line's three columns: the date, the kind and the name, which keeps its
// inner spaces (its trailing ones dropped) and holds no tab.
struct columns {
  std::string_view date, kind, name;
};

std::optional<columns> columns_of(std::string_view line) {
  const std::size_t end1 = line.find_first_of(blanks);
  const std::size_t kind_at = line.find_first_not_of(blanks, end1);
  const std::size_t end2 = line.find_first_of(blanks, kind_at);
  if (end2 == std::string_view::npos) return std::nullopt;
  std::string_view name = line.substr(std::min(line.find_first_not_of(blanks, end2), line.size()));
  if (name.find('\t') != std::string_view::npos) return std::nullopt;
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  return columns{line.substr(0, end1), line.substr(kind_at, end2 - kind_at), name};
}

bool is_header(const columns& c) {
  return c.date == "date" && c.kind == "kind" && c.name == "holiday";
}

// One line's day or complete year, or the fault that stops it. 班 may fall
// on a weekday: it takes back a day off of the built-in data or the law.
std::variant<listed_day, complete_year, fault> day_of(const columns& c) {
  const std::string_view date = c.date;
  const std::string_view kind_text = c.kind;
  const bool year_line = kind_text == complete_kind;
  const auto day = year_line ? std::nullopt : date_of(date);
  if (year_line ? date.size() != 4 || !digits(date) || number(date) < 1 : !day)
    return fault::no_such_date;
  const kind what = kind_text == "休" ? kind::off : kind_text == "班" ? kind::work : kind::none;
  if (what == kind::none && !year_line) return fault::bad_kind;
  const std::string_view name = c.name;
  if (name.empty()) return fault::empty_name;
  if (!console::printable_name(name)) return fault::bad_text;
  if (year_line) return complete_year{number(date), name};
  return listed_day{*day, what, name, source::user};
}

}  // namespace

std::variant<table, parse_error> parse(std::string bytes) {
  auto storage = std::make_shared<const std::string>(std::move(bytes));
  std::string_view rest = *storage;
  if (rest.starts_with(bom)) rest.remove_prefix(bom.size());
  std::vector<listed_day> days;
  std::vector<std::size_t> lines;  // each day's line, for listed_twice
  std::vector<complete_year> complete;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    const std::optional<columns> fields = columns_of(line);
    if (!fields) return parse_error{number, fault::field_count};
    if (number == 1 && is_header(*fields)) continue;
    auto day = day_of(*fields);
    if (const fault* f = std::get_if<fault>(&day)) return parse_error{number, *f};
    if (const complete_year* y = std::get_if<complete_year>(&day)) {
      if (std::any_of(complete.begin(), complete.end(),
                      [y](const complete_year& c) { return c.year == y->year; }))
        return parse_error{number, fault::year_twice};
      complete.push_back(*y);
      continue;
    }
    days.push_back(std::get<listed_day>(day));
    lines.push_back(number);
  }
  std::sort(complete.begin(), complete.end(),
            [](const complete_year& a, const complete_year& b) { return a.year < b.year; });
  std::vector<std::int32_t> years;
  std::vector<std::string_view> names;
  for (const complete_year& c : complete) {
    years.push_back(c.year);
    names.push_back(c.name);
  }
  // Sorted by date, ties by line, so that the second listing is the one reported.
  std::vector<std::size_t> order(days.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&days](std::size_t a, std::size_t b) {
    return days[a].day != days[b].day ? days[a].day < days[b].day : a < b;
  });
  std::vector<listed_day> sorted;
  sorted.reserve(days.size());
  std::size_t twice = 0;  // the earliest line that repeats a date, 0 for none
  for (const std::size_t i : order) {
    if (!sorted.empty() && sorted.back().day == days[i].day && (twice == 0 || lines[i] < twice))
      twice = lines[i];
    sorted.push_back(days[i]);
  }
  if (twice != 0) return parse_error{twice, fault::listed_twice};
  return table(std::move(sorted), std::move(years), std::move(storage), std::move(names));
}

}  // namespace zhcal::holidays
