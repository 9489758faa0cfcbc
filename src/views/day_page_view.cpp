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
  std::vector<std::string> lines = almanac::page_lines(*page);
  if (minute >= 0) {  // -t: the 时辰 under way in place of the day's twelve (the last two lines)
    lines.resize(lines.size() - 2);
    std::string now(utf8_text(text::page_shichen));
    now += almanac::shichen_text(page->day_ganzhi, minute);
    lines.push_back(std::move(now));
  }
  for (const std::string& line : lines) {
    io.write_user_text(line);
    io.write('\n');
  }
}

}  // namespace zhcal::views
