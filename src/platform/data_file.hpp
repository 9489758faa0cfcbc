// The user's own data files: found where the platform keeps a user's data,
// read whole up to a limit. A file that is not there is no error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/io.hpp"
#include "texts/texts.hpp"

namespace zhcal::console {

struct data_file {
  // not_regular: a FIFO, a device or a socket, which is not read at all;
  // too_large: more bytes than the file's limit, read no further.
  enum class state : std::uint8_t { missing, read, failed, not_regular, too_large };
  state what = state::missing;
  std::string path;    // UTF-8, for messages; empty when no data directory is known
  std::string bytes;   // the file's content, for read
  std::string reason;  // the system's words, for failed
};

enum class user_dir : std::uint8_t { config, data };

// zhcal/NAME in the user's directory of settings ($XDG_CONFIG_HOME, else
// $HOME/.config) or of data ($XDG_DATA_HOME, else $HOME/.local/share), each
// XDG_... taken where it is an absolute path; %APPDATA% on Windows for both.
// Where the file does not exist, this costs one failed open. A file of more
// than `limit` bytes (also one that grows past it while read) is too_large.
data_file read_user_file(user_dir kind, std::string_view name, std::size_t limit);
inline data_file read_user_data(std::string_view name, std::size_t limit) {
  return read_user_file(user_dir::data, name, limit);
}
// The most a settings file holds: a few lines are all it needs, so that a
// larger file is something else in its place.
constexpr std::size_t settings_limit = std::size_t{64} << 10;
// The settings file, zhcal/config in the directory of settings.
inline data_file read_user_settings() {
  return read_user_file(user_dir::config, "config", settings_limit);
}

// The most an anniversaries file holds: thousands of lines, so that a larger
// file is something else in its place.
constexpr std::size_t anniversaries_limit = std::size_t{1} << 20;
// The user's anniversaries, zhcal/anniversaries in the directory of settings.
inline data_file read_user_anniversaries() {
  return read_user_file(user_dir::config, "anniversaries", anniversaries_limit);
}

// For a file that exists but was not read (`failed`, `not_regular`,
// `too_large`): reports it as "PATH: " + `unreadable` + the reason, or +
// `not_regular`, or + `too_large`, and says true; false, saying nothing, for a
// file read or missing.
inline bool reported_unread(io& io, const data_file& file, text unreadable, text not_regular,
                            text too_large) {
  switch (file.what) {
    case data_file::state::failed:
      io.report_at(file.path, unreadable, file.reason);
      return true;
    case data_file::state::not_regular:
      io.report_at(file.path, not_regular);
      return true;
    case data_file::state::too_large:
      io.report_at(file.path, too_large);
      return true;
    case data_file::state::missing:
    case data_file::state::read:
      break;
  }
  return false;
}

}  // namespace zhcal::console
