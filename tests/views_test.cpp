#include "views/views.hpp"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.hpp"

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

TEST(Views, GridOfFollowsTheTable) {
  calendar::set_february(2020);
  EXPECT_EQ(views::grid_of(2020, 2).days, 29);
  EXPECT_EQ(views::grid_of(2020, 2).first_weekday, 6);
  calendar::set_february(2019);
  EXPECT_EQ(views::grid_of(2019, 2).days, 28);
  EXPECT_EQ(views::grid_of(2019, 1).first_weekday, 2);
}

}  // namespace
