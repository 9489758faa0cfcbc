// The process's own standard input and output, and the console's encoding.
// One implementation per operating system; nothing else touches them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data_file.hpp"
#include "text/color.hpp"
#include "text/io.hpp"
#include "text/numbers.hpp"

namespace zhcal::console {

class stdin_source final : public byte_source {
 public:
  std::size_t read(std::span<char> into) override;
};

// Reads that fail other than at the end throw io_failed, as do failed writes
// of stdout_sink; a closed pipe keeps the default SIGPIPE, which ends the
// process quietly.
class stdout_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override;
  void write_pieces(std::span<std::string_view> pieces) override;
  [[nodiscard]] bool can_clear() const override { return is_console(); }
  void clear_screen() override;
  [[nodiscard]] bool takes_marks(color_when when) const override;
  void write_as_is() override;

 private:
  // Looked up when first asked: a run that never clears the screen or marks
  // a day makes no call for it.
  [[nodiscard]] bool is_console() const;
  mutable std::optional<bool> is_console_;
};

// Unbuffered; a failure is dropped, as there is nowhere left to tell of it.
// On Windows a console of its own shows its own code page.
class stderr_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override;
  [[nodiscard]] std::optional<encoding> own_encoding() const override;
};

// The encoding the console shows; decided once at start-up.
encoding console_encoding();

// Whether today's mark (io::mark_on) goes to standard output, by
// marks_wanted on what the process finds. On Windows a console is switched to
// virtual-terminal processing for it (until the process exits); a console
// that has none gets no mark, whatever `when` says.
bool stdout_marks(color_when when);

// The encoding argv's bytes arrive in: the console's on POSIX, where the
// locale decides both; on Windows the system's ANSI code page (GetACP), which
// a console's chcp does not change.
encoding arguments_encoding(encoding console);

// Seconds east of UTC of the local time zone (TZ) at an instant given in
// seconds since 1970-01-01 UTC; 0 where the system cannot tell.
std::int64_t utc_offset(std::int64_t unix_seconds);

// The cells a line may take in -3 and -c: `terminal`, the columns of the
// terminal that standard output is (0 where it is none), where it tells
// them; else COLUMNS (null when unset) where it is a positive number; else 80.
inline std::int32_t columns_of(std::int32_t terminal, const char* columns) {
  if (terminal > 0) return terminal;
  std::int32_t n = 0;
  if (columns != nullptr && parse_int32(columns, n) && n > 0) return n;
  return 80;
}
// columns_of on what the process finds.
std::int32_t output_columns();

// A file named on the command line, its name's bytes as typed (argv's);
// "-" is standard input. Read whole up to `limit`; a file that is not
// there is `failed`, with the system's words, as any other that cannot be read.
data_file read_named_file(std::string_view typed, std::size_t limit);

// `bytes` as the whole of the file at `path` (UTF-8, as data_file::path),
// put in place at once: written to a new file in the same folder, flushed to
// the disk, then renamed over the old one, whose permissions it keeps. The
// folders on the way are made where missing. The system's words on a
// failure, which leaves the old file as it was; nullopt once it is done.
std::optional<std::string> replace_file(const std::string& path, std::string_view bytes);

// The system's words for the C library's error number `error`, as every
// failure reports them.
std::string system_reason(int error);

}  // namespace zhcal::console
