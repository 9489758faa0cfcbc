#include "cli/cli.hpp"
#include "platform/platform.hpp"

namespace {

// The process's streams and the io over them, in static storage: on the
// stack the io's blocks would put every call below main on stack pages of
// their own. The members are destroyed in reverse order at exit, so that the
// io flushes into a live stdout.
struct standard_streams {
  explicit standard_streams(zhcal::console::encoding enc) : io(in, out, err, enc) {}
  zhcal::console::stdin_source in;
  zhcal::console::stdout_sink out;
  zhcal::console::stderr_sink err;
  zhcal::console::io io;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace zhcal;
  static standard_streams streams(console::console_encoding());
  return cli::main(argc, argv, streams.io, calendar::system_seconds, console::read_user_settings);
}
