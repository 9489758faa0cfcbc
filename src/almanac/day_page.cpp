/*
 * Works out the page of one day and turns it into lines of text. The day_page_of overloads gather
 * the day's pillars, date and moon phases and hand them to page_from, which fills a day_page or
 * gives nullopt where the pillars or the pentad are lacking. page_lines then words a finished page
 * with a helper for each kind of line. Several fields are kept as indices from 0 into runs of
 * consecutive texts or into huangli_tables, so the order of those entries must follow the
 * numbering.
 */
#include "almanac/day_page.hpp"

#include "almanac/days.hpp"
#include "almanac/wording.hpp"
#include "lunar/months.hpp"
#include "text/format.hpp"
#include "texts/huangli_tables.hpp"

namespace zhcal::almanac {
namespace {

constexpr std::size_t at(std::int32_t i) { return static_cast<std::size_t>(i); }

// Each enum as long as its run of texts.
constexpr std::int32_t run_length(text first, text last) {
  // Both ends count: a last text three places after the first gives 4.
  return static_cast<std::int32_t>(last) - static_cast<std::int32_t>(first) + 1;
}
// The enum's value is the offset into the run, so a change of length on one side stops the build.
// The order of the texts is not checked.
static_assert(static_cast<std::int32_t>(direction::north) + 1 ==
              run_length(text::direction_1, text::direction_4));
static_assert(static_cast<std::int32_t>(lunar::moon_phase::last_quarter) + 1 ==
              run_length(text::moon_phase_1, text::moon_phase_4));

// The rounded minute of the civil clock of an instant within `day`.
std::int32_t rounded_minute(double jd_ut, std::int64_t day) {
  // 0.5 / 1440 is half a minute as a fraction of a day, added so that 07:35:40 reads as 07:36.
  const lunar::civil_time t = lunar::civil_time_of(jd_ut + 0.5 / 1440);
  // Rounding can carry 23:59:40 over midnight; it is held at 1439 (23:59) so that the minute still
  // belongs to this day.
  return t.day == day ? t.minute : 1439;
}

std::string clock_text(std::int32_t minute) {
  const std::int32_t h = minute / 60;
  const std::int32_t m = minute % 60;
  std::string out;
  // The -1 stands for the colon: minute 456 gives 0, 7, -1, 3, 6 and so "07:36".
  for (const std::int32_t digit : {h / 10, h % 10, -1, m / 10, m % 10})
    out += digit < 0 ? ':' : static_cast<char>('0' + digit);
  return out;
}

std::string entries_line(const day_page& p) {
  std::string out(utf8_text(text::page_zhishen));
  out += utf8_text(nth(text::zhishen_1, p.zhishen));
  out += utf8_text(p.huangdao ? text::page_huangdao : text::page_heidao);
  out += ' ';
  out += utf8_text(text::page_jianchu);
  out += utf8_text(nth(text::jianchu_1, p.jianchu));
  out += ' ';
  out += utf8_text(text::page_xiu);
  out += huangli_tables::xiu[at(p.xiu)].full;
  out += ' ';
  out += utf8_text(text::page_nayin);
  out += huangli_tables::nayin[at(p.nayin)];
  return out;
}

std::string chong_line(const day_page& p) {
  std::string out(utf8_text(text::page_chong));
  out += utf8_text(nth(text::animal_1, p.chong.branch()));
  out += '(';
  out += ganzhi_name(p.chong);
  out += ") ";
  out += utf8_text(text::page_sha);
  out += utf8_text(nth(text::direction_1, static_cast<std::int32_t>(p.sha)));
  out += ' ';
  out += utf8_text(text::page_pengzu);
  // These two sayings go by the day's own stem and branch, unlike the animal above, which goes by
  // the branch of the opposed pillar.
  out += huangli_tables::pengzu_stem[at(p.day_ganzhi.stem())];
  out += ' ';
  out += huangli_tables::pengzu_branch[at(p.day_ganzhi.branch())];
  return out;
}

std::string season_line(const day_page& p) {
  std::string out(utf8_text(text::page_hou));
  out += hou_text(p.hou);
  out += ' ';
  out += utf8_text(text::page_sign);
  out += huangli_tables::signs[at(p.sign)].name;
  out += utf8_text(text::page_sign_end);
  return out;
}

// "日出07:36", or where the day has none "当日不出".
std::string crossing_text(const std::optional<std::int32_t>& minute, text label, text none) {
  if (!minute) return std::string(utf8_text(none));
  return std::string(utf8_text(label)) + clock_text(*minute);
}

std::string sun_line(const day_page& p) {
  const sun_minutes m = sun_minutes_of(p.sun, p.day);
  // Without a crossing up_minutes is either 1440 or 0, which tells the two cases apart. Where only
  // one crossing is missing, crossing_text words that one alone.
  if (!m.rise && !m.set)
    return std::string(utf8_text(m.up_minutes > 0 ? text::page_polar_day : text::page_polar_night));
  std::string out = crossing_text(m.rise, text::page_sunrise, text::page_no_rise);
  out += ' ';
  out += crossing_text(m.set, text::page_sunset, text::page_no_set);
  out += ' ';
  out += console::expand_utf8(text::page_day_length, {m.up_minutes / 60, m.up_minutes % 60});
  return out;
}

// 早子时庚子, 丑时辛丑, ...
std::string shichen_name(const shichen& s, std::int32_t span) {
  // The first and last spans are told apart by the span, not by the branch, so callers must pass
  // the same span that they gave shichen_of.
  const text name = span == 0    ? text::page_early_zi
                    : span == 12 ? text::page_late_zi
                                 : nth(text::branch_1, s.branch);
  std::string out(utf8_text(name));
  out += utf8_text(text::page_hour);
  return out;
}

}  // namespace

std::string hou_text(const pentad& hou) {
  const auto term = static_cast<std::int32_t>(hou.term);
  std::string out(huangli_tables::hou[at(term)][at(hou.third)]);
  out += '(';
  out += utf8_text(nth(text::solar_term_1, term));
  out += utf8_text(nth(text::hou_third_1, hou.third));
  out += ')';
  return out;
}

std::vector<lunar::phase_event> moon_phases_in(calendar::day first, calendar::day last,
                                               lunar::phase_mask wanted) {
  return lunar::moon_phases_in(first.number(), last.number(), wanted);
}

std::optional<day_page> day_page_of(std::int64_t day, const console::place& place) {
  // Searches for phases on this day alone; a caller with many days can search once and pass the
  // result to an overload below.
  return day_page_of(day, place, lunar::moon_phases_in(day, day));
}

namespace {

// The page from the day's pillars and date, found once by the caller.
std::optional<day_page> page_from(std::int64_t day, const std::optional<pillars>& p,
                                  const calendar::civil_date& date, const console::place& place,
                                  std::span<const lunar::phase_event> phases) {
  const std::optional<pentad> hou = pentad_of(day);
  // Both are dereferenced below, so a day lacking either has no page at all.
  if (!p || !hou) return std::nullopt;
  day_page page;
  page.day = day;
  page.day_ganzhi = p->day;
  page.jianchu = jianchu_of(p->day, p->month);
  page.zhishen = zhishen_of(p->day, p->month);
  page.huangdao = huangdao(page.zhishen);
  page.xiu = xiu_of(day);
  page.nayin = nayin_of(p->day);
  page.chong = chong_of(p->day);
  page.sha = sha_of(p->day);
  page.hou = *hou;
  page.sign = sign_of(date.month, date.day);
  // The phases may cover more days than this one, so they are filtered here; the last match would
  // win.
  for (const lunar::phase_event& e : phases)
    if (e.at.day == day) page.phase = e;
  page.sun = lunar::sun_day_at(day, place.longitude, place.latitude);
  return page;
}

}  // namespace

std::optional<day_page> day_page_of(std::int64_t day, const console::place& place,
                                    std::span<const lunar::phase_event> phases) {
  return page_from(day, pillars_of(day), calendar::civil_from_days(day), place, phases);
}

std::optional<day_page> day_page_of(const day_facts& f, const console::place& place,
                                    std::span<const lunar::phase_event> phases) {
  // The facts already hold the pillars and the date, so neither is computed again.
  return page_from(f.day, f.ganzhi, f.date, place, phases);
}

sun_minutes sun_minutes_of(const lunar::sun_day& sun, std::int64_t day) {
  sun_minutes out;
  // The minute since which the sun has been up, or -1 while it is down; a sun already up at
  // midnight counts from 0.
  std::int32_t up_since = sun.up_at_start ? 0 : -1;
  for (std::int32_t i = 0; i < sun.count; ++i) {
    const lunar::horizon_crossing& c = sun.crossings[at(i)];
    const std::int32_t minute = rounded_minute(c.jd_ut, day);
    // Only the first rise and the first set are reported, but every stretch of daylight is added
    // up. With the sun up at midnight, a set at 10, a rise at 100 and a set at 1400 give set 10,
    // rise 100 and 10 + 1300 = 1310 minutes up.
    std::optional<std::int32_t>& first = c.rising ? out.rise : out.set;
    if (!first) first = minute;
    if (c.rising) {
      up_since = minute;
    } else if (up_since >= 0) {
      out.up_minutes += minute - up_since;
      up_since = -1;
    }
  }
  // A sun still up after the last crossing counts to the day's end; with no crossing at all that
  // makes the full 1440.
  if (up_since >= 0) out.up_minutes += 1440 - up_since;
  return out;
}

std::vector<std::string> page_lines(const day_page& p, std::int32_t minute) {
  std::vector<std::string> out{entries_line(p), chong_line(p), season_line(p)};
  if (p.phase) {
    std::string moon(utf8_text(text::page_moon));
    moon += utf8_text(nth(text::moon_phase_1, static_cast<std::int32_t>(p.phase->phase)));
    moon += term_time_text(p.phase->at);
    out.push_back(moon);
  }
  out.push_back(sun_line(p));
  std::string line(utf8_text(text::page_shichen));
  // A minute of the day asks for the one span that holds it; a negative minute asks for the whole
  // table.
  if (minute >= 0) {
    out.push_back(line + shichen_text(p.day_ganzhi, minute));
    return out;
  }
  // Seven 时辰 on the first line, six under them.
  for (std::int32_t span = 0; span < shichen_count; ++span) {
    const shichen s = shichen_of(p.day_ganzhi, span);
    // Spans 0 to 6 are complete here, so their line is stored and a new one begun, whose padding
    // takes the place of the separating blank.
    if (span == 7) {
      out.push_back(line);
      line = "     ";  // under the first, past "时辰:"
    } else if (span > 0) {
      line += ' ';
    }
    line += shichen_name(s, span);
    line += ganzhi_name(s.pillar);
  }
  // The loop stores only the first line; the second, with spans 7 to 12, is still pending.
  out.push_back(line);
  return out;
}

std::string shichen_text(ganzhi day, std::int32_t minute) {
  // The span is kept because both the pillar and the name, early or late at the day's two ends,
  // depend on it.
  const std::int32_t span = shichen_at(minute);
  const shichen s = shichen_of(day, span);
  std::string out = shichen_name(s, span);
  out += '(';
  out += ganzhi_name(s.pillar);
  out += ')';
  return out;
}

}  // namespace zhcal::almanac
