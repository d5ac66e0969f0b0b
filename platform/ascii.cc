/*
 * Finds the first byte with its high bit set, skipping eight bytes at a time while none has it,
 * then going singly to the exact place.
 */
#include "platform/ascii.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint64_t eight_bytes(std::string_view text, std::size_t at) {
  std::uint64_t bytes = 0;
  // memcpy allows any alignment; the caller checks that eight bytes remain.
  std::memcpy(&bytes, text.data() + at, sizeof bytes);
  return bytes;
}

}  // namespace

std::size_t first_non_ascii(std::string_view text, std::size_t at) {
  while (at + 8 <= text.size() && (eight_bytes(text, at) & BYTE_HIGH_BITS) == 0) at += 8;
  while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
  return at;
}
