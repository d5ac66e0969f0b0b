#include "lister/standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/text_format.h"

namespace {

bool write_all(std::FILE* stream, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

}  // namespace

int write_lister_output(const ListerOutput& output, const ListerTexts& texts) {
  const bool utf8 = environment_locale_is_utf8();
  const auto shown = [utf8](const std::string& text) { return utf8 ? cp437_to_utf8(text) : text; };
  errno = 0;
  const bool written = write_all(stdout, output.out_is_text ? shown(output.out) : output.out) &&
                       std::fflush(stdout) == 0;
  const int failure = errno;
  write_all(stderr, shown(output.err));
  if (!written) {
    const std::string reason = failure != 0 ? std::strerror(failure) : "?";
    write_all(stderr, shown(format_text(texts.write_failed, {std::string_view(reason)})));
    return output.error_status;
  }
  return output.status;
}
