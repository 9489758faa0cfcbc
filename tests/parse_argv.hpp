// The command-line parser on a list of arguments, as the tests write them.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "options/arguments.hpp"

namespace zhcal::testing_argv {

inline console::arguments parse(std::initializer_list<const char*> args,
                                console::encoding enc = console::encoding::utf8) {
  std::vector<std::string> owned{"zhcal"};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  return console::parse_arguments(static_cast<int>(owned.size()), argv.data(), enc);
}

}  // namespace zhcal::testing_argv
