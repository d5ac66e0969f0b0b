/*
 * Reads the command line options shared by the position and pass modes into a SkyRequest, one
 * option a call. is_option recognises the argument, option_value fetches its value, and the value
 * is then parsed or stored.
 */
#include "lister/sky_request.h"

#include <string_view>

#include "lister/station_place.h"
#include "platform/text_format.h"

namespace {

// "--at VALUE" or "--at=VALUE": the value, or nothing when the line ends.
std::optional<std::string> option_value(const std::vector<std::string>& args, std::size_t& at,
                                        std::string_view name) {
  const std::string& arg = args[at];
  // Longer than the name means that "=" follows, as is_option has checked: "--at=JN18" is cut at 5
  // and leaves "JN18". "--at=" gives an empty value, not a missing one.
  if (arg.size() > name.size()) return arg.substr(name.size() + 1);
  if (at + 1 >= args.size()) return std::nullopt;
  // `at` ends on the value itself, the last argument used.
  return args[++at];
}

bool is_option(const std::string& arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                         arg[name.size()] == '=');
}

}  // namespace

bool take_sky_option(const std::vector<std::string>& args, std::size_t& at, SkyRequest& request,
                     const ListerTexts& texts, std::optional<std::string>& error) {
  const std::string& arg = args[at];
  static constexpr std::string_view VALUED[] = {"--at", "--from", "--only"};
  std::string_view name;
  for (std::string_view option : VALUED)
    if (is_option(arg, option)) name = option;
  // From here an empty name stands for --json.
  if (name.empty() && arg != "--json") return false;
  if (request.first_option.empty()) request.first_option = name.empty() ? arg : std::string(name);
  if (name.empty()) {
    request.json = true;
    return true;
  }
  const std::optional<std::string> value = option_value(args, at, name);
  if (!value) {
    // Still true: the option was recognised, and `error` carries the failure.
    error = format_text(texts.missing_value, {name});
    return true;
  }
  if (name == "--at") {
    if (const std::optional<Geodetic> place = parse_place(*value))
      request.station = WherePlace{*value, *place};
    else
      error = format_text(texts.bad_place, {std::string_view(*value)});
  } else if (name == "--from") {
    // A bad time also clears one read earlier, while a bad place leaves the earlier station.
    request.from = parse_utc_time(*value);
    if (!request.from) error = format_text(texts.bad_time, {std::string_view(*value)});
  } else {
    request.only.push_back(*value);
  }
  return true;
}
