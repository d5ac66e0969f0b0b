#include "platform/stream_console.h"

#include <string>

#include "platform/cp437.h"

void StreamConsole::write(std::string_view text) {
  if (utf8_) {
    const std::string converted = cp437_to_utf8(text);
    std::fwrite(converted.data(), 1, converted.size(), stream_);
  } else {
    std::fwrite(text.data(), 1, text.size(), stream_);
  }
}
