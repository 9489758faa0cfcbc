// The arrangements of a run: the built-in table and the user's file, read
// for the views and the exports that show them.
#pragma once

#include "holidays/holidays.hpp"
#include "text/io.hpp"

namespace zhcal::holidays {

// The table of this run: the built-in one with the user's holidays.tsv merged
// in (read as the anniversaries are; a missing file is no error). On a fault
// reports `zhcal: PATH:LINE: reason` (or the read failure) on the error sink
// and returns nullptr; the caller then exits without writing anything. The
// table lives to the end of the run; load is called once.
const table* load(console::io& io);

}  // namespace zhcal::holidays
