#include "cli/notice.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

#include "calendar/day.hpp"
#include "cli/cli.hpp"
#include "cli/user_holidays.hpp"
#include "holidays/holidays.hpp"
#include "holidays/notice.hpp"
#include "platform/platform.hpp"
#include "views/views.hpp"

namespace zhcal::cli {
namespace {

// The file's name as its messages show it: argv's bytes as UTF-8.
std::string place_of(const console::arguments& args, const console::io& io) {
  const auto utf8 =
      console::argument_to_utf8(args.notice_file, console::arguments_encoding(io.enc()));
  return console::escaped_controls(utf8 ? *utf8 : args.notice_file);
}

// The text as UTF-8: as it is where its bytes are valid UTF-8, else read as GBK.
std::optional<std::string> decoded(const std::string& bytes) {
  for (const console::character& c : console::characters(bytes, console::encoding::utf8))
    if (c.bad) return console::argument_to_utf8(bytes, console::encoding::gbk);
  return bytes;
}

// 一 … 十, 十一 …: an item's ordinal as a notice numbers it.
std::string ordinal(std::size_t n) {
  auto digit = [](std::size_t d) {
    return std::string(utf8_text(nth(text::notice_ordinal_1, static_cast<std::int32_t>(d) - 1)));
  };
  if (n <= 10) return digit(n);
  const std::string ten = digit(10);
  return (n < 20 ? ten : digit(n / 10) + ten) + (n % 10 != 0 ? digit(n % 10) : "");
}

std::string_view weekday(std::int32_t w) { return utf8_text(nth(text::weekday_1, w)); }

std::string fault_message(const holidays::notice_fault& f) {
  using k = holidays::notice_fault_kind;
  const calendar::civil_date d = calendar::civil_from_days(f.day);
  const std::string other = ordinal(f.other);
  const std::string_view name = f.name;
  const std::string_view other_name = f.other_name;
  switch (f.what) {
    case k::count:
      return console::expand_utf8(text::notice_count, {f.numbers[0], f.numbers[1]});
    case k::weekday:
      return console::expand_utf8(text::notice_weekday,
                                  {d.month, d.day, weekday(f.numbers[0]), weekday(f.numbers[1])});
    case k::work_on_weekday:
      return console::expand_utf8(text::notice_work_on_weekday,
                                  {d.month, d.day, weekday(f.numbers[1])});
    case k::festival_day:
      return console::expand_utf8(
          text::notice_festival_day,
          {d.month, d.day,
           utf8_text(nth(text::notice_day_label_1, static_cast<std::int32_t>(f.festival)))});
    case k::two_periods:
      return console::expand_utf8(text::notice_two_periods,
                                  {d.month, d.day, std::string_view(other), other_name});
    case k::festival_missing:
      return console::expand_utf8(text::notice_festival_missing, {name});
    case k::title_year:
      return console::expand_utf8(text::notice_title_year, {f.numbers[0], f.numbers[1]});
    case k::no_year:
      return std::string(utf8_text(text::notice_no_year));
    case k::nothing:
      break;
  }
  return std::string(utf8_text(text::notice_nothing));
}

void report_fault(console::io& io, const std::string& place, const holidays::notice_fault& f) {
  const std::string number = ordinal(f.item);
  const std::string where =
      f.item == 0 ? place
                  : console::expand_utf8(text::notice_item,
                                         {std::string_view(number), std::string_view(f.name)});
  io.report_utf8(where + ": " + fault_message(f));
}

// The lines of holidays.tsv: the year's 通知 line (a year's notice only),
// then each day. The words 通知, 休 and 班 are the file's own, not texts.
std::string tsv_of(const holidays::notice& n) {
  std::string out;
  if (n.whole_year)
    out += std::to_string(n.year) + "\t通知\t" + console::expand_utf8(text::notice_name, {n.year}) +
           "\n";
  for (const holidays::notice_day& d : n.days) {
    out += calendar::iso_of(calendar::day(d.day)).view();
    out += d.what == holidays::kind::off ? "\t休\t" : "\t班\t";
    out += n.items[d.item];
    out += '\n';
  }
  return out;
}

// The user's file with the lines added: every byte of it kept, its own line
// ends used; a new file starts with the header.
std::string with_lines(const console::data_file& file, const std::string& lines) {
  if (file.what != console::data_file::state::read || file.bytes.empty())
    return "date\tkind\tholiday\n" + lines;
  const std::size_t first_end = file.bytes.find('\n');
  const bool crlf =
      first_end != std::string::npos && first_end > 0 && file.bytes[first_end - 1] == '\r';
  std::string out = file.bytes;
  if (out.back() != '\n') out += crlf ? "\r\n" : "\n";
  for (const char c : lines) {
    if (c == '\n' && crlf) out += '\r';
    out += c;
  }
  return out;
}

// --save: the lines added to the user's holidays.tsv, unless the file
// already holds the year's notice or would not read afterwards.
int save(console::io& io, const holidays::notice& n, const std::string& lines) {
  console::data_file file = holidays::read_user_holidays();
  if (file.path.empty()) {
    io.report(text::notice_no_data_dir);
    return status_failed;
  }
  if (console::reported_unread(io, file, text::holidays_unreadable, text::holidays_not_regular,
                               text::holidays_too_large))
    return status_failed;
  if (file.what == console::data_file::state::read) {
    const auto old = holidays::parse(file.bytes);
    const auto* t = std::get_if<holidays::table>(&old);
    if (t != nullptr && n.whole_year && t->state_of(n.year) == holidays::year_state::announced) {
      io.report_at(file.path, text::notice_year_saved_before, {}, {n.year});
      return status_failed;
    }
  }
  const std::string content = with_lines(file, lines);
  const auto parsed = holidays::parse(content);
  if (const auto* e = std::get_if<holidays::parse_error>(&parsed)) {
    holidays::report_parse_error(io, file.path, *e);
    return status_failed;
  }
  if (const auto reason = console::replace_file(file.path, content)) {
    io.report_at(file.path, text::notice_save_failed, *reason);
    return status_failed;
  }
  const auto count = static_cast<std::int64_t>(std::count(lines.begin(), lines.end(), '\n'));
  io.write(text::notice_saved, {n.year, count});
  io.write_user_text(file.path);
  io.write('\n');
  return status_ok;
}

}  // namespace

int read_notice(const console::arguments& args, console::io& io) {
  const std::string place = place_of(args, io);
  // A notice, a page or two, by the user's file's limit: a larger one is
  // refused with the same words.
  console::data_file file =
      console::read_named_file(args.notice_file, holidays::holidays_file_limit);
  file.path = place;
  if (console::reported_unread(io, file, text::notice_unreadable, text::holidays_not_regular,
                               text::holidays_too_large))
    return status_failed;
  const std::optional<std::string> text = decoded(file.bytes);
  if (!text) {
    io.report_at(place, text::notice_not_text);
    return status_failed;
  }
  const auto read = holidays::read_notice(*text);
  if (const auto* f = std::get_if<holidays::notice_fault>(&read)) {
    report_fault(io, place, *f);
    return status_failed;
  }
  const auto& n = std::get<holidays::notice>(read);
  const std::string lines = tsv_of(n);
  if (args.notice_save) return save(io, n, lines);
  if (args.notice_tsv) {
    io.write_as_is();
    io.write(lines);
    return status_ok;
  }
  // Shown as -A shows a year, by the notice's days alone.
  const auto table = holidays::parse(lines);
  const auto* t = std::get_if<holidays::table>(&table);
  if (t == nullptr) {  // not reached: the reader gives out days of its years only
    io.report_at(place, text::notice_nothing);
    return status_failed;
  }
  return views::write_arrangements(io, *t, n.year) ? status_ok : status_failed;
}

}  // namespace zhcal::cli
