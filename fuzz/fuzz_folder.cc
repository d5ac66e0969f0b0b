/*
 * Keeps one scratch folder for the whole process, created on first use, and ends the process when
 * a check fails.
 */
#include "fuzz/fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

FuzzFolder& FuzzFolder::instance() {
  static FuzzFolder folder;
  return folder;
}

void FuzzFolder::clear() const {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(path(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
}

int FuzzFolder::entry_count() const {
  std::error_code ignored;
  int count = 0;
  // Stepping with an error code avoids the exception that ++ may throw; only direct entries count.
  for (auto it = std::filesystem::directory_iterator(path(), ignored);
       it != std::filesystem::directory_iterator(); it.increment(ignored))
    ++count;
  return count;
}

void fuzz_failure(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
