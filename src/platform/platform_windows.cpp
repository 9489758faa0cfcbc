// Windows side of the platform layer: the C runtime's descriptors 0 and 1 in
// text mode, the console's output code page, and "cls".
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/data_file.hpp"
#include "platform/platform.hpp"

namespace zhcal::console {
namespace {

constexpr UINT gbk_code_page = 936;
constexpr std::size_t max_transfer = INT_MAX;  // the CRT's counts are unsigned, results int

// A console, not a file, a pipe or another character device such as NUL.
bool is_console(DWORD standard_handle) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

bool stdout_is_console() { return is_console(STD_OUTPUT_HANDLE); }

// GBK unless the stream is a console that shows UTF-8 (chcp 65001).
// Redirected output has no code page of its own and gets GBK, the
// Chinese-Windows default.
encoding encoding_of(DWORD standard_handle) {
  return is_console(standard_handle) && GetConsoleOutputCP() == CP_UTF8 ? encoding::utf8
                                                                        : encoding::gbk;
}

// Writes all of `bytes` to descriptor `fd`; false, with errno set by the
// runtime, when it refuses. Text mode writes each LF as CR LF, so redirected
// output is an ordinary Windows text file; the count returned leaves the
// added CRs out.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto count = static_cast<unsigned>(std::min(bytes.size(), max_transfer));
    const int n = ::_write(fd, bytes.data(), count);
    if (n < 0) return false;
    if (n == 0) {  // no progress and no reason: would loop for ever
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

DWORD console_mode_at_start = 0;

void restore_console_mode() {
  SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), console_mode_at_start);
}

// Turns on the console's handling of escape sequences, to be turned off again
// at exit; false where the console has none (before Windows 10).
bool enable_virtual_terminal(HANDLE console, DWORD mode) {
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
  if (SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) return false;
  console_mode_at_start = mode;
  std::atexit(restore_console_mode);
  return true;
}

}  // namespace

std::size_t stdin_source::read(std::span<char> into) {
  // Descriptor 0 stays in the text mode the runtime opened it in: CR LF
  // arrives as LF, as on the other systems, and Ctrl+Z ends the input.
  const auto count = static_cast<unsigned>(std::min(into.size(), max_transfer));
  const int n = ::_read(0, into.data(), count);
  if (n < 0) throw io_failed{text::read_error, std::strerror(errno)};
  return static_cast<std::size_t>(n);
}

bool stdout_sink::is_console() const {
  if (!is_console_) is_console_ = stdout_is_console();
  return *is_console_;
}

void stdout_sink::write(std::string_view bytes) {
  if (!write_all(1, bytes)) throw io_failed{text::write_error, std::strerror(errno)};
}

void stderr_sink::write(std::string_view bytes) { write_all(2, bytes); }

// Standard error may be a console while standard output is a file, or the
// other way round: each is written as its own end shows it.
std::optional<encoding> stderr_sink::own_encoding() const { return encoding_of(STD_ERROR_HANDLE); }

void stdout_sink::write_pieces(std::span<std::string_view> pieces) {
  byte_sink::write_pieces(pieces);  // one by one: the CRT has no gathering write
}

void stdout_sink::clear_screen() {
  // A fixed command line; nothing typed reaches it. Without a command
  // processor the screen simply stays as it is.
  std::system("cls");
}

void stdout_sink::write_as_is() {
  // Text mode would turn an iCalendar file's CR LF into CR CR LF. A failure
  // leaves the mode as it was, which a console shows alike.
  ::_setmode(1, _O_BINARY);
}

encoding console_encoding() { return encoding_of(STD_OUTPUT_HANDLE); }

std::string_view ready_text(text t, encoding enc) {
  // Code page 936 is converted at run time, by the system's own tables.
  return enc == encoding::utf8 ? utf8_text(t) : std::string_view();
}

std::string encode(std::string_view utf8, encoding enc) {
  if (enc == encoding::utf8 || utf8.empty() || utf8.size() > max_transfer) return std::string(utf8);
  const auto in_len = static_cast<int>(utf8.size());
  const int wide_len =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), in_len, nullptr, 0);
  if (wide_len <= 0) return std::string(utf8);
  std::wstring wide(static_cast<std::size_t>(wide_len), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), in_len, wide.data(), wide_len);

  BOOL lost = FALSE;  // a character outside GBK, which would come out as '?'
  const int out_len = WideCharToMultiByte(gbk_code_page, WC_NO_BEST_FIT_CHARS, wide.data(),
                                          wide_len, nullptr, 0, nullptr, &lost);
  if (out_len <= 0 || lost) return std::string(utf8);
  std::string out(static_cast<std::size_t>(out_len), '\0');
  WideCharToMultiByte(gbk_code_page, WC_NO_BEST_FIT_CHARS, wide.data(), wide_len, out.data(),
                      out_len, nullptr, nullptr);
  return out;
}

std::optional<std::string> argument_to_utf8(std::string_view bytes, encoding enc) {
  if (bytes.empty()) return std::string();
  if (bytes.size() > max_transfer) return std::nullopt;
  const UINT from = enc == encoding::utf8 ? CP_UTF8 : gbk_code_page;
  const auto in_len = static_cast<int>(bytes.size());
  const int wide_len =
      MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(), in_len, nullptr, 0);
  if (wide_len <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wide_len), L'\0');
  MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, bytes.data(), in_len, wide.data(), wide_len);
  const int out_len =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, nullptr, 0, nullptr, nullptr);
  if (out_len <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(out_len), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, out.data(), out_len, nullptr, nullptr);
  return out;
}

std::string gbk_character(std::string_view utf8_character) {
  std::array<wchar_t, 2> wide{};  // one character: a surrogate pair at most
  const int wide_len = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8_character.data(),
                                           static_cast<int>(utf8_character.size()), wide.data(), 2);
  if (wide_len <= 0) return {};
  std::array<char, 8> gbk{};
  BOOL lost = FALSE;
  const int out_len =
      WideCharToMultiByte(gbk_code_page, WC_NO_BEST_FIT_CHARS, wide.data(), wide_len, gbk.data(),
                          static_cast<int>(gbk.size()), nullptr, &lost);
  if (out_len <= 0 || lost) return {};
  return std::string(gbk.data(), static_cast<std::size_t>(out_len));
}

bool stdout_marks(color_when when) {
  if (when == color_when::never) return false;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  const bool console = GetConsoleMode(out, &mode) != 0;
  if (!marks_wanted(when, console, std::getenv("TERM"), std::getenv("NO_COLOR"))) return false;
  return !console || enable_virtual_terminal(out, mode);  // a file or a pipe takes them as bytes
}

bool stdout_sink::takes_marks(color_when when) const {
  // Known to be no console already: nothing more to look up at start-up.
  return is_console() ? stdout_marks(when) : when == color_when::always;
}

std::string utf8_character(std::string_view gbk_character) {
  std::array<wchar_t, 2> wide{};
  const int wide_len =
      MultiByteToWideChar(gbk_code_page, MB_ERR_INVALID_CHARS, gbk_character.data(),
                          static_cast<int>(gbk_character.size()), wide.data(), 2);
  if (wide_len <= 0) return {};
  std::array<char, 8> utf8{};
  const int out_len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
  if (out_len <= 0) return {};
  return std::string(utf8.data(), static_cast<std::size_t>(out_len));
}

// The C runtime builds argv in the ANSI code page, whatever the console shows.
encoding arguments_encoding(encoding /*console*/) {
  return GetACP() == CP_UTF8 ? encoding::utf8 : encoding::gbk;
}

std::string system_reason(int error) { return std::strerror(error); }

std::int32_t output_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  const bool told = GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) != 0;
  return columns_of(told ? info.srWindow.Right - info.srWindow.Left + 1 : 0,
                    std::getenv("COLUMNS"));
}

std::int64_t utc_offset(std::int64_t unix_seconds) {
  // The local broken-down time read back as if it were UTC is the instant
  // shifted by the offset.
  const auto t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (::localtime_s(&local, &t) != 0) return 0;
  const std::time_t shifted = ::_mkgmtime(&local);
  return shifted == -1 ? 0 : std::int64_t{shifted} - unix_seconds;
}

namespace {

std::string utf8_of(const std::wstring& wide) {
  if (wide.empty() || wide.size() > max_transfer / 4) return {};
  const auto wide_len = static_cast<int>(wide.size());
  const int len =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, nullptr, 0, nullptr, nullptr);
  if (len <= 0) return {};
  std::string out(static_cast<std::size_t>(len), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_len, out.data(), len, nullptr, nullptr);
  return out;
}

// In steps of the buffer's size, to one step past `limit` at most.
data_file::state read_whole(std::FILE* f, std::string& bytes, std::size_t limit) {
  std::array<char, 1 << 14> buf;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  for (;;) {
    const std::size_t n = std::fread(buf.data(), 1, buf.size(), f);
    bytes.append(buf.data(), n);
    if (bytes.size() > limit) return data_file::state::too_large;
    if (n < buf.size())
      return std::ferror(f) == 0 ? data_file::state::read : data_file::state::failed;
  }
}

// A file on a disk: not a console, a pipe, NUL or another device, which
// would wait for input or never end (a directory fails the open itself).
bool is_regular(std::FILE* f) {
  const auto h = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
  if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h, &info) != 0 &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

data_file read_user_file(user_dir, std::string_view name,
                         std::size_t limit) {  // one directory for both kinds
  data_file file;
  const wchar_t* appdata = ::_wgetenv(L"APPDATA");
  if (appdata == nullptr || appdata[0] == L'\0') return file;
  // The name is ASCII: widened byte by byte.
  const std::wstring path =
      std::wstring(appdata) + L"\\zhcal\\" + std::wstring(name.begin(), name.end());
  file.path = utf8_of(path);
  std::FILE* f = ::_wfopen(path.c_str(), L"rb");
  if (f == nullptr && errno == ENOENT) return file;
  if (f == nullptr)
    file.what = data_file::state::failed;
  else if (!is_regular(f))
    file.what = data_file::state::not_regular;
  else
    file.what = read_whole(f, file.bytes, limit);
  if (file.what == data_file::state::failed) file.reason = std::strerror(errno != 0 ? errno : EIO);
  if (file.what != data_file::state::read) file.bytes = std::string();
  if (f != nullptr) std::fclose(f);
  return file;
}

namespace {

// UTF-8 (a path this file made) or the ANSI code page (a name typed) as UTF-16.
std::wstring wide_of(std::string_view bytes, UINT code_page) {
  if (bytes.empty() || bytes.size() > max_transfer) return {};
  const auto len = static_cast<int>(bytes.size());
  const int wide_len = MultiByteToWideChar(code_page, 0, bytes.data(), len, nullptr, 0);
  if (wide_len <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(wide_len), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), len, wide.data(), wide_len);
  return wide;
}

// The system's words for a Windows error code, in UTF-8.
std::string windows_reason(DWORD error) {
  std::array<wchar_t, 512> words{};
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     words.data(), static_cast<DWORD>(words.size()), nullptr);
  std::wstring text(words.data(), n);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.'))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(error) : utf8_of(text);
}

}  // namespace

data_file read_named_file(std::string_view typed, std::size_t limit) {
  data_file file;
  file.path = std::string(typed);
  const bool standard_input = typed == "-";
  std::FILE* f = nullptr;
  if (standard_input) {
    ::_setmode(0, _O_BINARY);  // the notice's own line ends, Ctrl+Z no end
    f = stdin;
  } else {
    f = ::_wfopen(wide_of(typed, CP_ACP).c_str(), L"rb");
  }
  file.what = f != nullptr ? read_whole(f, file.bytes, limit) : data_file::state::failed;
  if (file.what == data_file::state::failed) file.reason = std::strerror(errno != 0 ? errno : EIO);
  if (file.what != data_file::state::read) file.bytes = std::string();
  if (f != nullptr && !standard_input) std::fclose(f);
  return file;
}

std::optional<std::string> replace_file(const std::string& path, std::string_view bytes) {
  const std::wstring wide = wide_of(path, CP_UTF8);
  for (std::size_t at = wide.find(L'\\', 3); at != std::wstring::npos;
       at = wide.find(L'\\', at + 1))
    if (!CreateDirectoryW(wide.substr(0, at).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      return windows_reason(GetLastError());
  const std::wstring temp = wide + L".tmp" + std::to_wstring(GetCurrentProcessId());
  const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return windows_reason(GetLastError());
  DWORD written = 0;
  bool done = bytes.size() <= max_transfer &&
              WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size() && FlushFileBuffers(h);
  DWORD error = done ? 0 : GetLastError();
  CloseHandle(h);
  if (done && !MoveFileExW(temp.c_str(), wide.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    done = false;
    error = GetLastError();
  }
  if (done) return std::nullopt;
  DeleteFileW(temp.c_str());
  return windows_reason(error);
}

}  // namespace zhcal::console
