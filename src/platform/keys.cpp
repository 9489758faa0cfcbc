#include "platform/keys.hpp"

namespace zhcal::console {
namespace {

constexpr char esc = '\x1b';

std::size_t take(key& out, key_kind kind, std::size_t length) {
  out.kind = kind;
  out.text.clear();
  return length;
}

// The key a CSI or SS3 sequence's final byte names, with the CSI's first
// parameter for the "~" keys (ESC [ 5 ~ and the like).
key_kind named_by(char final, std::int32_t parameter) {
  switch (final) {
    case 'A':
      return key_kind::up;
    case 'B':
      return key_kind::down;
    case 'C':
      return key_kind::right;
    case 'D':
      return key_kind::left;
    case 'H':
      return key_kind::home;
    case 'F':
      return key_kind::end;
    case '~':
      switch (parameter) {
        case 1:
        case 7:
          return key_kind::home;
        case 4:
        case 8:
          return key_kind::end;
        case 5:
          return key_kind::page_up;
        case 6:
          return key_kind::page_down;
        default:
          return key_kind::unknown;
      }
    default:
      return key_kind::unknown;
  }
}

// ESC [ parameters final: the parameters are digits and ';', the final byte
// 0x40 to 0x7E. One cut short, once nothing more comes, is read as it is and
// names nothing (ESC [ alone is Alt and [).
std::size_t decode_csi(std::string_view bytes, bool more_may_come, key& out) {
  std::int32_t first = 0;
  bool in_first = true;
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (in_first && first < 1000) first = first * 10 + (c - '0');
    } else if (c == ';' || (c >= 0x20 && c <= 0x3F)) {
      in_first = false;
    } else if (c >= 0x40 && c <= 0x7E) {
      return take(out, named_by(c, first), i + 1);
    } else {
      return take(out, key_kind::unknown, i);  // no sequence goes on so
    }
  }
  return more_may_come ? 0 : take(out, key_kind::unknown, bytes.size());
}

// The introducers of the control strings a terminal reports in: OSC, DCS,
// APC, PM and SOS.
bool starts_string(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

// A control string runs to BEL or ESC \, read whole and naming no key. Any
// other control byte ends it short, itself left unread: a key typed after a
// report cut off still counts.
std::size_t decode_string(std::string_view bytes, bool more_may_come, key& out) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\a') return take(out, key_kind::unknown, i + 1);
    if (c == esc) {
      if (i + 1 < bytes.size())
        return take(out, key_kind::unknown, bytes[i + 1] == '\\' ? i + 2 : i);
      return more_may_come ? 0 : take(out, key_kind::unknown, i + 1);
    }
    if (c < 0x20) return take(out, key_kind::unknown, i);
  }
  return more_may_come ? 0 : take(out, key_kind::unknown, bytes.size());
}

// ESC and a key: Alt and that key (its whole character), which names nothing
// here. Two Escapes are two: the first alone, the second perhaps a sequence.
std::size_t decode_alt(std::string_view bytes, encoding enc, bool more_may_come, key& out) {
  if (bytes[1] == esc) return take(out, key_kind::escape, 1);
  const std::size_t used = decode_key(bytes.substr(1), enc, more_may_come, out);
  return used == 0 ? 0 : take(out, key_kind::unknown, used + 1);
}

std::size_t decode_escape(std::string_view bytes, encoding enc, bool more_may_come, key& out) {
  if (bytes.size() == 1) return more_may_come ? 0 : take(out, key_kind::escape, 1);
  if (bytes[1] == '[') return decode_csi(bytes, more_may_come, out);
  if (bytes[1] == 'O') {  // SS3: the arrows in the keypad's application mode
    if (bytes.size() == 2) return more_may_come ? 0 : take(out, key_kind::unknown, 2);
    return take(out, named_by(bytes[2], 0), 3);
  }
  if (starts_string(bytes[1])) return decode_string(bytes, more_may_come, out);
  return decode_alt(bytes, enc, more_may_come, out);
}

std::size_t decode_control(char c, key& out) {
  switch (c) {
    case '\x03':
      return take(out, key_kind::interrupt, 1);
    case '\x1a':
      return take(out, key_kind::suspend, 1);
    case '\r':
    case '\n':
      return take(out, key_kind::enter, 1);
    case '\x7f':
    case '\b':
      return take(out, key_kind::backspace, 1);
    default:
      return take(out, key_kind::unknown, 1);
  }
}

}  // namespace

std::size_t decode_key(std::string_view bytes, encoding enc, bool more_may_come, key& out) {
  if (bytes.empty()) return 0;
  const char c = bytes[0];
  if (c == esc) return decode_escape(bytes, enc, more_may_come, out);
  if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return decode_control(c, out);
  // A byte that starts no character is a key of its own that names none
  // (a C1 control too); one cut short waits for the rest while it may come.
  const character typed = next_character(bytes, enc);
  if (typed.bad && typed.cut && more_may_come) return 0;
  if (typed.bad || is_control(typed.code_point))
    return take(out, key_kind::unknown, typed.bytes.size());
  out.kind = key_kind::character;
  out.text.assign(typed.bytes);
  return typed.bytes.size();
}

}  // namespace zhcal::console
