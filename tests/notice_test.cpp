// The notice's reader on the sentence forms the generated notices
// (notice_texts.py) do not write, against the built-in data of the year;
// and the notice's name kept by a user's 通知 line.
#include "holidays/notice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "holidays/holidays.hpp"

namespace {

using namespace zhcal;

// 2025 in those forms: 放假1天,不调休; 农历 words in the parentheses; a
// range across a month without its month; 放假公休; 周X; items after a
// heading of their own and two of them run together on one line.
constexpr std::string_view forms_2025 =
    "国务院办公厅关于2025年部分节假日安排的通知\n"
    "一、元旦:1月1日(周三)放假1天,不调休。\n"
    "二、春节:1月28日(农历除夕、周二)至2月4日(农历正月初七、周二)放假调休,共8天。"
    "1月26日(周日)、2月8日(周六)上班。\n"
    "三、清明节:4月4日(周五)至6日(周日)放假公休,共3天。四、劳动节:5月1日(周四)至5日(周一)"
    "放假调休,共5天。4月27日(周日)上班。\n"
    "五、端午节:\n5月31日(周六)至6月2日(周一)放假,共3天。\n"
    "六、国庆节、中秋节:10月1日(周三)至8日(周三)放假调休,共8天。9月28日(周日)、10月11日(周六)"
    "上班。\n";

TEST(Notice, SentenceFormsReadAsTheData) {
  const auto read = holidays::read_notice(forms_2025);
  ASSERT_TRUE(std::holds_alternative<holidays::notice>(read))
      << static_cast<int>(std::get<holidays::notice_fault>(read).what);
  const auto& n = std::get<holidays::notice>(read);
  EXPECT_EQ(n.year, 2025);
  EXPECT_TRUE(n.whole_year);
  const std::vector<holidays::listed_day> want = holidays::built_in().days_of(2025);
  ASSERT_EQ(n.days.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(n.days[i].day, want[i].day) << i;
    EXPECT_EQ(n.days[i].what, want[i].what) << i;
    EXPECT_EQ(n.items[n.days[i].item], want[i].name) << i;
  }
}

// A sentence that names a day but is no arrangement adds none; nor does a
// heading-like colon in the preamble, or a date in the page's junk.
TEST(Notice, OtherSentencesAddNoDay) {
  std::string text(forms_2025);
  text.insert(text.find("二、"), "鼓励各单位安排职工在除夕(1月28日)休息。");
  text = "各省、自治区、直辖市人民政府,国务院各部委、各直属机构:\n2024年11月12日 第1页\n" + text +
         "节假日期间,各地区要妥善安排好值班。\n国务院办公厅\n2024年11月12日\n";
  const auto read = holidays::read_notice(text);
  ASSERT_TRUE(std::holds_alternative<holidays::notice>(read));
  EXPECT_EQ(std::get<holidays::notice>(read).days.size(),
            holidays::built_in().days_of(2025).size());
}

TEST(Notice, UserNoticeLineNamesTheYear) {
  auto parsed = holidays::parse("2099\t通知\t某年的通知\n2099-01-02\t休\t元旦\n");
  const auto& t = std::get<holidays::table>(parsed);
  EXPECT_EQ(t.notice_name(2099), "某年的通知");
  EXPECT_EQ(t.notice_name(2098), "");
  const holidays::table merged = holidays::merge(holidays::built_in(), t);
  EXPECT_EQ(merged.notice_name(2099), "某年的通知");
  EXPECT_EQ(merged.state_of(2099), holidays::year_state::announced);
}

}  // namespace
