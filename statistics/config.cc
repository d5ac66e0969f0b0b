#include "statistics/config.h"

#include <string>

#include "platform/ascii.h"
#include "platform/text_format.h"
#include "statistics/file_names.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

// LOGVOK.CNF, in order (blank and empty lines are skipped before every line but the last):
//   callsign line      the first word is the BBS callsign
//   port lines         "name,description" for "@", "A", ... at most 9, ended by "***"
//   YES/NO line        YES or OUI (video services), NO or NON (screen memory)
//   call prefix line   comma-separated prefixes of the home area (optional)
//   home area line     the line right after the prefix line, taken whole (optional)

namespace {

constexpr std::size_t CALLSIGN_LENGTH = 6;
constexpr std::size_t PORT_FIELD_LENGTH = 10;
constexpr std::size_t PREFIX_LENGTH = 4;
constexpr std::size_t WORD_LENGTH = 3;

std::string_view cut(std::string_view text, std::size_t length) { return text.substr(0, length); }

std::string_view callsign_of(std::string_view line) {
  const std::size_t blank = line.find(' ');
  return cut(blank == std::string_view::npos ? line : line.substr(0, blank), CALLSIGN_LENGTH);
}

void read_port_line(StatConfig& config, std::size_t port, std::string_view line) {
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) {
    config.port_names[port].clear();
    config.port_descriptions[port] = cut(line, PORT_FIELD_LENGTH);
    return;
  }
  config.port_names[port] = cut(line.substr(0, comma), PORT_FIELD_LENGTH);
  config.port_descriptions[port] = cut(line.substr(comma + 1), PORT_FIELD_LENGTH);
}

// Stores the prefixes of the line; gives how many the line holds, stored or not.
std::size_t read_prefixes(StatConfig& config, std::string_view text) {
  const std::string line = upper_ascii(text);
  std::size_t found = 0;
  auto store = [&](std::string_view prefix) {
    ++found;
    if (config.call_prefix_count < MAX_CALL_PREFIXES) {
      ++config.call_prefix_count;
      config.call_prefixes[config.call_prefix_count] = cut(prefix, PREFIX_LENGTH);
    }
  };
  std::string_view rest = line;
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos;
       comma = rest.find(',')) {
    store(rest.substr(0, comma));
    rest = rest.substr(comma + 1);
  }
  store(rest.substr(0, rest.find(' ')));
  return found;
}

}  // namespace

std::string_view yes_no_word(std::string_view line) {
  const std::size_t blank = line.find(' ');
  return cut(blank == std::string_view::npos ? line : line.substr(0, blank), WORD_LENGTH);
}

void read_config(StatisticsRun& run) {
  StatConfig& config = run.state.config;
  config = StatConfig{};
  Opened<InputFile> opened = run.platform.directory.open_read(CONFIG_FILE_NAME);
  if (!opened.file) halt_with_error(run, ErrorCode::CONFIG_MISSING);
  TextFile file(std::move(opened.file), std::string(CONFIG_FILE_NAME));
  std::string line;
  auto incomplete_at_end = [&] {
    if (at_end_skipping_blanks(run, file)) halt_with_error(run, ErrorCode::CONFIG_INCOMPLETE);
  };

  incomplete_at_end();
  read_text_line(run, file, line);
  config.bbs_callsign = callsign_of(line);
  incomplete_at_end();

  for (std::size_t port = 0; port < MAX_PORT_LINES;) {
    read_text_line(run, file, line);
    if (line.starts_with("***")) break;
    read_port_line(config, port, line);
    ++port;
    if (at_end_skipping_blanks(run, file)) break;
  }
  incomplete_at_end();

  read_text_line(run, file, line);
  const std::string_view word = yes_no_word(line);
  if (word == "OUI" || word == "YES") {
    config.direct_video = false;
  } else if (word == "NON" || word == "NO") {
    config.direct_video = true;
  } else {
    halt_with_error(run, ErrorCode::CONFIG_INCOMPLETE);
  }

  std::size_t prefixes_found = 0;
  if (!at_end_skipping_blanks(run, file)) {
    read_text_line(run, file, line);
    prefixes_found = read_prefixes(config, line);
    read_text_line(run, file, line);  // no end test: an empty line is an empty name
    config.home_area_name = line;
  }
  if (prefixes_found > MAX_CALL_PREFIXES) halt_with_error(run, ErrorCode::TOO_MANY_PREFIXES);

  Console& console = run.platform.console;
  console.clear_screen();
  console.write(
      format_text(run.texts.banner, {std::string_view(shown_from_input(config.bbs_callsign))}));
  console.end_line();
  console.write(" ");
  console.end_line();
}
