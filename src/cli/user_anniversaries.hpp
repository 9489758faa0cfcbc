// The user's anniversaries file, read and checked for the views and the
// export that show it.
#pragma once

#include <optional>
#include <vector>

#include "almanac/anniversaries.hpp"
#include "text/io.hpp"

namespace zhcal::cli {

// The file's anniversaries (none where it does not exist); nullopt, once the
// fault is reported as "PATH:LINE: reason" (or "PATH: reason"), for a file
// that cannot be read or holds a malformed line.
std::optional<std::vector<almanac::anniversary>> read_anniversaries(console::io& io);

}  // namespace zhcal::cli
