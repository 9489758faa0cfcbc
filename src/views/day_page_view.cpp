// -Y: the day's page of the 黄历 under the date query and -t, in the lines
// the almanac words it in.
#include <span>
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

void add_agenda_sky(std::vector<std::string>& events, std::int64_t day,
                    std::span<const lunar::phase_event> phases, bool hou) {
  for (const lunar::phase_event& p : phases) {
    const bool listed =
        p.phase == lunar::moon_phase::new_moon || p.phase == lunar::moon_phase::full_moon;
    if (p.at.day != day || !listed) continue;
    std::string event(utf8_text(nth(text::moon_phase_1, static_cast<std::int32_t>(p.phase))));
    event += almanac::term_time_text(p.at);
    events.push_back(std::move(event));
  }
  if (!hou) return;
  const std::optional<almanac::pentad> pentad = almanac::pentad_of(day);
  if (pentad && pentad->first_day == day) events.push_back(almanac::hou_text(*pentad));
}

}  // namespace zhcal::views
