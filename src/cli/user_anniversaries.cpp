/*
 * Turns the user's anniversaries file into a list, or into a reported fault and nullopt, so that
 * the caller can tell an empty list from a failure.
 */
#include "cli/user_anniversaries.hpp"

#include <string>

#include "platform/data_file.hpp"

namespace zhcal::cli {

std::optional<std::vector<almanac::anniversary>> read_anniversaries(console::io& io) {
  const console::data_file file = console::read_user_anniversaries();
  if (console::reported_unread(io, file, text::anniversaries_unreadable,
                               text::anniversaries_not_regular, text::anniversaries_too_large))
    return std::nullopt;
  if (file.what == console::data_file::state::missing) return std::vector<almanac::anniversary>{};
  almanac::anniversaries_read read = almanac::parse_anniversaries(file.bytes);
  // A member of a local is not moved implicitly on return: without std::move the whole list would
  // be copied.
  if (!read.fault) return std::move(read.list);
  std::string place = file.path;
  place += ':';
  place += std::to_string(read.fault->line);
  io.report_at(place, read.fault->reason, {},
               {static_cast<std::int64_t>(read.fault->earlier_line)});
  return std::nullopt;
}

}  // namespace zhcal::cli
