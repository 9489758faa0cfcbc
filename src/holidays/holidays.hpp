// The State Council's holiday arrangements: the days each year's notice makes
// a day off (休) within a holiday period, and the weekend days it makes working
// days (班). Every day not listed follows the week. After the last notice built
// in, the days the law fixes (statutory.cpp) are off, and the rest of such a
// year is provisional until its notice is typed in. A user's line decides its
// own day only.
//
// Days are day numbers (calendar::days_from_civil), so that every view and
// exporter asks the same question. Parsing is pure: bytes in, a table or a
// located fault out; the user's file's bytes are read by the platform, and
// load() (cli/user_holidays.hpp) puts the two together for a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/day.hpp"

namespace zhcal::holidays {

enum class kind : std::uint8_t {
  none,  // not listed: the day follows the week
  off,   // 休: a day off within a holiday period
  work,  // 班: a Saturday or Sunday made a working day (调休上班)
};

// Where a day's arrangement comes from.
enum class source : std::uint8_t {
  week,       // nothing listed: the day follows the week
  notice,     // the built-in data of a year's notice
  statutory,  // a day the law fixes, in a year after the built-in data
  user,       // a line of the user's holidays file
};

// A day's mark: its kind and, unless none, its holiday's name (UTF-8, e.g.
// "春节"; text from the data, not from src/texts/, so written through
// console::io::write_user_text). The name lives as long as its table.
struct mark {
  kind what = kind::none;
  std::string_view name;
  source from = source::week;
  bool owed = false;  // statutory: the day off the law owes for one of `name`'s (补假)
};

// A listed day.
struct listed_day {
  std::int64_t day;  // calendar::days_from_civil
  kind what;         // off or work
  std::string_view name;
  source from = source::notice;
  bool owed = false;  // as mark::owed
};

// What is known of a year.
enum class year_state : std::uint8_t {
  unknown,      // before the built-in data (other rules held) or beyond the 农历's years
  announced,    // its notice is built in, or the user's file marks it complete
  provisional,  // after the data: the statutory days and the week, until the notice
};

// The days off the law fixes in every year (全国年节及纪念日放假办法), by date:
// from 2025 元旦, 春节 (除夕 to 初三), 清明节, 劳动节 (2 days), 端午节, 中秋节,
// 国庆节 (3 days; 中秋节、国庆节 when 中秋 falls on one of them); from 2008 to
// 2024 春节 3 days (除夕 to 初二 until 2013, then 初一 to 初三) and 劳动节 1.
// Empty outside the 农历's years.
//
// `with_owed`, also the days off the law owes (owed set): one for each
// statutory day on a Saturday or a Sunday or on another festival's date (中秋
// on 10-01 to 10-03), each on the first working day after its festival's
// statutory days that is no statutory or owed day already. A notice may put
// them elsewhere; the year's count of working days is the same either way.
std::vector<listed_day> statutory_days(std::int32_t year, bool with_owed = false);
// The day of the 清明 term in a year of the 农历's (lunar::supported).
std::int64_t qingming_day(std::int32_t year);

// A holiday period: an unbroken run of 休 days of one name, first to last
// inclusive (an exporter's exclusive end is last + 1).
struct period {
  std::int64_t first;
  std::int64_t last;
  std::string_view name;
};

// The year of the notice that a line belongs to: its date's year, except that
// a 元旦 line in December belongs to the next year's (2007-12-30 休 元旦 is the
// 2008 notice's), but in 9999, the last year of the data, to 9999's.
std::int32_t notice_year(std::int64_t day, std::string_view name);

// A day of the built-in table as the generated table holds it: compact, so
// that the release carries no pointers to relocate at start and a lookup
// touches few pages.
struct built_in_day {
  std::int32_t day;   // calendar::days_from_civil
  kind what;          // off or work
  std::uint8_t name;  // index into built_in_names (built_in_table.hpp)
};

class table {
 public:
  // What is known of `year`; for an unknown one the views say so rather than guess.
  [[nodiscard]] year_state state_of(std::int32_t year) const;
  // The announced years, ascending.
  [[nodiscard]] const std::vector<std::int32_t>& years() const { return years_; }
  // The mark of a day: the user's line, else the built-in data, else a
  // statutory day; kind::none for a day that follows the week.
  [[nodiscard]] mark mark_of(std::int64_t day) const;
  // The marked days of the notice of `year` (statutory ones included), by date.
  [[nodiscard]] std::vector<listed_day> days_of(std::int32_t year) const;
  // The holiday periods of the notice of `year`, by date.
  [[nodiscard]] std::vector<period> periods_of(std::int32_t year) const;
  // The law's days of a year after the built-in data, by date: its
  // statutory days, and its owed days while it is provisional; else none.
  [[nodiscard]] std::vector<listed_day> law_days(std::int32_t year) const;
  // Every listed day (built in or the user's; no statutory one), by date.
  [[nodiscard]] std::vector<listed_day> days() const;
  // The name a 通知 line gives the notice of `year`; empty where none does
  // (a built-in year's is its notice's own).
  [[nodiscard]] std::string_view notice_name(std::int32_t year) const;

  // From days sorted by date with no date twice (a user's file) and the
  // years its file marks complete, ascending, with the names its 通知 lines
  // give them (beside them, or none). `storage` keeps the bytes the names
  // point into alive.
  explicit table(std::vector<listed_day> days, std::vector<std::int32_t> complete = {},
                 std::shared_ptr<const std::string> storage = {},
                 std::vector<std::string_view> complete_names = {});

 private:
  table() = default;
  friend const table& built_in();
  friend table merge(const table& base, const table& user);
  friend table law_after(std::int32_t year);
  [[nodiscard]] std::optional<listed_day> base_day(std::int64_t day) const;
  [[nodiscard]] bool after_base(std::int32_t year) const;

  // The built-in days (static storage) of the years first_..last_ (none
  // where last_ is 0), less the dates that the overlay holds; then the
  // overlay: days of the user's file, each over its own date only.
  std::span<const built_in_day> base_;
  std::int32_t first_ = 0;
  std::int32_t last_ = 0;
  std::vector<listed_day> overlay_;
  std::vector<std::int32_t> complete_;                       // marked complete by the user
  std::vector<std::string_view> complete_names_;             // beside complete_, or empty
  std::vector<std::int32_t> years_;                          // announced: the base's and complete_
  std::vector<std::shared_ptr<const std::string>> storage_;  // what the names point into
};

// The arrangements built into this release (built_in_years in
// built_in_table.hpp), generated from data/cn-holidays.tsv. Built on first use.
const table& built_in();
// A table of no notice in which every year after `year` follows the law
// alone (statutory and owed days): the law's count to set against the notices'.
table law_after(std::int32_t year);
// The first and the last year of the built-in data.
std::int32_t built_in_first();
std::int32_t built_in_last();

// What is wrong with a line of a holidays file.
enum class fault : std::uint8_t {
  field_count,   // not three fields separated by tabs
  no_such_date,  // not YYYY-MM-DD, or a date that does not exist
  bad_kind,      // neither 休 nor 班 (nor 通知 after a year)
  empty_name,    // no holiday name
  bad_text,      // the name is not valid UTF-8
  listed_twice,  // a date already listed in the file
  year_twice,    // a year's 通知 line already in the file
};

struct parse_error {
  std::size_t line;  // from 1
  fault what;
};

// A holidays file: UTF-8, one header line `date<TAB>kind<TAB>holiday` (optional),
// then one day a line, `YYYY-MM-DD<TAB>休|班<TAB>name` (班 also on a weekday: it
// takes a day off back), or `YYYY<TAB>通知<TAB>name`, which says that the file
// holds that year's notice in full; CR before LF, a UTF-8 BOM and blank lines
// are allowed. Any fault rejects the whole file.
std::variant<table, parse_error> parse(std::string bytes);

// `base` with the user's days over the base's, each over its own date, and
// the years the user's file marks complete announced.
table merge(const table& base, const table& user);

// The run of 休 days of one name that holds `day`, joined across a weekend
// that follows the week (a statutory Saturday and its owed Monday are one
// holiday), first to last 休; nullopt where `day` is no 休 day.
std::optional<period> period_holding(const table& t, std::int64_t day);

// The question a day answers, as the date query and the -w predicate write it.
enum class answer : std::uint8_t {
  day_off,      // 放假:NAME
  make_up_day,  // 调休上班:NAME
  working_day,  // 工作日
  weekend,      // 周末
};
struct day_answer {
  answer what;
  std::string_view name;  // for day_off and make_up_day
  source from;
  bool provisional;   // follows the week in a year whose notice is not yet known
  bool owed = false;  // a day off the law owes, its date not yet fixed by a notice
};
// For a day the table knows (knows(t, day)).
day_answer answer_of(const table& t, const calendar::day& day);
// Whether the table can answer for a day: it is marked, or its year is not
// unknown (a late-December 元旦 day is listed by the next year's notice).
bool knows(const table& t, const calendar::day& day);
constexpr bool is_working(answer a) { return a == answer::working_day || a == answer::make_up_day; }

}  // namespace zhcal::holidays
