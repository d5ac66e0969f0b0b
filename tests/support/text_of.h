/*
 * Puts the given bytes in a temporary file and opens it as a TextInput for a test.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/directory.h"
#include "tests/support/temp_dir.h"
#include "updater/text_input.h"

// A file holding `bytes`, read as a bulletin is read.
class TextOf {
 public:
  explicit TextOf(std::string_view bytes) {
    dir_.write("in.txt", bytes);
    opened_ = directory_.open_read("in.txt");
    input_.emplace(*opened_.file);
  }
  TextInput& in() { return *input_; }
  std::string rest() {
    std::string text;
    for (int c = input_->get(); c >= 0; c = input_->get()) text += static_cast<char>(c);
    return text;
  }

 private:
  // Each member relies on those above it; destruction runs in reverse, so the folder is removed
  // last.
  TempDir dir_;
  Directory directory_{dir_.path()};
  Opened<InputFile> opened_;
  std::optional<TextInput> input_;
};
