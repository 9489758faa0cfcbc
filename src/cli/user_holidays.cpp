/*
 * Gives a run its holiday table: the user's file is read, parsed and merged with the built-in
 * table, which serves alone where there is no file. Each fault is reported before load returns
 * nullptr.
 */
#include "cli/user_holidays.hpp"

#include <array>
#include <string>

#include "holidays/holidays.hpp"
#include "platform/data_file.hpp"
#include "text/io.hpp"

namespace zhcal::holidays {
namespace {

// Indexed by the value of fault, so the texts must follow its enumerators; the assertion below
// catches a wrong count, not two texts swapped.
constexpr std::array<text, 7> fault_texts{
    text::holidays_field_count,       text::holidays_no_such_date, text::holidays_bad_kind,
    text::holidays_empty_name,        text::holidays_bad_text,     text::holidays_listed_twice,
    text::holidays_year_listed_twice,
};
static_assert(static_cast<std::size_t>(fault::year_twice) + 1 == fault_texts.size());

}  // namespace

console::data_file read_user_holidays() {
  return console::read_user_data("holidays.tsv", holidays_file_limit);
}

void report_parse_error(console::io& io, const std::string& path, const parse_error& e) {
  io.report_at(path + ":" + std::to_string(e.line), fault_texts[static_cast<std::size_t>(e.what)]);
}

const table* load(console::io& io) {
  console::data_file file = read_user_holidays();
  if (console::reported_unread(io, file, text::holidays_unreadable, text::holidays_not_regular,
                               text::holidays_too_large))
    return nullptr;
  if (file.what == console::data_file::state::missing) return &built_in();
  // Only the bytes are moved away: file.path is still needed to report a fault.
  auto parsed = parse(std::move(file.bytes));
  if (const parse_error* e = std::get_if<parse_error>(&parsed)) {
    report_parse_error(io, file.path, *e);
    return nullptr;
  }
  // Never destroyed, as the built-in table: it lives until the process ends.
  static std::optional<table>& merged = *new std::optional<table>;
  // A second call would assign over the table that the first caller still points to.
  merged = merge(built_in(), std::get<table>(parsed));
  return &*merged;
}

}  // namespace zhcal::holidays
