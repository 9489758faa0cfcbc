// zhcal's entry: the command line chooses the dialogue, one view, the help or
// the version; the exit status tells scripts how it went.
#pragma once

#include "menu/menu.hpp"
#include "options/arguments.hpp"
#include "platform/data_file.hpp"
#include "text/io.hpp"

namespace zhcal::cli {

// Exit statuses: 0 done; 1 a month or day that does not exist, or a failed
// read or write, or a faulty holidays file; 2 a usage error or a faulty
// settings file. For -w: 0 a working day, 1 a day off, 2 every failure. With
// --strict, 3 for -w and the counts where the answer is provisional.
constexpr int status_ok = 0;
constexpr int status_failed = 1;
constexpr int status_usage = 2;
constexpr int status_provisional = 3;  // --strict: the answer rests on a year without a notice

// Runs what the arguments ask for; every output is flushed, and a failure
// reported, before it returns the exit status.
int run(const console::arguments& args, console::io& io, menu::clock_fn now);

// Reads the settings file (console::read_user_settings in the real program).
using settings_fn = console::data_file (*)();

// What the real main does, for main and the fuzzer alike: the arguments, then
// the settings file, unless `settings` is null or the arguments say
// --no-config or ask for no view (--help, --version, a usage error). A fault
// of the file is reported, with status 2, before anything is written.
int main(int argc, char** argv, console::io& io, menu::clock_fn now,
         settings_fn settings = nullptr);

}  // namespace zhcal::cli
