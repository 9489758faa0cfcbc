#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "console/platform.hpp"

namespace zhcal::console {
namespace {

// Writes all of `bytes` to `fd`; false, with errno set, when the system refuses.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // no progress and no reason: would loop for ever
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::size_t stdin_source::read(std::span<char> into) {
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, into.data(), into.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw io_failed{text::read_error, std::strerror(errno)};
  }
}

stdout_sink::stdout_sink() : is_console_(::isatty(STDOUT_FILENO) == 1) {}

void stdout_sink::write(std::string_view bytes) {
  if (!write_all(STDOUT_FILENO, bytes)) throw io_failed{text::write_error, std::strerror(errno)};
}

void stderr_sink::write(std::string_view bytes) { write_all(STDERR_FILENO, bytes); }

void stdout_sink::clear_screen() {
  // Home, clear the screen, clear the scroll-back.
  write("\x1b[H\x1b[2J\x1b[3J");
}

encoding console_encoding() {
  std::setlocale(LC_ALL, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? encoding::utf8 : encoding::gbk;
}

std::string encode(std::string_view utf8, encoding enc) {
  if (enc == encoding::utf8) return std::string(utf8);
  // One converter, kept for the whole run, serves every text: opening one
  // costs more than a conversion. The program has a single thread.
  static const iconv_t cd = iconv_open("GBK", "UTF-8");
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

}  // namespace zhcal::console
