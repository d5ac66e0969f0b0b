#include "statistics/engine/log_reader.h"

#include <algorithm>
#include <cstdint>

#include "statistics/engine/byte_search.h"

namespace {

// A line with leading blanks keeps at most this many characters after each one removed.
constexpr std::size_t KEPT_AFTER_BLANK = 250;

}  // namespace

// Both readings cut every line: the fields are taken by their offsets, each kept within
// the line.
LogLine cut_log_line(std::string_view raw) {
  std::size_t start = 0;
  std::size_t end = raw.size();
  while (start < end && raw[start] == ' ') {
    ++start;
    end = std::min(end, start + KEPT_AFTER_BLANK);
  }
  const char* const text = raw.data() + start;
  const std::size_t length = end - start;
  return cut_log_fields(text, length, find_either(text, length, ' ', ' '));
}
