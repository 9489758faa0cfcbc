// In-memory input and output, for running the dialogue inside a test or a fuzzer.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "text/io.hpp"

namespace zhcal::console {

class memory_source final : public byte_source {
 public:
  explicit memory_source(std::string_view bytes) : rest_(bytes) {}
  std::size_t read(std::span<char> into) override {
    const std::size_t n = std::min(into.size(), rest_.size());
    std::copy_n(rest_.data(), n, into.data());
    rest_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view rest_;
};

class string_sink final : public byte_sink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  [[nodiscard]] const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace zhcal::console
