#pragma once

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/directory.h"

// A real directory whose writes fail once `fail_after_bytes` bytes have been written in all
// (counted over every file it creates), or whose renames (after the first
// `renames_before_failure`) or links fail, with `error`.
class FailingDirectory : public Directory {
 public:
  using Directory::Directory;

  std::size_t fail_after_bytes = static_cast<std::size_t>(-1);
  bool fail_close = false;
  bool fail_rename = false;
  bool fail_link = false;
  int renames_before_failure = 0;
  int error = ENOSPC;

  Opened<OutputFile> create(std::string_view name) override;
  int rename(std::string_view from, std::string_view to) override {
    if (fail_rename && renames_done >= renames_before_failure) return error;
    ++renames_done;
    return Directory::rename(from, to);
  }
  // A swap of names counts as a rename.
  int exchange(std::string_view from, std::string_view to) override {
    if (fail_rename && renames_done >= renames_before_failure) return error;
    const int failure = Directory::exchange(from, to);
    if (failure == 0) ++renames_done;
    return failure;
  }
  int link(std::string_view from, std::string_view to) override {
    return fail_link ? error : Directory::link(from, to);
  }

  std::size_t written = 0;
  int renames_done = 0;
};
