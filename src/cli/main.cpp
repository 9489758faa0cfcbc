#include "cli/cli.hpp"
#include "platform/platform.hpp"

int main(int argc, char** argv) {
  using namespace zhcal;
  const console::encoding enc = console::console_encoding();
  console::stdin_source in;
  console::stdout_sink out;
  console::stderr_sink err;
  console::io io(in, out, err, enc);
  return cli::main(argc, argv, io, calendar::system_seconds, console::read_user_settings);
}
