// A signed 32-bit decimal as the dialogue reads one, shared by the command
// line, the settings, the full screen's prompts and the platform's COLUMNS.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace zhcal::console {

// An optional sign, then digits only.
inline bool parse_int32(std::string_view s, std::int32_t& value) {
  const bool plus = !s.empty() && s.front() == '+';
  if (plus) s.remove_prefix(1);
  if (s.empty() || (plus && s.front() == '-')) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace zhcal::console
