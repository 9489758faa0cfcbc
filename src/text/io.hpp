// The stream every room writes into and the dialogue reads from: buffered
// byte input and output, the texts in the console's encoding, and the screen
// clear, over a source and sinks that the platform (or a test) fills in. No
// system call here: the pure rooms include this, never src/platform/.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "text/codec.hpp"
#include "text/color.hpp"
#include "text/format.hpp"
#include "texts/texts.hpp"

namespace zhcal::console {

// Thrown by every read once standard input has ended; the menu loop ends the
// run on it, so no read ever has to report it.
struct input_ended {};

// Thrown by a source or a sink that the system refuses: `what` is
// text::read_error or text::write_error, `reason` the system's own words.
// The run ends on it with status 1 (cli::main reports it).
struct io_failed {
  text what;
  std::string reason;
};

class byte_source {
 public:
  virtual ~byte_source() = default;
  // Fills a prefix of `into`, waiting if need be; 0 means the input has ended.
  // Throws io_failed when reading fails otherwise.
  virtual std::size_t read(std::span<char> into) = 0;
};

// A text in the given encoding from the program's own storage, where the
// platform has it ready; empty where encode has to convert it.
std::string_view ready_text(text t, encoding enc);

// The most kept texts an io holds before it flushes, and so the most pieces
// (the block's bytes around and between them) that one flush hands over.
constexpr std::size_t max_kept = 128;
constexpr std::size_t max_pieces = 2 * max_kept + 1;

// What is left of `pieces` once their first `written` bytes are out: those
// written whole are dropped, the one written in part is cut.
std::span<std::string_view> drop_written(std::span<std::string_view> pieces, std::size_t written);

class byte_sink {
 public:
  virtual ~byte_sink() = default;
  // Writes all of `bytes` or throws io_failed.
  virtual void write(std::string_view bytes) = 0;
  // The pieces one after the other; a sink that can take them in one call does.
  virtual void write_pieces(std::span<std::string_view> pieces) {
    for (const std::string_view piece : pieces) write(piece);
  }
  // Whether clear_screen does anything; known once, so a pause costs no flush
  // when output is not a console.
  [[nodiscard]] virtual bool can_clear() const { return false; }
  virtual void clear_screen() {}
  // Whether today's mark is written here: a sink that is no terminal takes
  // it only when it is asked for always.
  [[nodiscard]] virtual bool takes_marks(color_when when) const {
    return when == color_when::always;
  }
  // From now on the bytes go out as they are: where the system would write
  // each LF as CR LF (Windows' text mode), it no longer does.
  virtual void write_as_is() {}
  // The encoding of a console of the sink's own, where it may differ from
  // the one the io writes in (standard error on Windows); asked only when a
  // message is written.
  [[nodiscard]] virtual std::optional<encoding> own_encoding() const { return std::nullopt; }
};

class io {
 public:
  // `err` takes the messages of report(); without it they are dropped (for
  // runs in process that have no standard error, such as benchmarks).
  io(byte_source& in, byte_sink& out, encoding enc);
  io(byte_source& in, byte_sink& out, byte_sink& err, encoding enc);
  io(const io&) = delete;
  io& operator=(const io&) = delete;
  ~io();

  // Inline, as a scripted session makes millions of these calls.
  void write(std::string_view bytes) {
    if (bytes.size() <= out_buf_.size() - out_len_) {
      std::copy_n(bytes.data(), bytes.size(), out_buf_.data() + out_len_);
      out_len_ += bytes.size();
    } else {
      write_long(bytes);
    }
  }
  void write(char c) {
    if (out_len_ == out_buf_.size()) flush();
    out_buf_[out_len_++] = c;
  }
  // Bytes that stay as they are, where they are, as long as the io does (a
  // view's cached text): handed over from there with the block, not copied.
  void write_kept(std::string_view bytes);
  void write(text t);
  // The text with its arguments, as many as its template's placeholders.
  template <std::size_t N>
  void write(checked_text<N> t, const arg (&args)[N]) {
    write_formatted(t.id, args);
  }
  void write(runtime_text t, std::initializer_list<arg> args) {
    write_formatted(checked_at_run_time(t.id, args.size()), {args.begin(), args.size()});
  }
  void write_line(text t);
  // Today's mark in a grid, reverse video on and off as cal writes it; only
  // where takes_marks says so.
  void mark_on() { write("\x1b[7m"); }
  void mark_off() { write("\x1b[27m"); }
  void write_number(std::int64_t n);
  // Text that did not come from src/texts/ (a name from the user's data), in
  // UTF-8: converted to the console's encoding, a character it cannot show
  // (or a byte that is not UTF-8) written as '?'.
  void write_user_text(std::string_view utf8);

  // One byte, line ends included.
  char read_char();
  // A signed decimal after optional white space, as scanf's "%d" reads it;
  // nullopt when no digit starts there or the value does not fit. Either way
  // the first byte that is not part of the number stays unread.
  std::optional<std::int32_t> read_int32();
  // Drops the input up to and including the next line feed.
  void discard_line();

  void clear_screen();
  [[nodiscard]] bool takes_marks(color_when when) const { return out_.takes_marks(when); }
  // Hands the buffered output over; the sink's io_failed passes through.
  void flush();
  // Output that has its own line ends (CR LF in an iCalendar file) from now on.
  void write_as_is() {
    flush();
    out_.write_as_is();
  }

  // One line "zhcal: " + the text with its arguments + `detail`, written to
  // the error sink at once, unbuffered and apart from the output, in the
  // error sink's own encoding where it has one.
  void report(format_text<0> t, std::string_view detail = {}) { report_line({}, t.id, {}, detail); }
  template <std::size_t N>
  void report(checked_text<N> t, const arg (&args)[N], std::string_view detail = {}) {
    report_line({}, t.id, args, detail);
  }
  void report(runtime_text t, std::initializer_list<arg> args = {}, std::string_view detail = {}) {
    report_line({}, checked_at_run_time(t.id, args.size()), {args.begin(), args.size()}, detail);
  }
  // One line "zhcal: " + `place` (UTF-8, its controls escaped and then as
  // user_text converts it) + ": " +
  // the text with its arguments + `detail`, written as report() writes: a
  // file, or a line of one ("PATH:LINE"), and what is wrong there. The text
  // comes from a table of faults: its placeholders are checked at run time.
  void report_at(std::string_view place, text t, std::string_view detail = {},
                 std::initializer_list<arg> args = {});
  // report(t, args) with `detail` in `detail_enc` (an argument as typed),
  // recoded to the line's encoding; `t` checked at run time, as report_at's.
  void report_typed(text t, std::string_view detail, encoding detail_enc,
                    std::initializer_list<arg> args = {});
  // One line "zhcal: " + `message` (UTF-8, made of the texts), as report() writes.
  void report_utf8(std::string_view message);
  [[nodiscard]] encoding enc() const { return enc_; }
  // The encoding of report()'s lines: the error sink's own, else the console's.
  [[nodiscard]] encoding report_encoding() const;
  // A text in the console's encoding, as write(text) writes it.
  [[nodiscard]] std::string_view text_of(text t) const {
    const std::string_view ready = ready_text(t, enc_);
    return ready.empty() ? encode_text(t) : ready;  // no text is empty
  }
  // The bytes write(t, args) would write, for text a view renders once and keeps.
  template <std::size_t N>
  [[nodiscard]] std::string expand(checked_text<N> t, const arg (&args)[N]) const {
    std::string out;
    format(text_of(t.id), args, [&out](std::string_view piece) { out += piece; });
    return out;
  }

 private:
  int peek();  // the next byte, or -1 at the end of input
  void refill();
  void write_long(std::string_view bytes);  // what does not fit the block
  // "zhcal: " + `head` + the text with its arguments + `detail`, on the error sink.
  void report_line(std::string_view head, text t, std::span<const arg> args,
                   std::string_view detail);
  void write_formatted(text t, std::span<const arg> args);
  std::string_view encode_text(text t) const;
  [[nodiscard]] std::string text_in(text t, encoding enc) const;

  // The small members first, then the two blocks: the program's io lives in
  // static storage (main), where a short run then writes the members and its
  // first bytes on one page. Both blocks are left uninitialised: only the
  // bytes that pass count. The kept texts go out with the block in writes of
  // up to a quarter megabyte, as on a file each write costs for itself too
  // (9999 year views took 13 ms so, 17 ms in 64 KiB writes); the block itself
  // stays at 64 KiB, so that the text that passes through it (the lunar
  // views) makes no more pages resident. Input comes in reads of up to
  // 16 KiB (typed or scripted lines; 9999 year views' input is five reads).
  static constexpr std::size_t batch_bytes = std::size_t{1} << 18;
  byte_source& in_;
  byte_sink& out_;
  byte_sink* err_ = nullptr;
  std::size_t out_len_ = 0;
  std::size_t kept_count_ = 0;
  std::size_t kept_bytes_ = 0;
  std::size_t in_pos_ = 0;
  std::size_t in_len_ = 0;
  bool in_ended_ = false;
  // Texts come ready from the program's own storage (ready_text) where the
  // platform has them so, and are encoded when first written elsewhere; those
  // live in encoded_, made only then, so that a start costs nothing for them.
  encoding enc_;
  mutable std::unique_ptr<std::array<std::string, text_count>> encoded_;
  std::array<char, 1 << 16> out_buf_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
  std::array<char, 1 << 14> in_buf_;   // NOLINT(cppcoreguidelines-pro-type-member-init)
  // Trivial, so that the array is left uninitialised like the blocks (a
  // string_view would be zeroed, and its pages written, at every start).
  struct kept {
    std::size_t at;  // it follows out_buf_[0, at)
    const char* data;
    std::size_t size;
  };
  std::array<kept, max_kept> kept_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
};

// The texts' bytes in the given encoding.
std::string encode(std::string_view utf8, encoding enc);
// An argument's bytes, in argv's encoding (arguments_encoding), as UTF-8;
// nullopt where they are not valid text in it.
std::optional<std::string> argument_to_utf8(std::string_view bytes, encoding enc);

// The bytes of text that did not come from the texts' table (a name from the
// user's data, a path) in the given encoding: a character the encoding cannot
// show, and each byte that does not start a UTF-8 character, becomes '?'.
std::string user_text(std::string_view utf8, encoding enc);
// `utf8` with the bytes of each control character (C0, DEL, C1) written as
// `\xHH`, and the invisible characters (the bidirectional controls, the
// hidden marks, the spaces beyond ASCII's) as `\uHHHH`, for the user's text
// that a message names (a path, a key or value of the settings file): the
// terminal shows an escape sequence there rather than obeying it, and a
// stray space is seen.
std::string escaped_controls(std::string_view utf8);

// The GBK bytes of one UTF-8 character that is not ASCII; empty where GBK
// has none. One per platform.
std::string gbk_character(std::string_view utf8_character);
// The UTF-8 bytes of one GBK character of two bytes; empty where it is none.
// One per platform.
std::string utf8_character(std::string_view gbk_character);

// `bytes` in `from` (an argument as typed) written in `to`: as they are where
// the two are one; else each character converted, and a byte that starts no
// character of `from`, or a character `to` cannot show, written as '?'.
std::string recode(std::string_view bytes, encoding from, encoding to);

}  // namespace zhcal::console
