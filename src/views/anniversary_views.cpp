// The user's anniversaries in the views: -t's line for each of today's.
#include "views/views.hpp"

namespace zhcal::views {

void write_anniversaries_of(console::io& io, std::int64_t day,
                            std::span<const almanac::anniversary> list) {
  for (const almanac::occurrence& o : almanac::anniversaries_on(day, list)) {
    io.write(text::anniversary_today);
    io.write_user_text(almanac::anniversary_text(o));
    io.write('\n');
  }
}

}  // namespace zhcal::views
