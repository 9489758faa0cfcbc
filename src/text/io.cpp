/*
 * Moves bytes between a source and the sinks through one input block and one output block,
 * encoding the fixed texts on the way. Output waits in its block, with long texts held only by
 * pointer, until flush sends everything in order. refill flushes before it reads, so a prompt is
 * out before the program waits for its answer. Error lines skip the block and go straight to their
 * own sink, in that sink's encoding.
 */
#include "text/io.hpp"

#include <charconv>
#include <cstring>
#include <limits>

namespace zhcal::console {
namespace {

// Both tests take an int because peek gives -1 at the end of input, which neither accepts, so
// loops over them stop there.
constexpr bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

constexpr std::string_view program_prefix = "zhcal: ";

}  // namespace

io::io(byte_source& in, byte_sink& out, encoding enc) : in_(in), out_(out), enc_(enc) {}

// Each text is encoded when first asked for and then kept, so the view returned stays good as long
// as this object. The table itself is made only at the first call.
std::string_view io::encode_text(text t) const {
  if (!encoded_) encoded_ = std::make_unique<std::array<std::string, text_count>>();
  std::string& bytes = (*encoded_)[static_cast<std::size_t>(t)];
  if (bytes.empty()) bytes = encode(utf8_text(t), enc_);
  return bytes;
}

io::io(byte_source& in, byte_sink& out, byte_sink& err, encoding enc) : io(in, out, enc) {
  err_ = &err;
}

io::~io() {
  // cli::main flushes, and reports a failure, before this runs; a failure
  // here would have no one left to tell.
  try {
    flush();
  } catch (const io_failed&) {  // NOLINT(bugprone-empty-catch)
  }
}

void io::write_long(std::string_view bytes) {
  // What was written earlier must go out first, and the block is then empty for a text that fits
  // it.
  flush();
  if (bytes.size() < out_buf_.size())
    write(bytes);
  else
    out_.write(bytes);  // a block or more: no use copying it first
}

void io::write(text t) { write(text_of(t)); }

void io::write_formatted(text t, std::span<const arg> args) {
  format(text_of(t), args, [this](std::string_view piece) { write(piece); });
}

encoding io::report_encoding() const {
  // The error sink may have an encoding other than the output's. Where it names none, the output's
  // is used.
  return err_ == nullptr ? enc_ : err_->own_encoding().value_or(enc_);
}

std::string io::text_in(text t, encoding enc) const {
  return enc == enc_ ? std::string(text_of(t)) : encode(utf8_text(t), enc);
}

void io::report_at(std::string_view place, text t, std::string_view detail,
                   std::initializer_list<arg> args) {
  // Escaping comes first because it reads UTF-8. The escapes it adds are ASCII and pass through
  // the conversion unchanged.
  report_line(user_text(escaped_controls(place), report_encoding()) + ": ",
              checked_at_run_time(t, args.size()), {args.begin(), args.size()}, detail);
}

// `head` and `detail` are added as they come, so they must already be in the report encoding. The
// line is put together first and goes out in one write.
void io::report_line(std::string_view head, text t, std::span<const arg> args,
                     std::string_view detail) {
  if (err_ == nullptr) return;
  std::string line(program_prefix);
  line += head;
  format(text_in(t, report_encoding()), args, [&line](std::string_view piece) { line += piece; });
  line += detail;
  line += '\n';
  err_->write(line);
}

void io::report_typed(text t, std::string_view detail, encoding detail_enc,
                      std::initializer_list<arg> args) {
  report(runtime_text{t}, args, recode(detail, detail_enc, report_encoding()));
}

void io::report_utf8(std::string_view message) {
  if (err_ == nullptr) return;
  std::string line(program_prefix);
  line += user_text(message, report_encoding());
  line += '\n';
  err_->write(line);
}

void io::write_user_text(std::string_view utf8) { write(user_text(utf8, enc_)); }

std::string user_text(std::string_view utf8, encoding enc) {
  std::string out;
  out.reserve(utf8.size());
  if (enc == encoding::utf8) {  // the runs between bad bytes copied whole
    // `run` is where the bytes not yet copied begin, `at` where the present character does. For a,
    // 0xFF, b the bad byte is met at 1: "a" and '?' go out, `run` becomes 2, and the last append
    // adds "b".
    std::size_t run = 0;
    std::size_t at = 0;
    for (const character& c : characters(utf8, encoding::utf8)) {
      if (c.bad) {
        out.append(utf8.substr(run, at - run)).push_back('?');
        run = at + 1;
      }
      at += c.bytes.size();
    }
    out.append(utf8.substr(run));
    return out;
  }
  for (const character& c : characters(utf8, encoding::utf8)) {
    if (c.bad) {
      out += '?';
    } else if (c.code_point < 0x80) {
      out += c.bytes;
    } else {
      const std::string gbk = gbk_character(c.bytes);
      out += gbk.empty() ? std::string_view("?") : std::string_view(gbk);
    }
  }
  return out;
}

std::string escaped_controls(std::string_view utf8) {
  constexpr std::string_view hex = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  // A byte that starts no character passes alone: user_text makes it '?'.
  for (const character& c : characters(utf8, encoding::utf8)) {
    const char32_t u = c.code_point;
    if (!c.bad && !is_control(u) &&
        (is_bidirectional_control(u) || is_hidden_mark(u) || is_unicode_space(u))) {
      out += "\\u";  // seen, where it would show nothing or reorder the line
      // Four digits are enough, since the highest code point these tests accept is U+FEFF.
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 0xF];
      continue;
    }
    if (c.bad || !is_control(u)) {
      out += c.bytes;
      continue;
    }
    for (const char byte : c.bytes) {
      const auto b = static_cast<unsigned char>(byte);
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  }
  return out;
}

void io::write_line(text t) {
  write(t);
  write('\n');
}

void io::write_number(std::int64_t n) {
  digits buf{};
  write(decimal(n, buf));
}

// Gives what is left to send after a partial write, shortening the caller's own pieces. With
// pieces of 5 and 7 bytes and 8 written, the first is dropped and the second loses 3, leaving 4. A
// piece written exactly to its end is dropped too.
std::span<std::string_view> drop_written(std::span<std::string_view> pieces, std::size_t written) {
  for (; !pieces.empty() && written >= pieces.front().size(); pieces = pieces.subspan(1))
    written -= pieces.front().size();
  if (!pieces.empty()) pieces.front().remove_prefix(written);
  return pieces;
}

// From 1024 bytes on only the pointer is kept, so the caller's bytes must stay in place and
// unchanged until the next flush.
void io::write_kept(std::string_view bytes) {
  // A short text costs less copied than as a piece of its own.
  if (bytes.size() < 1024) return write(bytes);
  // Flushing must come before the entry is made, because it sets `out_len_` back to 0 and the
  // entry records that position.
  if (kept_count_ == kept_.size() || out_len_ + kept_bytes_ + bytes.size() > batch_bytes) flush();
  kept_[kept_count_++] = {out_len_, bytes.data(), bytes.size()};
  kept_bytes_ += bytes.size();
}

void io::flush() {
  if (kept_count_ == 0) {
    if (out_len_ == 0) return;
    const std::size_t len = out_len_;
    // Reset before the write here and below: if the sink throws, the flush in the destructor does
    // not send the same bytes again.
    out_len_ = 0;
    out_.write(std::string_view(out_buf_.data(), len));
    return;
  }
  // The block's bytes, cut where the kept pieces go between them.
  std::array<std::string_view, max_pieces> pieces;
  std::size_t count = 0;
  std::size_t from = 0;
  const std::string_view block(out_buf_.data(), out_len_);
  for (std::size_t i = 0; i < kept_count_; ++i) {
    // With 10 bytes in the block and two texts kept at 4, the order is bytes 0 to 3, both texts,
    // then bytes 4 to 9. No empty piece is made between the two. The array needs room for two
    // pieces per kept text and one for the tail.
    if (kept_[i].at > from) pieces[count++] = block.substr(from, kept_[i].at - from);
    pieces[count++] = std::string_view(kept_[i].data, kept_[i].size);
    from = kept_[i].at;
  }
  if (out_len_ > from) pieces[count++] = block.substr(from);
  out_len_ = 0;
  kept_count_ = 0;
  kept_bytes_ = 0;
  out_.write_pieces(std::span(pieces.data(), count));
}

void io::clear_screen() {
  if (!out_.can_clear()) return;
  // Earlier output has to reach the screen before it is cleared, or it would appear afterwards.
  flush();
  out_.clear_screen();
}

void io::refill() {
  if (in_ended_) return;
  flush();  // the read below may wait for the user: every prompt must be visible
  in_pos_ = 0;
  in_len_ = in_.read(in_buf_);
  // A read of no bytes is taken as the end for good: the source is not asked again, and peek keeps
  // giving -1.
  in_ended_ = in_len_ == 0;
}

int io::peek() {
  if (in_pos_ == in_len_) refill();
  // The cast keeps a byte 0xFF apart from the -1 for the end of input.
  return in_pos_ < in_len_ ? static_cast<unsigned char>(in_buf_[in_pos_]) : -1;
}

char io::read_char() {
  const int c = peek();
  if (c < 0) throw input_ended{};
  ++in_pos_;
  return static_cast<char>(c);
}

// Skips white space, line ends included, then takes an optional sign and the digits. A character
// that is no digit gives nullopt and stays unread, though a sign before it is gone. The end of
// input before a digit throws.
std::optional<std::int32_t> io::read_int32() {
  int c = peek();
  for (; is_space(c); c = peek()) ++in_pos_;
  const bool negative = c == '-';
  if (c == '+' || c == '-') {
    ++in_pos_;
    c = peek();
  }
  if (c < 0) throw input_ended{};
  if (!is_digit(c)) return std::nullopt;
  // Every digit is consumed, however many, but the value stops growing once
  // it is out of range; so memory and the arithmetic stay bounded.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t value = 0;
  for (; is_digit(c); c = peek()) {
    if (value <= limit) value = value * 10 + (c - '0');
    ++in_pos_;
  }
  // The limit is 2147483648, one more than the largest value: with a minus it is the smallest
  // 32-bit number and accepted, without one it is refused.
  if (value > limit || (!negative && value == limit)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -value : value);
}

void io::discard_line() {
  while (peek() >= 0) {
    const char* start = in_buf_.data() + in_pos_;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', in_len_ - in_pos_));
    if (lf != nullptr) {
      in_pos_ += static_cast<std::size_t>(lf - start) + 1;
      return;
    }
    // No line end in this block: all of it is used up, so the next peek reads on.
    in_pos_ = in_len_;
  }
}

std::string recode(std::string_view bytes, encoding from, encoding to) {
  if (from == to) return std::string(bytes);
  if (from == encoding::utf8) return user_text(bytes, to);
  std::string out;
  out.reserve(bytes.size() * 2);  // no GBK character takes more than 3 bytes in UTF-8
  const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  while (!bytes.empty()) {
    if (byte(0) < 0x80) {
      out += bytes[0];
      bytes.remove_prefix(1);
      continue;
    }
    const bool pair = bytes.size() >= 2 && byte(0) >= 0x81 && byte(0) <= 0xFE && byte(1) >= 0x40 &&
                      byte(1) <= 0xFE && byte(1) != 0x7F;
    const std::string utf8 = pair ? utf8_character(bytes.substr(0, 2)) : std::string();
    out += utf8.empty() ? std::string_view("?") : std::string_view(utf8);
    // A byte that starts no pair is dropped alone, so 0x81 before "1" gives "?1". A pair without a
    // conversion gives one '?' for both bytes.
    bytes.remove_prefix(pair ? 2 : 1);
  }
  return out;
}

}  // namespace zhcal::console
