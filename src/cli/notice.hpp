// --notice FILE: a notice's text read (UTF-8 or GBK), checked, and shown as
// -A shows a year, printed as holidays.tsv lines (--tsv), or added to the
// user's holidays.tsv (--save).
#pragma once

#include <string>

#include "options/arguments.hpp"
#include "text/io.hpp"

namespace zhcal::cli {

// Returns the exit status: 1 for a notice that cannot be read or is at
// fault, and for a --save refused or failed, with nothing written.
int read_notice(const console::arguments& args, console::io& io);

}  // namespace zhcal::cli
