#include "text/format.hpp"

namespace zhcal::console {

std::string expand_utf8(text t, std::initializer_list<arg> args) {
  std::string out;
  format(utf8_text(t), args, [&out](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace zhcal::console
