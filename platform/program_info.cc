#include "platform/program_info.h"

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

std::optional<int> answer_info_request(const std::vector<std::string>& args,
                                       const ProgramInfo& info, Console& console) {
  switch (info_request(args)) {
    case InfoRequest::NONE:
      return std::nullopt;
    case InfoRequest::HELP:
      console.write(info.help);
      break;
    case InfoRequest::VERSION:
      console.write(version_text(info.program_name, info.suite_name));
      break;
  }
  console.finish();
  return 0;
}
