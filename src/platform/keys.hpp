// Keys of a terminal, decoded from the bytes it sends: pure, so that the
// full-screen mode's input is tested without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/io.hpp"

namespace zhcal::console {

enum class key_kind : std::uint8_t {
  character,  // a printable character, in `text`
  left,
  right,
  up,
  down,
  page_up,
  page_down,
  home,
  end,
  enter,
  backspace,
  escape,     // Esc alone
  interrupt,  // Ctrl-C
  suspend,    // Ctrl-Z
  unknown,    // a control byte, Alt and a key, a sequence that names no key
              // here, or a report of the terminal's (a control string)
  // Not keys but what else ends a wait for one.
  resize,  // the terminal's size changed, or it must be drawn anew
  timeout,
  ended  // the terminal's input has ended
};

struct key {
  key_kind kind = key_kind::unknown;
  // For character: one character; in UTF-8 from the terminal, in the
  // console's encoding from decode_key.
  std::string text;
};

// Decodes the key at the start of `bytes`, in the console's encoding (the
// character's own bytes are left in `out.text` as they are); the number of
// bytes it takes. 0 when the bytes may be the start of a longer key and
// `more_may_come`: an Escape alone is told from the start of a sequence only
// by the wait for what follows. A sequence, Alt and a key (ESC and the key)
// and a control string (ESC ] or ESC P up to BEL or ESC \) are taken whole,
// however they end, so that no part of one is read as a key of its own.
std::size_t decode_key(std::string_view bytes, encoding enc, bool more_may_come, key& out);

}  // namespace zhcal::console
