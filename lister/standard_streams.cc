/*
 * Hands a run's output to standard output and its messages to standard error, with a flush at each
 * write. StandardOutput keeps the first errno from one call to the next, so write_lister_output
 * also reports a failure met while earlier output was being written.
 */
#include "lister/standard_streams.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/program_info.h"
#include "platform/text_format.h"

StandardOutput::StandardOutput() : utf8_(environment_locale_is_utf8()) {}

void StandardOutput::write(std::string_view bytes, bool is_text) {
  if (failure_ != 0) return;
  // An export, or text on a terminal that is not UTF-8, is written as it is, with no copy.
  const bool converted = is_text && utf8_;
  const std::string utf8_text = converted ? cp437_to_utf8(bytes) : std::string();
  failure_ = write_and_flush(stdout, converted ? std::string_view(utf8_text) : bytes);
}

int write_lister_output(const ListerOutput& output, const ListerTexts& texts,
                        StandardOutput& standard_output) {
  standard_output.write(output.out, output.out_is_text);
  const bool utf8 = environment_locale_is_utf8();
  const auto shown = [utf8](const std::string& text) { return utf8 ? cp437_to_utf8(text) : text; };
  // The run's own messages come before the failure is looked at, so they are shown even when
  // standard output is broken.
  write_and_flush(stderr, shown(output.err));
  if (const int failure = standard_output.failure(); failure != 0) {
    const std::string_view reason = std::strerror(failure);
    write_and_flush(stderr, shown(format_text(texts.write_failed, {reason})));
    return output.error_status;
  }
  return output.status;
}
