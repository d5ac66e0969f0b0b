#include "updater/text_input.h"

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
