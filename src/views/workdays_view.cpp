// --add-workdays and --count-workdays: a count's answer as scripts read it.
#include "calendar/day.hpp"
#include "holidays/workdays.hpp"
#include "views/views.hpp"

namespace zhcal::views {

// Tests not_held first and returns before the value is touched, so a false result means only the
// report was made. Warnings go through io.report, which keeps the value alone on its written line.
bool write_workdays(console::io& io, const holidays::workdays_answer& a, bool as_day) {
  if (a.not_held) {
    io.report(text::holidays_not_held, {*a.not_held});
    return false;
  }
  if (const auto& p = a.provisional) {
    // A span within one year names that year once.
    if (p->first == p->last)
      io.report(text::workdays_provisional_year, {p->first});
    else
      io.report(text::workdays_provisional_years, {p->first, p->last});
  }
  if (as_day)
    io.write(calendar::iso_of(calendar::day(a.value)).view());
  else
    io.write_number(a.value);
  io.write('\n');
  return true;
}

}  // namespace zhcal::views
