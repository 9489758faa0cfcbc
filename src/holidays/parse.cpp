// A holidays file, line by line: every line is checked before the table is
// made, so that a fault rejects the whole file.
#include <algorithm>

#include "calendar/calendar.hpp"
#include "holidays/holidays.hpp"
#include "text/codec.hpp"

namespace zhcal::holidays {
namespace {

constexpr std::string_view header = "date\tkind\tholiday";
constexpr std::string_view bom = "\xEF\xBB\xBF";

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
};
constexpr std::string_view complete_kind = "通知";

// One line's day or complete year, or the fault that stops it. 班 may fall
// on a weekday: it takes back a day off of the built-in data or the law.
std::variant<listed_day, complete_year, fault> day_of(std::string_view line) {
  const std::size_t tab1 = line.find('\t');
  const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos)
    return fault::field_count;
  const std::string_view date = line.substr(0, tab1);
  const std::string_view kind_text = line.substr(tab1 + 1, tab2 - tab1 - 1);
  const bool year_line = kind_text == complete_kind;
  const auto day = year_line ? std::nullopt : date_of(date);
  if (year_line ? date.size() != 4 || !digits(date) || number(date) < 1 : !day)
    return fault::no_such_date;
  const kind what = kind_text == "休" ? kind::off : kind_text == "班" ? kind::work : kind::none;
  if (what == kind::none && !year_line) return fault::bad_kind;
  const std::string_view name = line.substr(tab2 + 1);
  if (name.empty()) return fault::empty_name;
  if (!console::printable_name(name)) return fault::bad_text;
  if (year_line) return complete_year{number(date)};
  return listed_day{*day, what, name, source::user};
}

}  // namespace

std::variant<table, parse_error> parse(std::string bytes) {
  auto storage = std::make_shared<const std::string>(std::move(bytes));
  std::string_view rest = *storage;
  if (rest.starts_with(bom)) rest.remove_prefix(bom.size());
  std::vector<listed_day> days;
  std::vector<std::size_t> lines;  // each day's line, for listed_twice
  std::vector<std::int32_t> complete;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || (number == 1 && line == header)) continue;
    auto day = day_of(line);
    if (const fault* f = std::get_if<fault>(&day)) return parse_error{number, *f};
    if (const complete_year* y = std::get_if<complete_year>(&day)) {
      if (std::find(complete.begin(), complete.end(), y->year) != complete.end())
        return parse_error{number, fault::year_twice};
      complete.push_back(y->year);
      continue;
    }
    days.push_back(std::get<listed_day>(day));
    lines.push_back(number);
  }
  std::sort(complete.begin(), complete.end());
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
  return table(std::move(sorted), std::move(complete), std::move(storage));
}

}  // namespace zhcal::holidays
