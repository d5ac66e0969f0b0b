#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `prefix` then `number` in decimal ("U12"), with at least `width` digits ("07"). Appended
// rather than "U" + std::to_string(n): in that, GCC 12 at -O3 warns of an overlap there is not.
inline std::string numbered(std::string_view prefix, long long number, std::size_t width = 0) {
  const std::string digits = std::to_string(number);
  std::string out(prefix);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
  return out;
}
