// A notice's text to its days: the text made plain (punctuation of one
// width, no spaces or line breaks, a few Traditional characters), cut into
// items at their headings "NAME:", each item's sentences read into dates and
// what they are (放假, 补休, 上班, 共N天), the dates given their years, the
// periods joined to the weekends around them, and all of it checked.
#include "holidays/notice.hpp"

#include <algorithm>
#include <optional>
#include <set>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "text/codec.hpp"

namespace zhcal::holidays {
namespace {

// Full-width forms are folded to ASCII (U+FF01..FF5E); dashes and tildes
// that join a range read as 至; these Traditional characters as their
// Simplified ones.
constexpr std::array<std::pair<char32_t, char32_t>, 24> folded{{
    {U'—', U'至'},  {U'–', U'至'},  {U'~', U'至'},  {U'國', U'国'}, {U'慶', U'庆'}, {U'勞', U'劳'},
    {U'動', U'动'}, {U'調', U'调'}, {U'節', U'节'}, {U'週', U'周'}, {U'補', U'补'}, {U'與', U'与'},
    {U'連', U'连'}, {U'農', U'农'}, {U'曆', U'历'}, {U'於', U'于'}, {U'關', U'关'}, {U'辦', U'办'},
    {U'廳', U'厅'}, {U'務', U'务'}, {U'紀', U'纪'}, {U'勝', U'胜'}, {U'戰', U'战'}, {U'後', U'后'},
}};

std::u32string plain(std::string_view utf8) {
  std::u32string out;
  for (const console::character& c : console::characters(utf8, console::encoding::utf8)) {
    if (c.bad) continue;
    char32_t cp = c.code_point;
    if (cp == U' ' || cp == U'\t' || cp == U'\r' || cp == U'\n' || cp == 0x3000 || cp == 0xA0 ||
        cp == 0xFEFF)
      continue;
    if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
    for (const auto& [from, to] : folded)
      if (cp == from) cp = to;
    out += cp;
  }
  return out;
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_han(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool is_numeral(char32_t c) {
  return std::u32string_view(U"一二三四五六七八九十").find(c) != std::u32string_view::npos;
}

std::string utf8_of(std::u32string_view s) {
  std::string out;
  for (const char32_t c : s) console::append_utf8(out, c);
  return out;
}

// A part of a heading: a holiday's name ("春节", "抗战胜利70周年纪念日").
bool holiday_like(std::u32string_view part) {
  if (part == U"元旦") return true;
  if (part.size() < 2 || !is_han(part.front())) return false;
  return part.back() == U'节' || part.back() == U'日';
}

// The length of the festival's name that `part` ends with, 0 for none.
std::size_t festival_suffix(std::u32string_view part) {
  constexpr std::array<std::u32string_view, 7> names{U"元旦",   U"春节",   U"清明节", U"劳动节",
                                                     U"端午节", U"中秋节", U"国庆节"};
  for (const std::u32string_view n : names)
    if (part.size() > n.size() && part.ends_with(n)) return n.size();
  return 0;
}

std::int32_t number_at(std::u32string_view b, std::size_t& i) {
  std::int64_t n = 0;
  for (; i < b.size() && is_digit(b[i]); ++i)
    n = std::min<std::int64_t>(n * 10 + (b[i] - U'0'), 1 << 30);
  return static_cast<std::int32_t>(n);
}

struct heading {
  std::size_t start;  // its name's first character
  std::size_t colon;
  std::vector<std::string> parts;  // the holidays it names, as written
  std::size_t number = 0;          // as numbered (五、, 5.), 0 where not
};

// The number written before a heading's name: 五、 or 十二、 or 5. or 5、.
std::size_t number_before(const std::u32string& t, std::size_t start) {
  if (start < 2 || (t[start - 1] != U'、' && t[start - 1] != U'.')) return 0;
  std::size_t from = start - 1;
  while (from > 0 && (is_digit(t[from - 1]) || is_numeral(t[from - 1]))) --from;
  const std::u32string_view n(t.data() + from, start - 1 - from);
  if (n.empty() || n.size() > 3) return 0;
  if (std::all_of(n.begin(), n.end(), is_digit)) {
    std::size_t i = 0;
    return static_cast<std::size_t>(number_at(n, i));
  }
  if (!std::all_of(n.begin(), n.end(), is_numeral)) return 0;
  constexpr std::u32string_view digits = U"一二三四五六七八九十";
  std::size_t value = 0;
  std::size_t digit = 0;
  for (const char32_t c : n) {
    const std::size_t d = digits.find(c) + 1;
    if (d == 10) {
      value += (digit == 0 ? 1 : digit) * 10;
      digit = 0;
    } else {
      digit = d;
    }
  }
  return value + digit;
}

// The heading that ends at the colon `at`: the holiday names before it,
// separated by 、, back to the first character that is none of theirs (an
// ordinal 二、 included).
std::optional<heading> heading_at(const std::u32string& t, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && (is_han(t[start - 1]) || is_digit(t[start - 1]) || t[start - 1] == U'、'))
    --start;
  heading h{at, at, {}};
  std::size_t end = at;
  while (end > start) {
    std::size_t sep = end;
    while (sep > start && t[sep - 1] != U'、') --sep;
    std::u32string_view part(t.data() + sep, end - sep);
    if (!holiday_like(part) || std::all_of(part.begin(), part.end(), is_numeral)) {
      // Junk run into a festival's name, as spaces are gone: "网页元旦".
      const std::size_t name = festival_suffix(part);
      if (name == 0) break;
      part.remove_prefix(part.size() - name);
      h.parts.insert(h.parts.begin(), utf8_of(part));
      h.start = end - name;
      break;
    }
    h.parts.insert(h.parts.begin(), utf8_of(part));
    h.start = sep;
    if (sep == start) break;
    end = sep - 1;
  }
  if (h.parts.empty()) return std::nullopt;
  h.number = number_before(t, h.start);
  return h;
}

// A date as written: year and month 0 where not given.
struct written_date {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t weekday = -1;  // said in parentheses, 0 Sunday; -1 where not
};

enum class word : std::uint8_t { date, to, off, work, make_up, count, stop };
struct token {
  word what;
  written_date date{};
  std::int32_t number = 0;
};

// The weekday that a parenthesis after a date says (星期三, 周三), or -1.
std::int32_t weekday_said(std::u32string_view inside) {
  constexpr std::u32string_view names = U"日一二三四五六";
  for (std::size_t i = 0; i + 1 < inside.size(); ++i) {
    const bool week = inside[i] == U'周' || (inside[i] == U'期' && i > 0 && inside[i - 1] == U'星');
    if (!week) continue;
    const char32_t x = inside[i + 1] == U'天' ? U'日' : inside[i + 1];
    const std::size_t w = names.find(x);
    if (w != std::u32string_view::npos) return static_cast<std::int32_t>(w);
  }
  return -1;
}

// The text from `i` up to the closing parenthesis, `i` moved past it.
std::u32string_view parenthesis(std::u32string_view b, std::size_t& i) {
  const std::size_t close = b.find(U')', i);
  const std::size_t end = close == std::u32string_view::npos ? b.size() : close;
  const std::u32string_view inside = b.substr(i + 1, end - i - 1);
  i = std::min(end + 1, b.size());
  return inside;
}

// A number at `i` and what follows it: a date (2027年1月1日, 1月1日, 17日),
// a count of days after 共 or 放假, or nothing.
std::optional<token> number_token(std::u32string_view b, std::size_t& i, word before) {
  const bool after_count = i > 0 && b[i - 1] == U'共';
  written_date d;
  std::int32_t n = number_at(b, i);
  if (i < b.size() && b[i] == U'天' && (after_count || before == word::off)) {
    ++i;
    return token{word::count, {}, n};
  }
  // A year of four digits only: the days then stay within the data's format.
  if (i < b.size() && b[i] == U'年' && n >= 1000 && n <= 9999 && i + 1 < b.size() &&
      is_digit(b[i + 1])) {
    d.year = n;
    ++i;
    n = number_at(b, i);
  }
  if (i < b.size() && b[i] == U'月' && i + 1 < b.size() && is_digit(b[i + 1])) {
    d.month = n;
    ++i;
    n = number_at(b, i);
  }
  if (i >= b.size() || b[i] != U'日') return std::nullopt;
  d.day = n;
  ++i;
  if (i < b.size() && b[i] == U'(') d.weekday = weekday_said(parenthesis(b, i));
  return token{word::date, d, 0};
}

// An item's body as words; parentheses not after a date (除夕(2月9日)) are passed over.
std::vector<token> tokens_of(std::u32string_view b) {
  constexpr std::array<std::pair<std::u32string_view, word>, 6> keywords{{
      {U"放假", word::off},
      {U"补休", word::make_up},
      {U"上班", word::work},
      {U"至", word::to},
      {U"。", word::stop},
      {U";", word::stop},
  }};
  std::vector<token> out;
  for (std::size_t i = 0; i < b.size();) {
    if (is_digit(b[i])) {
      const word before = out.empty() ? word::stop : out.back().what;
      if (auto t = number_token(b, i, before)) out.push_back(*t);
      continue;
    }
    if (b[i] == U'(') {
      parenthesis(b, i);
      continue;
    }
    const auto k = std::find_if(keywords.begin(), keywords.end(),
                                [&](const auto& kw) { return b.substr(i).starts_with(kw.first); });
    if (k == keywords.end()) {
      ++i;
      continue;
    }
    out.push_back({k->second});
    i += k->first.size();
  }
  return out;
}

// A run of dates named together: one date, or a range (end set).
struct named {
  written_date first;
  std::optional<written_date> last;
};

struct item_read {
  std::vector<named> off;
  std::vector<named> work;
  std::vector<std::int32_t> counts;  // 共N天, 放假N天
};

// The item's words into its dates; a date without its month takes the last one's.
item_read read_item(const std::vector<token>& tokens) {
  item_read r;
  std::vector<named> pending;
  std::int32_t month = 0;
  bool range = false;
  for (const token& t : tokens) {
    switch (t.what) {
      case word::date: {
        written_date d = t.date;
        if (d.month == 0) d.month = month;
        month = d.month;
        if (range && !pending.empty() && !pending.back().last)
          pending.back().last = d;
        else
          pending.push_back({d, std::nullopt});
        break;
      }
      case word::off:
      case word::make_up:
        r.off.insert(r.off.end(), pending.begin(), pending.end());
        pending.clear();
        break;
      case word::work:
        r.work.insert(r.work.end(), pending.begin(), pending.end());
        pending.clear();
        break;
      case word::count:
        r.counts.push_back(t.number);
        break;
      case word::stop:
        pending.clear();
        break;
      case word::to:
        break;
    }
    range = t.what == word::to;
  }
  return r;
}

// A date the notice names, with the weekday it says.
struct dated {
  std::int64_t day;
  std::int32_t said;  // -1 where none is said
};

struct item {
  std::size_t number;  // as the notice numbers it, from 1
  std::string name;    // as the data names it
  bool new_year;       // 元旦: a December date is the year before's
  item_read read;
  std::vector<dated> named_off;  // as the text names them, in order
  std::vector<dated> named_work;
  std::set<std::int64_t> off;  // then joined to the weekends around them
};

// The item's name: the festivals in the order of the year, others as written.
std::string name_of(const std::vector<std::string>& parts) {
  std::vector<std::string> sorted = parts;
  auto rank = [](const std::string& p) {
    return std::find(notice_festivals.begin(), notice_festivals.end(), p) -
           notice_festivals.begin();
  };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  std::string out;
  for (const std::string& p : sorted) out += (out.empty() ? "" : "、") + p;
  return out;
}

std::optional<std::int64_t> day_number(std::int32_t y, std::int32_t m, std::int32_t d) {
  if (m < 1 || m > 12 || d < 1 || d > calendar::month_length(y, m)) return std::nullopt;
  return calendar::days_from_civil(y, m, d);
}

std::int32_t year_of_date(const written_date& d, std::int32_t year, bool new_year) {
  if (d.year != 0) return d.year;
  return d.month == 12 && new_year ? year - 1 : year;
}

// A run's dates: one, or first to last (a last without a year is in the
// first's, or the next when its month is earlier: 12月31日至1月2日).
void add_named(const named& n, std::int32_t year, bool new_year, std::vector<dated>& out) {
  const std::int32_t y = year_of_date(n.first, year, new_year);
  const auto first = day_number(y, n.first.month, n.first.day);
  if (!first) return;
  if (!n.last) {
    out.push_back({*first, n.first.weekday});
    return;
  }
  const written_date& l = *n.last;
  const std::int32_t ly = l.year != 0 ? l.year : y + (l.month < n.first.month ? 1 : 0);
  const auto last = day_number(ly, l.month, l.day);
  if (!last || *last < *first || *last - *first > 60) return;
  for (std::int64_t d = *first; d <= *last; ++d)
    out.push_back({d, d == *first ? n.first.weekday : d == *last ? l.weekday : -1});
}

// The title's year: "关于2027年", else "2027年部分节假日", in the text before the items.
std::int32_t title_year(std::u32string_view head) {
  for (const std::u32string_view key : {U"关于", U""}) {
    for (std::size_t i = 0; i + 5 <= head.size(); ++i) {
      if (!head.substr(i).starts_with(key)) continue;
      std::size_t j = i + key.size();
      const std::size_t from = j;
      const std::int32_t n = number_at(head, j);
      if (j - from != 4 || j >= head.size() || head[j] != U'年') continue;
      if (key.empty() && !head.substr(j + 1).starts_with(U"部分节假日")) continue;
      return n;
    }
  }
  return 0;
}

// The year of the first date written with one (a December 元旦 date's next).
std::int32_t year_from_dates(const std::vector<item>& items) {
  for (const item& it : items)
    for (const auto* runs : {&it.read.off, &it.read.work})
      for (const named& n : *runs)
        if (n.first.year != 0) return n.first.year + (n.first.month == 12 && it.new_year ? 1 : 0);
  return 0;
}

notice_fault whole_fault(notice_fault_kind what, std::string name = {}) {
  notice_fault f;
  f.what = what;
  f.name = std::move(name);
  return f;
}

notice_fault fault_at(notice_fault_kind what, const item& it) {
  notice_fault f = whole_fault(what, it.name);
  f.item = it.number;
  return f;
}

// Each weekday said, each 上班 on a weekend, no date off in two items.
std::optional<notice_fault> check_named(const std::vector<item>& items) {
  std::vector<std::size_t> owner;  // per day off so far
  std::vector<std::int64_t> seen;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const item& it = items[k];
    for (const auto* days : {&it.named_off, &it.named_work}) {
      for (const dated& d : *days) {
        const std::int32_t own = calendar::weekday_from_days(d.day);
        if (d.said >= 0 && d.said != own) {
          notice_fault f = fault_at(notice_fault_kind::weekday, it);
          f.day = d.day;
          f.numbers[0] = d.said;
          f.numbers[1] = own;
          return f;
        }
        if (days == &it.named_work && !calendar::is_weekend(d.day)) {
          notice_fault f = fault_at(notice_fault_kind::work_on_weekday, it);
          f.day = d.day;
          f.numbers[1] = own;
          return f;
        }
      }
    }
    for (const dated& d : it.named_off) {
      const auto at = std::find(seen.begin(), seen.end(), d.day);
      if (at != seen.end() && owner[static_cast<std::size_t>(at - seen.begin())] != k) {
        notice_fault f = fault_at(notice_fault_kind::two_periods, it);
        f.day = d.day;
        const item& earlier = items[owner[static_cast<std::size_t>(at - seen.begin())]];
        f.other = earlier.number;
        f.other_name = earlier.name;
        return f;
      }
      seen.push_back(d.day);
      owner.push_back(k);
    }
  }
  return std::nullopt;
}

// The Saturdays and Sundays next to an item's days off join its period,
// unless they are working days or another item's.
void join_weekends(std::vector<item>& items) {
  std::set<std::int64_t> work;
  std::set<std::int64_t> taken;
  for (const item& it : items) {
    for (const dated& d : it.named_work) work.insert(d.day);
    taken.insert(it.off.begin(), it.off.end());
  }
  for (item& it : items) {
    for (bool grew = true; grew;) {
      grew = false;
      for (const std::int64_t d : std::set<std::int64_t>(it.off)) {
        for (const std::int64_t n : {d - 1, d + 1}) {
          if (!calendar::is_weekend(n) || work.contains(n) || taken.contains(n)) continue;
          it.off.insert(n);
          taken.insert(n);
          grew = true;
        }
      }
    }
  }
}

// The festival's own day in a year: 元旦 01-01, 春节 正月初一, the 清明
// term, 05-01, 五月初五, 八月十五, 10-01.
std::int64_t festival_day(std::size_t festival, std::int32_t year) {
  switch (festival) {
    case 0:
      return calendar::days_from_civil(year, 1, 1);
    case 1:
      return lunar::day_from_lunar(year, 1, false, 1).day;
    case 2:
      return qingming_day(year);
    case 3:
      return calendar::days_from_civil(year, 5, 1);
    case 4:
      return lunar::day_from_lunar(year, 5, false, 5).day;
    case 5:
      return lunar::day_from_lunar(year, 8, false, 15).day;
    default:
      return calendar::days_from_civil(year, 10, 1);
  }
}

// Whether an item's name ("中秋节、国庆节") names the festival.
bool names(std::string_view item_name, std::string_view festival) {
  constexpr std::string_view joiner = "、";
  for (;;) {
    const std::size_t at = item_name.find(joiner);
    if (item_name.substr(0, at) == festival) return true;
    if (at == std::string_view::npos) return false;
    item_name.remove_prefix(at + joiner.size());
  }
}

// Each period's 共N天, and its festivals' own days.
std::optional<notice_fault> check_periods(const std::vector<item>& items, std::int32_t year) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    const item& it = items[k];
    const auto found = static_cast<std::int32_t>(it.off.size());
    for (const std::int32_t said : it.read.counts) {
      if (said == found) continue;
      notice_fault f = fault_at(notice_fault_kind::count, it);
      f.numbers[0] = found;
      f.numbers[1] = said;
      return f;
    }
    for (std::size_t n = 0; n < notice_festivals.size(); ++n) {
      const std::string_view name = notice_festivals[n];
      if (!names(it.name, name) || it.off.empty() || !lunar::supported(year)) continue;
      const std::int64_t day = festival_day(n, year);
      if (it.off.contains(day)) continue;
      notice_fault f = fault_at(notice_fault_kind::festival_day, it);
      f.day = day;
      f.festival = n;
      return f;
    }
  }
  return std::nullopt;
}

// The items of the text, those that name no date left out.
std::vector<item> items_of(const std::u32string& t, std::size_t& first_heading) {
  std::vector<heading> headings;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == U':')
      if (auto h = heading_at(t, i)) headings.push_back(std::move(*h));
  first_heading = headings.empty() ? t.size() : headings.front().start;
  std::vector<item> items;
  for (std::size_t k = 0; k < headings.size(); ++k) {
    const std::size_t from = headings[k].colon + 1;
    const std::size_t to = k + 1 < headings.size() ? headings[k + 1].start : t.size();
    const std::size_t number = headings[k].number != 0 ? headings[k].number : items.size() + 1;
    item it{number,
            name_of(headings[k].parts),
            headings[k].parts.front() == "元旦",
            read_item(tokens_of(std::u32string_view(t).substr(from, to - from))),
            {},
            {},
            {}};
    if (!it.read.off.empty() || !it.read.work.empty()) items.push_back(std::move(it));
  }
  return items;
}

// The days of items checked and joined, in a notice.
notice notice_of(std::vector<item>& items, std::int32_t year) {
  notice out;
  out.year = year;
  for (std::size_t k = 0; k < items.size(); ++k) {
    out.items.push_back(items[k].name);
    for (const std::int64_t d : items[k].off) out.days.push_back({d, kind::off, k});
    for (const dated& d : items[k].named_work) out.days.push_back({d.day, kind::work, k});
    for (const std::string_view f : notice_festivals)
      if (names(items[k].name, f)) out.whole_year = true;
  }
  std::sort(out.days.begin(), out.days.end(),
            [](const notice_day& a, const notice_day& b) { return a.day < b.day; });
  return out;
}

// Each of the seven festivals has an item, in a year's notice.
std::optional<notice_fault> check_festivals(const notice& n) {
  if (!n.whole_year) return std::nullopt;
  for (const std::string_view f : notice_festivals) {
    const bool found = std::any_of(n.items.begin(), n.items.end(),
                                   [f](const std::string& name) { return names(name, f); });
    if (!found) return whole_fault(notice_fault_kind::festival_missing, std::string(f));
  }
  return std::nullopt;
}

}  // namespace

std::variant<notice, notice_fault> read_notice(std::string_view utf8) {
  const std::u32string t = plain(utf8);
  std::size_t first_heading = 0;
  std::vector<item> items = items_of(t, first_heading);
  if (items.empty()) return whole_fault(notice_fault_kind::nothing);
  const std::int32_t titled = title_year(std::u32string_view(t).substr(0, first_heading));
  const std::int32_t year = titled != 0 ? titled : year_from_dates(items);
  if (year < 1000 || year > 9998) return whole_fault(notice_fault_kind::no_year);
  std::int64_t latest = 0;
  for (item& it : items) {
    for (const named& n : it.read.off) add_named(n, year, it.new_year, it.named_off);
    for (const named& n : it.read.work) add_named(n, year, it.new_year, it.named_work);
    for (const dated& d : it.named_off) {
      it.off.insert(d.day);
      latest = std::max(latest, d.day);
    }
  }
  if (latest == 0) return whole_fault(notice_fault_kind::nothing);
  const auto days_year = static_cast<std::int32_t>(calendar::civil_from_days(latest).year);
  if (days_year != year) {
    notice_fault f = whole_fault(notice_fault_kind::title_year);
    f.numbers[0] = year;
    f.numbers[1] = days_year;
    return f;
  }
  if (auto f = check_named(items)) return *f;
  join_weekends(items);
  if (auto f = check_periods(items, year)) return *f;
  notice n = notice_of(items, year);
  if (auto f = check_festivals(n)) return *f;
  return n;
}

}  // namespace zhcal::holidays
