#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/directory.h"
#include "texts/lister_texts.h"

// What one run of the lister gives: the bytes for standard output and standard error, and the
// exit status. The table and every message are code page 437 texts; the exports are written
// as they are (the two-line names in code page 437, the OMM names in UTF-8).
struct ListerOutput {
  int status = 0;
  std::string out;
  std::string err;
  bool out_is_text = false;  // code page 437, to be shown as the terminal wants it
  int error_status = 1;      // for a failure to write the output

  // When set, a long listing or export is handed on in pieces as it is made, each taken out
  // of `out`: it never lies whole in memory, whose every new page costs.
  std::function<void(std::string_view piece, bool is_text)> hand_on;
  static constexpr std::size_t PIECE_SIZE = 32 * 1024;
  // Room for `size` bytes of output, or for a piece and what follows it.
  void reserve_out(std::size_t size) {
    out.reserve(hand_on ? std::min(size, 2 * PIECE_SIZE) : size);
  }
  // Between two records: a piece handed on once it is long enough.
  void hand_on_long_out() {
    if (!hand_on || out.size() < PIECE_SIZE) return;
    hand_on(out, out_is_text);
    out.clear();
  }
};

// `hand_on`, when given, takes the output's pieces (the rest stays in `out`).
ListerOutput run_lister(const std::vector<std::string>& args, const ListerTexts& texts,
                        Directory& directory, Clock& clock,
                        std::function<void(std::string_view, bool)> hand_on = {});
