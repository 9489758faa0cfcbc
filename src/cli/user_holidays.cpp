#include "cli/user_holidays.hpp"

#include <array>
#include <string>

#include "holidays/holidays.hpp"
#include "platform/data_file.hpp"
#include "text/io.hpp"

namespace zhcal::holidays {
namespace {

constexpr std::array<text, 7> fault_texts{
    text::holidays_field_count,       text::holidays_no_such_date, text::holidays_bad_kind,
    text::holidays_empty_name,        text::holidays_bad_text,     text::holidays_listed_twice,
    text::holidays_year_listed_twice,
};
static_assert(static_cast<std::size_t>(fault::year_twice) + 1 == fault_texts.size());

// Far more than every year of notices there will be (the built-in years take
// 20 KiB), so that a larger file is something else in its place.
constexpr std::size_t file_limit = std::size_t{16} << 20;

}  // namespace

text text_of(fault what) { return fault_texts[static_cast<std::size_t>(what)]; }

const table* load(console::io& io) {
  console::data_file file = console::read_user_data("holidays.tsv", file_limit);
  if (console::reported_unread(io, file, text::holidays_unreadable, text::holidays_not_regular,
                               text::holidays_too_large))
    return nullptr;
  if (file.what == console::data_file::state::missing) return &built_in();
  auto parsed = parse(std::move(file.bytes));
  if (const parse_error* e = std::get_if<parse_error>(&parsed)) {
    io.report_at(file.path + ":" + std::to_string(e->line), text_of(e->what));
    return nullptr;
  }
  static std::optional<table> merged;
  merged = merge(built_in(), std::get<table>(parsed));
  return &*merged;
}

}  // namespace zhcal::holidays
