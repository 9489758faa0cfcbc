// The terminal of the full-screen mode: taken over (alternate screen, no
// cursor, raw keys) for as long as a terminal object lives, and given back
// on every way out, signals included. Nothing here is touched before -i.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keys.hpp"
#include "text/io.hpp"

namespace zhcal::console {

struct screen_size {
  std::int32_t columns;
  std::int32_t rows;
};

// Why the terminal cannot be taken over.
enum class terminal_fault : std::uint8_t {
  none,
  not_a_terminal,  // standard input or output is not one
  no_sequences,    // a Windows console without virtual-terminal mode
  dumb             // TERM=dumb: no cursor to move, so no screen to draw
};

class terminal {
 public:
  // Takes the terminal over; check fault() before anything else.
  explicit terminal(encoding enc);
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;
  // Gives the terminal back as it was found.
  ~terminal();

  [[nodiscard]] terminal_fault fault() const { return fault_; }
  [[nodiscard]] screen_size size() const;
  // The next key, waiting at most `timeout_ms` (then key_kind::timeout);
  // resize when the screen must be drawn anew; ended when input has ended.
  // Throws io_failed when reading fails.
  key read_key(std::int32_t timeout_ms);
  // All of `bytes` in one write; throws io_failed.
  void write(std::string_view bytes);
  // Ctrl-Z: gives the terminal back and stops, as the shell expects; taken
  // over again once continued (read_key then says resize).
  void suspend();
  // Ctrl-C: gives the terminal back and ends the process by SIGINT, so that
  // the shell sees an interrupted program. Where there is no such signal, it
  // returns after giving the terminal back.
  void interrupt();

 private:
  encoding enc_;
  terminal_fault fault_ = terminal_fault::none;
  std::string pending_;  // bytes read and not yet decoded
};

}  // namespace zhcal::console
