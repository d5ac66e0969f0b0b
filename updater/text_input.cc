/*
 * Passes characters through a small ring: peek fills it, take_held empties it from the front, and
 * get_line copies straight from the file's buffer only while the ring is empty, which keeps the
 * order.
 */
#include "updater/text_input.h"

#include <algorithm>
#include <cstring>

int TextInput::peek(std::size_t ahead) {
  if (ahead >= LOOKAHEAD) ahead = LOOKAHEAD - 1;
  while (held_count_ <= ahead) {
    const int c = next_from_file();
    if (c < 0) {
      end_reached_ = true;
      return -1;
    }
    held_[(first_held_ + held_count_) % LOOKAHEAD] = c;
    ++held_count_;
  }
  return held_[(first_held_ + ahead) % LOOKAHEAD];
}

int TextInput::take_held() {
  const int c = held_[first_held_];
  first_held_ = (first_held_ + 1) % LOOKAHEAD;
  --held_count_;
  return c;
}

std::size_t TextInput::get_line(char* out, std::size_t max) {
  std::size_t length = 0;
  while (length < max) {
    if (held_count_ == 0 && !file_ended_) {
      // Bytes before the next line end, CR or Ctrl-Z are characters as they stand.
      const std::span<const unsigned char> ahead = file_.buffered();
      std::size_t run = std::min(ahead.size(), max - length);
      // Each find shortens the run for the next search: in "ab\rc\n" the LF cuts it to 4, then the
      // CR to 2.
      for (const int stop : {int{'\n'}, int{'\r'}, CTRL_Z}) {
        if (const void* found = run > 0 ? std::memchr(ahead.data(), stop, run) : nullptr)
          run = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - ahead.data());
      }
      std::copy_n(ahead.data(), run, out + length);
      file_.skip(run);
      length += run;
      if (length == max) break;
    }
    // Takes the byte the run stopped at, or the next one when the buffer was empty.
    const int c = get();
    if (c < 0) break;
    out[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  return length;
}
