#include "updater/text_input.h"

namespace {

constexpr int CTRL_Z = 26;

}  // namespace

int TextInput::next_from_file() {
  if (file_ended_) return -1;
  int c = file_.get();
  if (c < 0 || c == CTRL_Z) {
    file_ended_ = true;
    return -1;
  }
  if (c == '\r' && file_.peek() == '\n') c = file_.get();
  return c;
}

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

int TextInput::get() {
  if (held_count_ > 0) {
    const int c = held_[first_held_];
    first_held_ = (first_held_ + 1) % LOOKAHEAD;
    --held_count_;
    return c;
  }
  const int c = next_from_file();
  if (c < 0) end_reached_ = true;
  return c;
}
