#include "views/views.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "calendar/calendar.hpp"
#include "text/memory.hpp"

namespace {

using namespace zhcal;

TEST(Views, MonthGrids) {
  const struct {
    views::month_grid grid;
    const char* text;
  } cases[] = {
      // January 2019 starts on a Tuesday.
      {{2, 31},
       "\t\t1\t2\t3\t4\t5\t\n6\t7\t8\t9\t10\t11\t12\t\n13\t14\t15\t16\t17\t18\t19\t\n"
       "20\t21\t22\t23\t24\t25\t26\t\n27\t28\t29\t30\t31\t"},
      // February 2020 starts on a Saturday and ends on one.
      {{6, 29},
       "\t\t\t\t\t\t1\t\n2\t3\t4\t5\t6\t7\t8\t\n9\t10\t11\t12\t13\t14\t15\t\n"
       "16\t17\t18\t19\t20\t21\t22\t\n23\t24\t25\t26\t27\t28\t29\t\n"},
      // February 2015: four full weeks from a Sunday.
      {{0, 28},
       "1\t2\t3\t4\t5\t6\t7\t\n8\t9\t10\t11\t12\t13\t14\t\n15\t16\t17\t18\t19\t20\t21\t\n"
       "22\t23\t24\t25\t26\t27\t28\t\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(views::render_grid(c.grid), c.text);
  // A grid of no real month's shape is held to the nearest one, never read past its table.
  EXPECT_EQ(views::render_grid({9, 40}), views::render_grid({6, 31}));
  EXPECT_EQ(views::render_grid({-3, -5}), "");
}

// -W: each row of every shape of month after its week cell, the rest as the
// plain grid has it; a prefix up to a day ends where that day's number starts.
TEST(Views, WeekColumnOfEveryShape) {
  for (const bool monday : {false, true})
    for (std::int32_t y = 2020; y <= 2026; ++y)
      for (std::int32_t m = 1; m <= 12; ++m) {
        const views::month_grid grid = views::grid_of(y, m, monday);
        const std::int64_t one = calendar::days_from_civil(y, m, 1);
        const std::string text = views::week_grid_text(grid, one, grid.days + 1);
        std::string plain;
        std::int32_t first = 1 - views::leading_cells(grid);
        for (std::size_t at = 0; at < text.size(); first += 7) {
          const std::string cell = views::week_cell(one, grid, first);
          ASSERT_EQ(text.substr(at, cell.size()), cell) << y << "-" << m << " " << first;
          const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
          plain += text.substr(at + cell.size(), end - at - cell.size());
          at = end;
        }
        EXPECT_EQ(plain, views::render_grid(grid)) << y << "-" << m;
        for (std::int32_t d = 1; d <= grid.days; ++d) {
          const std::size_t at = views::week_grid_text(grid, one, d).size();
          EXPECT_EQ(text.substr(at, d < 10 ? 2 : 3), std::to_string(d) + '\t') << y << "-" << m;
        }
      }
  // The row of 2021-01-03, a Sunday: 2020's week 53 from Monday, week 1 from Sunday.
  const std::int64_t one = calendar::days_from_civil(2021, 1, 1);
  EXPECT_EQ(views::week_cell(one, views::grid_of(2021, 1, true), 3), "53\t");
  EXPECT_EQ(views::week_cell(one, views::grid_of(2021, 1, false), 3), "1\t");
  EXPECT_EQ(views::week_cell(std::nullopt, views::grid_of(2021, 1), 3), "");
}

TEST(Views, GridOfFollowsTheLeapRule) {
  EXPECT_EQ(views::grid_of(2020, 2).days, 29);
  EXPECT_EQ(views::grid_of(2020, 2).first_weekday, 6);
  EXPECT_EQ(views::grid_of(2019, 2).days, 28);
  EXPECT_EQ(views::lunar_grid_of(2100, 2).plain.days, 28);
  EXPECT_EQ(views::grid_of(2019, 1).first_weekday, 2);
}

// The dialogue's month table: February follows the last year read, and a
// date typed is judged by it.
TEST(Views, DialogueFebruaryFollowsTheLastYearRead) {
  views::dialogue state;
  for (const auto& [year, days] : {std::pair{2020, 29}, {2019, 28}, {2100, 28}, {2000, 29}}) {
    state.set_february(year);
    EXPECT_EQ(state.day_of_month[1], days) << year;
  }
  console::memory_source in("2024 2 29\n");
  console::string_sink out;
  {
    console::io io(in, out, console::encoding::utf8);
    state.today = calendar::day::of(2024, 3, 1);
    views::print(io, state);
  }
  EXPECT_EQ(state.day_of_month[1], 29);
  EXPECT_NE(out.bytes().find("距离今天有1天"), std::string::npos) << out.bytes();
}

}  // namespace

namespace lunar_grids {

using namespace zhcal;

// The text id of a UTF-8 label, so that a grid can be written down as it reads.
views::lunar_label label(std::string_view name) {
  const bool leap = name.starts_with("闰");
  if (leap) name.remove_prefix(std::string_view("闰").size());
  for (std::size_t i = 0; i < text_count; ++i)
    if (utf8_texts[i] == name) return {leap, static_cast<text>(i), text::lunar_day_1};
  ADD_FAILURE() << "no text " << name;
  return {false, text::lunar_day_1, text::lunar_day_1};
}

std::string written(const views::lunar_grid& grid) {
  console::memory_source in("");
  console::string_sink out;
  {
    console::io io(in, out, console::encoding::utf8);
    views::write_lunar_grid(io, grid);
  }
  return out.bytes();
}

views::lunar_grid grid_with(views::month_grid plain,
                            std::initializer_list<std::string_view> names) {
  views::lunar_grid grid{plain, {}};
  std::size_t i = 0;
  for (std::string_view name : names) grid.labels[i++] = label(name);
  return grid;
}

TEST(LunarViews, GridOfJuly2025) {
  const auto grid =
      grid_with({2, 31}, {"初七",   "初八", "初九", "初十", "十一", "十二", "小暑", "十四",
                          "十五",   "十六", "十七", "十八", "十九", "二十", "廿一", "廿二",
                          "廿三",   "廿四", "廿五", "廿六", "廿七", "大暑", "廿九", "三十",
                          "闰六月", "初二", "初三", "初四", "初五", "初六", "初七"});
  EXPECT_EQ(written(grid),
            "\t\t1\t2\t3\t4\t5\t\n"
            "\t\t初七\t初八\t初九\t初十\t十一\t\n"
            "6\t7\t8\t9\t10\t11\t12\t\n"
            "十二\t小暑\t十四\t十五\t十六\t十七\t十八\t\n"
            "13\t14\t15\t16\t17\t18\t19\t\n"
            "十九\t二十\t廿一\t廿二\t廿三\t廿四\t廿五\t\n"
            "20\t21\t22\t23\t24\t25\t26\t\n"
            "廿六\t廿七\t大暑\t廿九\t三十\t闰六月\t初二\t\n"
            "27\t28\t29\t30\t31\t\n"
            "初三\t初四\t初五\t初六\t初七\t");
}

TEST(LunarViews, DayRowsAreThePlainGrid) {
  // Dropping every label row leaves the plain grid, for every shape of month.
  for (std::int32_t lead = 0; lead < 7; ++lead) {
    for (std::int32_t days = 28; days <= 31; ++days) {
      views::lunar_grid grid{{lead, days}, {}};
      grid.labels.fill(label("初一"));
      const std::string text = written(grid);
      std::string plain;
      std::size_t at = 0;
      for (bool day_row = true; at < text.size(); day_row = !day_row) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size() - 1;
        if (day_row) plain += text.substr(at, end + 1 - at);
        at = end + 1;
      }
      // The plain grid has no line feed after a last week short of Saturday.
      if ((lead + days) % 7 != 0) plain.pop_back();
      EXPECT_EQ(plain, views::render_grid(grid.plain)) << lead << " " << days;
      EXPECT_EQ(text.back(), (lead + days) % 7 == 0 ? '\n' : '\t');
    }
  }
}

TEST(LunarViews, LabelPrefersFestivalThenTermThenMonth) {
  using lunar::festival;
  using lunar::term;
  const struct {
    lunar::day_info day;
    views::lunar_label want;
  } cases[] = {
      {{{2026, 1, false, 1}, term::none, festival::chunjie},
       {false, text::festival_1, text::lunar_day_1}},
      {{{2025, 5, false, 5}, term::xiazhi, festival::duanwu}, label("端午节")},
      {{{2025, 6, true, 1}, term::dashu, festival::none}, label("大暑")},
      {{{2025, 6, true, 1}, term::none, festival::none}, label("闰六月")},
      {{{2025, 12, false, 1}, term::none, festival::none}, label("腊月")},
      {{{2025, 11, false, 30}, term::none, festival::none}, label("三十")},
      {{{2025, 11, false, 21}, term::none, festival::none}, label("廿一")},
  };
  // On a civil day in no counted period and of no further festival, so that
  // only the lunar facts choose.
  const std::int64_t plain_day = calendar::days_from_civil(2025, 4, 20);
  for (const auto& c : cases) {
    const views::lunar_label got =
        views::label_of(almanac::facts_on(calendar::day(plain_day), c.day));
    EXPECT_EQ(got.leap, c.want.leap);
    EXPECT_EQ(got.name, c.want.name) << utf8_text(got.name);
  }
}

}  // namespace lunar_grids
