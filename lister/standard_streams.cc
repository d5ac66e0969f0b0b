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
  const int failure = write_and_flush(stdout, output.out_is_text ? shown(output.out) : output.out);
  write_and_flush(stderr, shown(output.err));
  if (failure != 0) {
    const std::string_view reason = std::strerror(failure);
    write_and_flush(stderr, shown(format_text(texts.write_failed, {reason})));
    return output.error_status;
  }
  return output.status;
}
