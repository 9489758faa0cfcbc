#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/data_file.hpp"
#include "platform/platform.hpp"
#include "text/gbk_table.hpp"

namespace zhcal::console {
namespace {

// Whether a call on `fd` that failed with errno should be made again: it was
// interrupted, or the descriptor is non-blocking (another program may leave
// a shared pipe so) and has waited here, until it is ready for `events`.
bool retry(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;  // also on POLLERR or POLLHUP: the call itself then tells
}

// One writev of `count` pieces to `fd`, made again where retry says so:
// the bytes written, at least one, or -1 with errno set when it refuses.
ssize_t write_once(int fd, const iovec* vec, std::size_t count) {
  for (;;) {
    const ssize_t n = ::writev(fd, vec, static_cast<int>(count));
    if (n > 0 || (n < 0 && !retry(fd, POLLOUT))) return n;
    if (n == 0) {  // no progress and no reason: would loop for ever
      errno = EIO;
      return -1;
    }
  }
}

// Writes all of `pieces` to `fd`, in one call where the system takes them
// all; false, with errno set, when it refuses.
bool write_all(int fd, std::span<std::string_view> pieces) {
  for (pieces = drop_written(pieces, 0); !pieces.empty();) {  // empty ones say nothing
    std::array<iovec, max_pieces> vec;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    const std::size_t count = std::min(pieces.size(), vec.size());
    for (std::size_t i = 0; i < count; ++i)
      vec[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
    const ssize_t n = write_once(fd, vec.data(), count);
    if (n < 0) return false;
    pieces = drop_written(pieces, static_cast<std::size_t>(n));
  }
  return true;
}

// One piece needs no room for the others: the pieces' iovecs would put
// every call below on a stack page of its own at every start.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const iovec one{const_cast<char*>(bytes.data()), bytes.size()};
    const ssize_t n = write_once(fd, &one, 1);
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// In the language of LC_MESSAGES where the C library has it, in the console's
// encoding. Only a failure comes here, so only a failure loads the locale's
// messages.
std::string system_reason(int error) {
  std::setlocale(LC_MESSAGES, "");
  bind_textdomain_codeset("libc", console_encoding() == encoding::utf8 ? "UTF-8" : "GBK");
  return std::strerror(error);
}

std::size_t stdin_source::read(std::span<char> into) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, into.data(), into.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (!retry(STDIN_FILENO, POLLIN)) throw io_failed{text::read_error, system_reason(errno)};
  }
}

bool stdout_sink::is_console() const {
  if (!is_console_) is_console_ = ::isatty(STDOUT_FILENO) == 1;
  return *is_console_;
}

void stdout_sink::write(std::string_view bytes) {
  if (!write_all(STDOUT_FILENO, bytes)) throw io_failed{text::write_error, system_reason(errno)};
}

void stderr_sink::write(std::string_view bytes) { write_all(STDERR_FILENO, bytes); }

// The locale decides for every stream alike.
std::optional<encoding> stderr_sink::own_encoding() const { return std::nullopt; }

void stdout_sink::write_pieces(std::span<std::string_view> pieces) {
  // A block and the kept texts between its parts are one stretch of output.
  if (!write_all(STDOUT_FILENO, pieces)) throw io_failed{text::write_error, system_reason(errno)};
}

void stdout_sink::clear_screen() {
  // Home, clear the screen, clear the scroll-back.
  write("\x1b[H\x1b[2J\x1b[3J");
}

void stdout_sink::write_as_is() {}  // bytes always go out as they are

namespace {

// The locale setlocale(LC_CTYPE, "") would choose: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty.
std::string_view ctype_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Whether a name's character set, between '.' and '@', is UTF-8 in one of the
// spellings the C library takes alike (case, '-' and '_' aside: UTF-8, utf8).
bool names_utf8(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view set = name.substr(dot + 1, name.find('@', dot) - dot - 1);
  std::string letters;
  for (const char c : set) {
    if (c >= 'A' && c <= 'Z')
      letters += static_cast<char>(c - 'A' + 'a');
    else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      letters += c;
  }
  return letters == "utf8";
}

// Hands `put` the GBK bytes of `utf8` by the table of the texts' own
// characters; false as soon as one is not in it, for iconv to convert.
template <class Put>
constexpr bool encode_by_table(std::string_view utf8, Put put) {
  while (!utf8.empty()) {
    if (static_cast<unsigned char>(utf8[0]) < 0x80) {  // ASCII is GBK as it is
      put(utf8[0]);
      utf8.remove_prefix(1);
      continue;
    }
    const character c = next_character(utf8, encoding::utf8);
    if (c.bad) return false;
    const auto* pair = std::lower_bound(
        gbk_table.begin(), gbk_table.end(), c.code_point,
        [](const gbk_pair& p, char32_t code_point) { return p.code_point < code_point; });
    if (pair == gbk_table.end() || pair->code_point != c.code_point) return false;
    put(static_cast<char>(pair->gbk >> 8));
    put(static_cast<char>(pair->gbk & 0xFF));
    utf8.remove_prefix(c.bytes.size());
  }
  return true;
}

// Every text in GBK, encoded while compiling, so that start-up has nothing
// to convert or allocate. A text with a character the table lacks is left
// empty here, for encode to convert when it is first written.
constexpr std::size_t gbk_size(std::string_view utf8) {
  std::size_t size = 0;
  return encode_by_table(utf8, [&size](char) { ++size; }) ? size : 0;
}

constexpr std::size_t gbk_texts_size = [] {
  std::size_t size = 0;
  for (const std::string_view t : utf8_texts) size += gbk_size(t);
  return size;
}();

constexpr packed_texts<gbk_texts_size> gbk_texts = [] {
  packed_texts<gbk_texts_size> all;
  std::size_t at = 0;
  for (std::size_t i = 0; i < text_count; ++i) {
    if (gbk_size(utf8_texts[i]) > 0)
      encode_by_table(utf8_texts[i], [&](char c) { all.bytes[at++] = c; });
    all.end[i + 1] = static_cast<std::uint32_t>(at);
  }
  return all;
}();

}  // namespace

encoding console_encoding() {
  // Only the character set matters, and loading a locale's files costs more
  // than all the rest of start-up: the name decides wherever it can.
  const std::string_view name = ctype_locale_name();
  if (name.empty() || name == "C" || name == "POSIX") return encoding::gbk;  // ASCII
  if (names_utf8(name)) return encoding::utf8;
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? encoding::utf8 : encoding::gbk;
}

std::string_view ready_text(text t, encoding enc) {
  return enc == encoding::utf8 ? utf8_text(t) : gbk_texts.of(t);
}

namespace {

// One converter, kept for the whole run, serves every text: opening one
// costs more than a conversion. The program has a single thread.
iconv_t gbk_converter() {
  static const iconv_t cd = iconv_open("GBK", "UTF-8");
  return cd;
}

}  // namespace

std::string encode(std::string_view utf8, encoding enc) {
  // Texts whose every character is in the table come ready (ready_text); the
  // others, and only they, are converted here.
  if (enc == encoding::utf8) return std::string(utf8);
  const iconv_t cd = gbk_converter();
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  std::string out(utf8.size() * 2, '\0');         // GBK never needs more bytes than UTF-8
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1))
    return std::string(utf8);
  out.resize(out.size() - out_left);
  return out;
}

std::optional<std::string> argument_to_utf8(std::string_view bytes, encoding enc) {
  if (enc == encoding::utf8) {
    for (const character& c : characters(bytes, encoding::utf8))
      if (c.bad) return std::nullopt;
    return std::string(bytes);
  }
  const iconv_t cd = iconv_open("UTF-8", "GBK");  // once a run: only --ics's name asks
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(bytes.size() * 2, '\0');  // a GBK character takes two bytes, three in UTF-8
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  char* to = out.data();
  std::size_t out_left = out.size();
  const bool done = iconv(cd, &in, &in_left, &to, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!done) return std::nullopt;
  out.resize(out.size() - out_left);
  return out;
}

namespace {

// One character converted by `cd` (opened once for the run); empty where
// the other encoding has none.
std::string one_character(iconv_t cd, std::string_view character) {
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::array<char, 8> bytes{};  // one character: four bytes at most
  char* in = const_cast<char*>(character.data());
  std::size_t in_left = character.size();
  char* to = bytes.data();
  std::size_t out_left = bytes.size();
  if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1) || in_left != 0)
    return {};
  return std::string(bytes.data(), bytes.size() - out_left);
}

}  // namespace

std::string gbk_character(std::string_view utf8_character) {
  std::string out;
  if (encode_by_table(utf8_character, [&out](char c) { out += c; })) return out;
  return one_character(gbk_converter(), utf8_character);
}

bool stdout_marks(color_when when) {
  if (when != color_when::automatic) return when == color_when::always;  // no look needed
  return marks_wanted(when, ::isatty(STDOUT_FILENO) == 1, std::getenv("TERM"),
                      std::getenv("NO_COLOR"));
}

bool stdout_sink::takes_marks(color_when when) const {
  // Known to be no console already: nothing more to look up at start-up.
  return is_console() ? stdout_marks(when) : when == color_when::always;
}

std::string utf8_character(std::string_view gbk_character) {
  static const iconv_t cd = iconv_open("UTF-8", "GBK");  // only a usage error opens it
  return one_character(cd, gbk_character);
}

encoding arguments_encoding(encoding console) { return console; }

std::int32_t output_columns() {
  winsize size{};
  const bool told = ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0;
  return columns_of(told ? size.ws_col : 0, std::getenv("COLUMNS"));
}

std::int64_t utc_offset(std::int64_t unix_seconds) {
  const auto t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  return ::localtime_r(&t, &local) != nullptr ? local.tm_gmtoff : 0;
}

namespace {

// The user's directory of a kind by the XDG rules: $XDG_CONFIG_HOME or
// $XDG_DATA_HOME, else $HOME/.config or $HOME/.local/share; a relative
// XDG_... is ignored, as they ask.
std::pair<std::string_view, std::string_view> user_directory(user_dir kind) {
  const bool config = kind == user_dir::config;
  const char* xdg = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return {xdg, {}};
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return {home, config ? "/.config" : "/.local/share"};
  return {};
}

// Straight into `bytes`, made as large as the file says it is and one byte
// more, so that its one read comes up short at the end: a buffer on the
// stack, or a page's worth made ready, would fault in pages of their own at
// every start that reads a file. A file that grows meanwhile, or that tells
// no size, is read on in doubling steps, to one byte past `limit` at most
// (`expected` is within it).
data_file::state read_whole(int fd, std::string& bytes, std::size_t expected, std::size_t limit) {
  bytes.resize(expected + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > limit) return data_file::state::too_large;
      bytes.resize(std::min(2 * used, limit + 1));
    }
    const std::size_t asked = bytes.size() - used;
    const ssize_t n = ::read(fd, bytes.data() + used, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bytes.resize(used);
      return n == 0 ? data_file::state::read : data_file::state::failed;
    }
    used += static_cast<std::size_t>(n);
    // A regular file (one that told its size) gives less than asked only at
    // its end: no read more to hear so.
    if (expected > 0 && static_cast<std::size_t>(n) < asked) {
      bytes.resize(used);
      return data_file::state::read;
    }
  }
}

}  // namespace

data_file read_user_file(user_dir kind, std::string_view name, std::size_t limit) {
  data_file file;
  const auto [home, below] = user_directory(kind);
  if (home.empty()) return file;
  // In one allocation: a start that finds no file pays little more than the open.
  constexpr std::string_view zhcal = "/zhcal/";
  file.path.reserve(home.size() + below.size() + zhcal.size() + name.size());
  file.path.append(home).append(below).append(zhcal).append(name);
  int fd = -1;
  do {  // non-blocking, so that a FIFO without a writer cannot hold the open
    fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return file;
  struct stat info {};
  const bool known = fd >= 0 && ::fstat(fd, &info) == 0;
  const bool regular = known && S_ISREG(info.st_mode);
  // A FIFO or a device (/dev/zero) would wait or never end; a directory
  // goes on to read, which says why in the system's words. A file larger
  // than the limit is refused before anything is made ready for it.
  if (known && !regular && !S_ISDIR(info.st_mode)) {
    file.what = data_file::state::not_regular;
  } else if (regular && static_cast<std::uintmax_t>(info.st_size) > limit) {
    file.what = data_file::state::too_large;
  } else if (fd >= 0) {
    file.what =
        read_whole(fd, file.bytes, regular ? static_cast<std::size_t>(info.st_size) : 0, limit);
  } else {
    file.what = data_file::state::failed;
  }
  if (file.what == data_file::state::failed) file.reason = system_reason(errno);
  if (file.what != data_file::state::read) file.bytes = std::string();
  if (fd >= 0) ::close(fd);
  return file;
}

data_file read_named_file(std::string_view typed, std::size_t limit) {
  data_file file;
  file.path = std::string(typed);
  const bool standard_input = typed == "-";
  int fd = STDIN_FILENO;
  if (!standard_input) {
    do {
      fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
  }
  struct stat info {};
  const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular && static_cast<std::uintmax_t>(info.st_size) > limit)
    file.what = data_file::state::too_large;
  else if (fd >= 0)
    file.what =
        read_whole(fd, file.bytes, regular ? static_cast<std::size_t>(info.st_size) : 0, limit);
  else
    file.what = data_file::state::failed;
  if (file.what == data_file::state::failed) file.reason = system_reason(errno);
  if (file.what != data_file::state::read) file.bytes = std::string();
  if (fd >= 0 && !standard_input) ::close(fd);
  return file;
}

namespace {

// Each folder on the way to `folder` and `folder` itself, made where
// missing (as a user's data directory is made: for the user only).
bool make_folders(const std::string& folder) {
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string step = folder.substr(0, at);
    if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) return true;
  }
}

// The permissions a new file is given: the old file's, else the umask's.
mode_t permissions_for(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> replace_file(const std::string& path, std::string_view bytes) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  if (slash != std::string::npos && slash > 0 && !make_folders(folder)) return system_reason(errno);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return system_reason(errno);
  bool done = ::fchmod(fd, permissions_for(path)) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && done) {
    done = false;
    error = errno;
  }
  if (done && ::rename(temp.c_str(), path.c_str()) != 0) {
    done = false;
    error = errno;
  }
  if (!done) {
    ::unlink(temp.c_str());
    return system_reason(error);
  }
  // The rename made lasting too: the folder's entry flushed.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace zhcal::console
