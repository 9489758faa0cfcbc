// -Y: the day's page of the 黄历 under the date query and -t, in the lines
// the almanac words it in.
#include <string>
#include <vector>

#include "almanac/day_page.hpp"
#include "almanac/wording.hpp"
#include "views/views.hpp"

namespace zhcal::views {

void write_day_page(console::io& io, std::int64_t day, const console::place& at,
                    std::int32_t minute) {
  const std::optional<almanac::day_page> page = almanac::day_page_of(day, at);
  if (!page) return;
  for (const std::string& line : almanac::page_lines(*page, minute)) {
    io.write_user_text(line);
    io.write('\n');
  }
}

}  // namespace zhcal::views
