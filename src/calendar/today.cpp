#include <ctime>

#include "calendar/calendar.hpp"

namespace zhcal::calendar {

// Whole seconds: the clock in nanoseconds, as a 64-bit count, ends in 2262.
std::int64_t system_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

}  // namespace zhcal::calendar
