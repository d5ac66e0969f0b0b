#include "platform/console.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/ascii.h"

namespace {

bool is_control(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// Sixteen bytes at a time through the compiler's vectors (SSE2, NEON or plain words, as the
// target has them): names and element lines are a few such blocks, nearly always clean.
__extension__ typedef unsigned char Bytes16 __attribute__((vector_size(16)));

// Copies a block and marks its control characters in `found`.
void copy_block(char* to, const char* from, Bytes16& found) {
  Bytes16 bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  std::memcpy(to, &bytes, sizeof bytes);
  found |= reinterpret_cast<Bytes16>((bytes < 32) | (bytes == 127));
}

// The same for eight bytes: nonzero when a byte is below 32 or is 127 (the borrows of the
// subtractions may mark more bytes, but only past a true one).
std::uint64_t copy_word(char* to, const char* from) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, from, sizeof bytes);
  std::memcpy(to, &bytes, sizeof bytes);
  return bytes_below(bytes, 32) | bytes_equal(bytes, 127);
}

// Copies the text to `out` (which may be the text itself); true when it holds a control
// character. A last block that overlaps the one before is copied twice, the same both times.
bool copy_finding_controls(char* out, const char* from, std::size_t size) {
  if (size >= sizeof(Bytes16)) {
    Bytes16 found{};
    for (std::size_t at = 0; at + sizeof(Bytes16) < size; at += sizeof(Bytes16))
      copy_block(out + at, from + at, found);
    copy_block(out + size - sizeof(Bytes16), from + size - sizeof(Bytes16), found);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    return (halves[0] | halves[1]) != 0;
  }
  if (size >= sizeof(std::uint64_t))
    return (copy_word(out, from) | copy_word(out + size - 8, from + size - 8)) != 0;
  bool found = false;
  for (std::size_t at = 0; at < size; ++at) {
    out[at] = from[at];
    found |= is_control(from[at]);
  }
  return found;
}

}  // namespace

char* put_shown_from_input(char* out, std::string_view text) {
  if (copy_finding_controls(out, text.data(), text.size()))
    std::replace_if(out, out + text.size(), is_control, '?');
  return out + text.size();
}

void append_shown_from_input(std::string& out, std::string_view text) {
  const std::size_t first = out.size();
  out.append(text);
  put_shown_from_input(out.data() + first, std::string_view(out).substr(first));
}

std::string shown_from_input(std::string_view text) {
  std::string out;
  append_shown_from_input(out, text);
  return out;
}
