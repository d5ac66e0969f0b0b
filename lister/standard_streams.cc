#include "lister/standard_streams.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/program_info.h"
#include "platform/text_format.h"

int write_lister_output(const ListerOutput& output, const ListerTexts& texts) {
  const bool utf8 = environment_locale_is_utf8();
  const auto shown = [utf8](const std::string& text) { return utf8 ? cp437_to_utf8(text) : text; };
  // An export, or text on a terminal that is not UTF-8, is written as it is, with no copy.
  const bool converted = output.out_is_text && utf8;
  const std::string utf8_text = converted ? cp437_to_utf8(output.out) : std::string();
  const int failure = write_and_flush(stdout, converted ? utf8_text : output.out);
  write_and_flush(stderr, shown(output.err));
  if (failure != 0) {
    const std::string_view reason = std::strerror(failure);
    write_and_flush(stderr, shown(format_text(texts.write_failed, {reason})));
    return output.error_status;
  }
  return output.status;
}
