/*
 * Sends console text to stdio streams, converting it from code page 437 to UTF-8 when asked.
 */
#include "platform/stream_console.h"

#include <string>

#include "platform/cp437.h"

void StreamConsole::write_error(std::string_view text) {
  std::fflush(stream_);  // so that the warning stands where it was given
  write_to(errors_, text);
  // Pushed out at once, so the warning does not wait in a buffer while the run goes on.
  std::fflush(errors_);
}

void StreamConsole::write_to(std::FILE* stream, std::string_view text) {
  if (utf8_) {
    const std::string converted = cp437_to_utf8(text);
    std::fwrite(converted.data(), 1, converted.size(), stream);
  } else {
    std::fwrite(text.data(), 1, text.size(), stream);
  }
}
