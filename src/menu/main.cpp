/*
 * Runs the menu dialogue on standard input and output in the console's encoding.
 */
#include "console/platform.hpp"
#include "menu/menu.hpp"

int main() {
  using namespace zhcal;
  const console::encoding enc = console::console_encoding();
  console::stdin_source in;
  console::stdout_sink out;
  console::io io(in, out, enc);
  return menu::run(io);
}
