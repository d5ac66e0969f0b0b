// A whole TRAFSUM run, reports included, on a (configuration, log) pair. The input is
//   <arguments line> "\n" <LOGVOK.CNF> [ LOG_MARK <log> ]
// The arguments line holds the words of the command line ("?" alone gives none); a leading
// "fr " runs the French build. The log is stored under the first word when that is a plain
// file name (else under VOKLOG.12), so that logs named like their own reports are tried.
// Whatever the input, the run ends with status 0 or 1, keeps LOGVOK.CNF and the log as they
// were, and writes nothing but an empty TRAFSUM.LCK and (status 0 only) one whole report per
// port and the total. An input of even length runs with --json and --html before its own
// words (one run per input: the page costs more than the reports, and the fuzzer flips
// lengths all the time): then the two files are written too, the data a JSON object with one
// entry per report and the page free of control bytes. A length that is a multiple of four
// adds --history: the new history then holds one row per report. Words of the input starting
// "--" are the option layer's: an answer (help, version, refusal) writes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <map>
#include <nlohmann/json.hpp>

#include "fuzz/statistics_machine.h"
#include "statistics/history/history.h"
#include "statistics/run_options.h"
#include "statistics/statistics_run.h"

namespace {

constexpr std::string_view LOG_MARK{"\0VOKLOG\0", 8};
constexpr std::string_view DEFAULT_LOG_NAME = "VOKLOG.12";

struct RunInput {
  bool french = false;
  std::vector<std::string> args;
  std::string_view config;
  std::optional<std::string_view> log;
  std::string log_name{DEFAULT_LOG_NAME};
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

// A name that stays inside the scratch folder and is not the configuration's.
bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 20 || name == "." || name == "..") return false;
  for (char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '.' || c == '@' || c == '$' || c == '_';
    if (!allowed) return false;
  }
  return upper_case(name) != "LOGVOK.CNF";
}

RunInput split(std::string_view input) {
  RunInput out;
  const std::size_t line_end = std::min(input.find('\n'), input.size());
  std::string_view words = input.substr(0, line_end);
  std::string_view rest = input.substr(std::min(line_end + 1, input.size()));
  if (words.substr(0, 3) == "fr ") {
    out.french = true;
    words.remove_prefix(3);
  }
  while (words != "?" && !words.empty()) {
    const std::size_t blank = std::min(words.find(' '), words.size());
    out.args.emplace_back(words.substr(0, blank));
    words.remove_prefix(std::min(blank + 1, words.size()));
  }
  if (!out.args.empty() && plain_name(out.args[0])) out.log_name = out.args[0];
  const std::size_t mark = rest.find(LOG_MARK);
  out.config = rest.substr(0, mark);
  if (mark != std::string_view::npos) out.log = rest.substr(mark + LOG_MARK.size());
  return out;
}

// Every line of a report ends with CR LF.
bool whole_lines(const std::string& report) {
  return report.size() >= 2 && report.ends_with("\r\n");
}

using Files = std::map<std::string, std::string>;

// Runs the input's command line with `extra` arguments added at the front; checks what any
// run must keep and gives the status and the files written besides the inputs.
int run_once(const RunInput& input, const std::vector<std::string>& extra, Files& written) {
  const StatisticsTexts& texts = input.french ? FRENCH_STATISTICS_TEXTS : ENGLISH_STATISTICS_TEXTS;
  StatisticsMachine machine(texts);
  machine.folder.write("LOGVOK.CNF", input.config);
  if (input.log) machine.folder.write(input.log_name, *input.log);
  std::vector<std::string> args = extra;
  args.insert(args.end(), input.args.begin(), input.args.end());

  const int status = run_statistics(args, texts, machine.platform);

  FUZZ_CHECK(status == 0 || status == 1);
  FUZZ_CHECK(machine.folder.read("LOGVOK.CNF") == input.config);
  if (input.log) FUZZ_CHECK(machine.folder.read(input.log_name) == *input.log);
  // A log named like the lock file is the lock file.
  const bool lock_is_log = input.log && upper_case(input.log_name) == "TRAFSUM.LCK";
  const bool locked = !lock_is_log && machine.folder.exists("TRAFSUM.LCK");
  if (locked) FUZZ_CHECK(machine.folder.read("TRAFSUM.LCK") == "");
  for (const auto& entry : std::filesystem::directory_iterator(machine.folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name == "LOGVOK.CNF" || name == input.log_name || (locked && name == "TRAFSUM.LCK"))
      continue;
    const std::optional<std::string> bytes = machine.folder.read(name);
    FUZZ_CHECK(bytes);
    written[name] = *bytes;
  }
  const int kept = 1 + (input.log ? 1 : 0) + (locked ? 1 : 0);
  FUZZ_CHECK(machine.folder.entry_count() == kept + static_cast<int>(written.size()));
  if (status == 0 && !written.empty()) FUZZ_CHECK(machine.screen.bell_count() == 1);
  return status;
}

constexpr std::string_view HISTORY_NAME = HISTORY_FILE_NAME;

bool is_report(const std::string& name) {
  return !name.ends_with(".JSON") && !name.ends_with(".HTML") && name != HISTORY_NAME;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RunInput input = split(bytes_of(data, size));
  std::vector<std::string> extra;
  if (size % 2 == 0) extra = {"--json", "--html"};
  if (size % 4 == 0) extra.emplace_back("--history");
  std::vector<std::string> args = extra;
  args.insert(args.end(), input.args.begin(), input.args.end());
  const ParsedArguments parsed = take_run_options(args);
  const bool answered = parsed.unknown.has_value();

  Files written;
  const int status = run_once(input, extra, written);
  if (answered) {
    FUZZ_CHECK(status == 1);
    FUZZ_CHECK(written.empty());
    return 0;
  }
  if (status != 0) {
    FUZZ_CHECK(written.empty());
    return 0;
  }
  FUZZ_CHECK(input.log);
  // One per port from "@" on, and the total: at least "@" and "T".
  std::size_t reports = 0;
  bool total = false;
  const std::string* json = nullptr;
  const std::string* html = nullptr;
  for (const auto& [name, bytes] : written) {
    if (name.ends_with(".JSON")) json = &bytes;
    if (name.ends_with(".HTML")) html = &bytes;
    if (!is_report(name)) continue;
    ++reports;
    FUZZ_CHECK(whole_lines(bytes));
    total = total || name.ends_with(".T");
  }
  FUZZ_CHECK(reports >= 2 && reports <= 10);
  FUZZ_CHECK(total);
  FUZZ_CHECK((json != nullptr) == parsed.options.json && (html != nullptr) == parsed.options.html);
  const bool history = written.contains(std::string(HISTORY_NAME));
  FUZZ_CHECK(history == parsed.options.history);
  FUZZ_CHECK(written.size() == reports + (json ? 1 : 0) + (html ? 1 : 0) + (history ? 1 : 0));
  if (history) {
    const auto read = parse_history(written.at(std::string(HISTORY_NAME)));
    FUZZ_CHECK(std::holds_alternative<History>(read) &&
               std::get<History>(read).size() == reports);
  }
  if (json) {
    const nlohmann::json parsed_json = nlohmann::json::parse(*json, nullptr, false);
    FUZZ_CHECK(parsed_json.is_object() && parsed_json["reports"].size() == reports);
  }
  if (html) {
    FUZZ_CHECK(std::none_of(html->begin(), html->end(), [](char c) {
      return static_cast<unsigned char>(c) < 32 && c != '\n';
    }));
    FUZZ_CHECK(html->ends_with("</html>\n"));
  }
  return 0;
}
