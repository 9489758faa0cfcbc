// zhcal's entry: the command line chooses the dialogue, one view, the help or
// the version; the exit status tells scripts how it went.
#pragma once

#include "console/arguments.hpp"
#include "console/io.hpp"
#include "menu/menu.hpp"

namespace zhcal::cli {

// Exit statuses: 0 done; 1 a month or day that does not exist, or a failed
// read or write, or a faulty holidays file; 2 a usage error. For -w: 0 a
// working day, 1 a day off, 2 every failure.
constexpr int status_ok = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;

// Runs what the arguments ask for; every output is flushed, and a failure
// reported, before it returns the exit status.
int run(const console::arguments& args, console::io& io, menu::clock_fn now);

// What the real main does, for main and the fuzzer alike.
int main(int argc, char** argv, console::io& io, menu::clock_fn now);

}  // namespace zhcal::cli
