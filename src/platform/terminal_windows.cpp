// The full-screen mode's terminal on Windows: the console's virtual-terminal
// sequences for output, its input records for the keys.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal.hpp"

namespace zhcal::console {
namespace {

constexpr std::string_view enter_sequence = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr std::string_view leave_sequence = "\x1b[0m\x1b[?25h\x1b[?1049l";

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE output = INVALID_HANDLE_VALUE;
DWORD saved_input_mode = 0;
DWORD saved_output_mode = 0;
volatile LONG taken = 0;

bool write_handle(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
    if (WriteFile(output, bytes.data(), count, &written, nullptr) == 0 || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

void give_back() {
  if (InterlockedExchange(&taken, 0) == 0) return;
  write_handle(leave_sequence);
  SetConsoleMode(input, saved_input_mode);
  SetConsoleMode(output, saved_output_mode);
}

// The console window closed, the user logging off: the console is given
// back before the system ends the process.
BOOL WINAPI on_console_event(DWORD event) {
  if (event == CTRL_C_EVENT) return TRUE;  // a key in the screen, never an event
  give_back();
  return FALSE;
}

std::string system_reason(DWORD error) {
  std::array<char, 256> buf{};
  const DWORD n =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     buf.data(), static_cast<DWORD>(buf.size()), nullptr);
  std::string reason(buf.data(), n);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

// A character typed, in the screen's UTF-8; nothing for half a surrogate pair.
std::string utf8_of(wchar_t c) {
  std::array<char, 8> buf{};
  const int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, buf.data(), static_cast<int>(buf.size()),
                                    nullptr, nullptr);
  return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

key_kind kind_of_virtual_key(WORD vk) {
  switch (vk) {
    case VK_LEFT:
      return key_kind::left;
    case VK_RIGHT:
      return key_kind::right;
    case VK_UP:
      return key_kind::up;
    case VK_DOWN:
      return key_kind::down;
    case VK_PRIOR:
      return key_kind::page_up;
    case VK_NEXT:
      return key_kind::page_down;
    case VK_HOME:
      return key_kind::home;
    case VK_END:
      return key_kind::end;
    case VK_RETURN:
      return key_kind::enter;
    case VK_BACK:
      return key_kind::backspace;
    case VK_ESCAPE:
      return key_kind::escape;
    default:
      return key_kind::unknown;
  }
}

// Alt held without Ctrl (Ctrl and Alt together are AltGr, which types).
bool alt_alone(DWORD state) {
  return (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0 &&
         (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) == 0;
}

// The key of a key-down record; unknown for one that names none here, as
// for a character typed with Alt, which the terminal's ESC and key is too.
key key_of(const KEY_EVENT_RECORD& record) {
  key out;
  out.kind = kind_of_virtual_key(record.wVirtualKeyCode);
  if (out.kind != key_kind::unknown || alt_alone(record.dwControlKeyState)) return out;
  const wchar_t c = record.uChar.UnicodeChar;
  if (c == 3) {
    out.kind = key_kind::interrupt;
  } else if (c == 0x1A) {
    out.kind = key_kind::suspend;
  } else if (c >= 0x20 && c != 0x7F && (c < 0xD800 || c > 0xDFFF)) {
    out.kind = key_kind::character;
    out.text = utf8_of(c);
  }
  return out;
}

}  // namespace

terminal::terminal(encoding enc) : enc_(enc) {
  input = GetStdHandle(STD_INPUT_HANDLE);
  output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (GetConsoleMode(input, &saved_input_mode) == 0 ||
      GetConsoleMode(output, &saved_output_mode) == 0) {
    fault_ = terminal_fault::not_a_terminal;
    return;
  }
  if (SetConsoleMode(output, saved_output_mode | ENABLE_PROCESSED_OUTPUT |
                                 ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) {
    fault_ = terminal_fault::no_sequences;
    return;
  }
  // Keys one by one, unechoed; Ctrl-C as a key; resizes as records.
  SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  SetConsoleCtrlHandler(on_console_event, TRUE);
  taken = 1;
  write_handle(enter_sequence);
}

terminal::~terminal() {
  if (fault_ != terminal_fault::none) return;
  give_back();
  SetConsoleCtrlHandler(on_console_event, FALSE);
}

screen_size terminal::size() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output, &info) == 0) return {80, 24};
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

key terminal::read_key(std::int32_t timeout_ms) {
  (void)enc_;  // typed characters come as UTF-16, whatever the code page
  for (;;) {
    const DWORD waited = WaitForSingleObject(input, static_cast<DWORD>(timeout_ms));
    if (waited == WAIT_TIMEOUT) return {key_kind::timeout, {}};
    if (waited != WAIT_OBJECT_0) throw io_failed{text::read_error, system_reason(GetLastError())};
    INPUT_RECORD record{};
    DWORD count = 0;
    if (ReadConsoleInputW(input, &record, 1, &count) == 0)
      throw io_failed{text::read_error, system_reason(GetLastError())};
    if (count == 0) continue;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) return {key_kind::resize, {}};
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) continue;
    key k = key_of(record.Event.KeyEvent);
    if (k.kind != key_kind::unknown) return k;
  }
}

void terminal::write(std::string_view bytes) {
  if (!write_handle(bytes)) throw io_failed{text::write_error, system_reason(GetLastError())};
}

void terminal::suspend() {}  // no job control: Ctrl-Z only redraws

void terminal::interrupt() { give_back(); }

}  // namespace zhcal::console
