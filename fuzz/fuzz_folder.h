#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

// The scratch folder of a fuzz harness: one per process, emptied before each input. A
// fuzzer runs millions of inputs, and a fresh folder for each would cost more than the run.
class FuzzFolder {
 public:
  // The process's folder; libFuzzer's entry point has no state argument to carry it.
  static FuzzFolder& instance();

  const std::filesystem::path& path() const { return dir_.path(); }
  void clear() const;  // removes everything in it
  void write(std::string_view name, std::string_view bytes) const { dir_.write(name, bytes); }
  std::optional<std::string> read(std::string_view name) const { return dir_.read(name); }
  bool exists(std::string_view name) const { return dir_.exists(name); }
  int entry_count() const;

 private:
  FuzzFolder() = default;
  TempDir dir_;
};

// A broken promise of the code under test: prints it and aborts, which the fuzzer and the
// replay both report as a crash with this input.
[[noreturn]] void fuzz_failure(const char* what);
#define FUZZ_CHECK(condition)                   \
  do {                                          \
    if (!(condition)) fuzz_failure(#condition); \
  } while (false)
