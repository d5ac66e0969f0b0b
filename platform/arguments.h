#pragma once

#include <string>
#include <vector>

// The arguments after the program name, as the shell passed them: a quoted argument is
// never split again.
inline std::vector<std::string> arguments(int argc, char** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) out.emplace_back(argv[i]);
  return out;
}
