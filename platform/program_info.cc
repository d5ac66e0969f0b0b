/*
 * Answers --help and --version on behalf of a program, before it starts its real work. The
 * arguments are scanned for a request, the matching text is picked or built, converted when the
 * output is UTF-8, then written and flushed in one checked step whose result decides the exit
 * status. An empty result tells the caller to go on with its run.
 */
#include "platform/program_info.h"

#include <cerrno>
#include <cstring>

#include "platform/cp437.h"
#include "platform/text_format.h"
#include "platform/version.h"

InfoRequest info_request(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--help") return InfoRequest::HELP;
    if (arg == "--version") return InfoRequest::VERSION;
  }
  return InfoRequest::NONE;
}

std::string version_text(std::string_view program_name, std::string_view suite_name) {
  std::string text(program_name);
  text += " (";
  text += suite_name;
  text += ") ";
  text += SUITE_VERSION;
  text += "\n";
  return text;
}

int write_and_flush(std::FILE* stream, std::string_view bytes) {
  // A successful call need not reset errno, so a value left from earlier could pass for the reason
  // of this failure.
  errno = 0;
  // The flush is part of the write: a full disk or a closed stream shows only there.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
      std::fflush(stream) == 0)
    return 0;
  return errno != 0 ? errno : EIO;
}

std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramHelp& help, std::FILE* out, std::FILE* err,
                                       bool utf8) {
  const InfoRequest request = info_request(args);
  if (request == InfoRequest::NONE) return std::nullopt;
  // The answer and the failure message both pass through here, since the texts are held in code
  // page 437.
  const auto shown = [utf8](std::string_view text) {
    return utf8 ? cp437_to_utf8(text) : std::string(text);
  };
  const std::string text = request == InfoRequest::HELP
                               ? std::string(help.help)
                               : version_text(help.program_name, help.suite_name);
  const int failure = write_and_flush(out, shown(text));
  if (failure == 0) return 0;
  // The result is not looked at: the status is 1 whether or not the reason could be written.
  write_and_flush(
      err, shown(format_text(help.write_failed, {std::string_view(std::strerror(failure))})));
  return 1;
}

std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramHelp& help) {
  return answer_info_request(args, help, stdout, stderr, environment_locale_is_utf8());
}
