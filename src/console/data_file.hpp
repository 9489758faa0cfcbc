// The user's own data files: found where the platform keeps a user's data,
// read whole. A file that is not there is no error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zhcal::console {

struct data_file {
  // not_regular: a FIFO, a device or a socket, which is not read at all.
  enum class state : std::uint8_t { missing, read, failed, not_regular };
  state what = state::missing;
  std::string path;    // UTF-8, for messages; empty when no data directory is known
  std::string bytes;   // the file's content, for read
  std::string reason;  // the system's words, for failed
};

// zhcal/NAME in the user's data directory: $XDG_DATA_HOME (an absolute path),
// else $HOME/.local/share; %APPDATA% on Windows.
data_file read_user_data(std::string_view name);

}  // namespace zhcal::console
