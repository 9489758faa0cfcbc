// The arrangements of a run: the built-in table and the user's file, read
// for the views and the exports that show them.
#pragma once

#include <cstddef>
#include <string>

#include "holidays/holidays.hpp"
#include "platform/data_file.hpp"
#include "text/io.hpp"

namespace zhcal::holidays {

// Far more than every year of notices there will be (the built-in years take
// 20 KiB), so that a larger file is something else in its place.
constexpr std::size_t holidays_file_limit = std::size_t{16} << 20;

// The table of this run: the built-in one with the user's holidays.tsv merged
// in (read as the anniversaries are; a missing file is no error). On a fault
// reports `zhcal: PATH:LINE: reason` (or the read failure) on the error sink
// and returns nullptr; the caller then exits without writing anything. The
// table lives to the end of the run; load is called once.
const table* load(console::io& io);

// The user's holidays.tsv, read with its size limit; its path is empty where
// the user's data folder is not known.
console::data_file read_user_holidays();

// Reports a fault of the file at `path`: `zhcal: PATH:LINE: reason`.
void report_parse_error(console::io& io, const std::string& path, const parse_error& e);

}  // namespace zhcal::holidays
