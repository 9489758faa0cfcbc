// The place of sunrise and sunset as the settings and the command line give
// it: a name of the places table (上海), or an east longitude and a north
// latitude in degrees, parted by blanks (121.47 31.23; west and south are
// negative). Pure.
#pragma once

#include <optional>
#include <string_view>

#include "texts/texts.hpp"

namespace zhcal::console {

struct place {
  std::string_view name;  // the table's, or empty for a place given by numbers
  double longitude = 0;   // -180 .. 180
  double latitude = 0;    // -90 .. 90
};

// 北京, where nothing names another.
place default_place();

// A value, or the fault that names what it takes (settings_place_value for
// neither a name nor two numbers, settings_place_range for numbers out of range).
struct place_read {
  std::optional<place> value;
  text fault = text::settings_place_value;
};
place_read parse_place(std::string_view value);

}  // namespace zhcal::console
