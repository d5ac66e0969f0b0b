#include "statistics/engine/log_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "statistics/engine/log_reader.h"
#include "statistics/engine/partner_survey.h"
#include "statistics/engine/text_file.h"
#include "statistics/halt.h"
#include "statistics/statistics_state.h"

namespace {

constexpr int COUNT_ROW = 4;
constexpr int COUNT_COLUMN = 25;
constexpr std::int32_t SHOWN_EVERY = 20;

// The count and a blank in one write, made without allocating.
void show_count(StatisticsRun& run, std::int32_t count) {
  std::array<char, 16> text;  // a 32-bit number and a blank
  char* const last = text.data() + text.size();
  char* end = std::to_chars(text.data(), last, count).ptr;
  *end++ = ' ';
  Console& console = run.platform.console;
  console.move_cursor(COUNT_ROW, COUNT_COLUMN);
  console.write(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

// Row 4 at the end of the first pass: the count and the number of ports (error 4 when none).
void show_lines_and_ports(StatisticsRun& run) {
  StatisticsState& state = run.state;
  Console& console = run.platform.console;
  console.move_cursor(COUNT_ROW, COUNT_COLUMN);
  console.write(std::to_string(state.total_line_count));
  console.write(run.texts.number_of_ports);
  console.write(std::to_string(state.store.port_count));
  console.end_line();
  if (state.store.port_count == 0) halt_with_error(run, ErrorCode::NO_CONNECTIONS);
  state.last_port_index = static_cast<std::uint8_t>(state.store.port_count - 1);
}

// The lines of the open log from its first one, each with the first pass's count, checks
// and lists, to `on_line(line, listed, count)`, which gives false to end the reading early.
template <class OnLine>
void read_first_pass(StatisticsRun& run, OnLine on_line) {
  StatisticsState& state = run.state;
  ListedLines lists;
  ProgressCount progress(SHOWN_EVERY, [&](std::int32_t count) { show_count(run, count); });
  TextFile& log = *state.log;
  run.platform.console.move_cursor(COUNT_ROW, 1);
  run.platform.console.write(run.texts.lines_read);
  std::int32_t count = 0;  // a local, which the accounting's calls leave in its register
  log.walk_lines(MAX_LINE_LENGTH, [&](std::string_view text, std::size_t blank) __attribute__((always_inline)) {
    // The walk's lines start with their time stamp, and the buffer holds sixteen bytes from
    // there: their digits are found at once.
    bool stamp_is_sound = false;
    const LogLine line =
        text.empty() || text.front() == ' '
            ? cut_log_line(text)
            : cut_walked_fields(text.data(), text.size(), blank, digits_in_sixteen(text.data()),
                                stamp_is_sound);
    if (text.empty() || text.front() == ' ') [[unlikely]]
      stamp_is_sound = time_stamp_is_sound(line.time_stamp, line.line_text.size());
    progress.count(++count);
    ListedLine listed;
    if (stamp_is_sound) [[likely]] {
      lists.enter_checked(line, state.store, run.texts.others_name, listed);
    } else {
      state.total_line_count = count;
      progress.show_due(count);
      halt_with_error(run, ErrorCode::BAD_LOG_LINE, line.line_text);
    }
    return on_line(line, listed, count);
  });
  state.total_line_count = count;
  if (log.error() != 0) {
    progress.show_due(state.total_line_count);
    stop_on_read_failure(run, log);
  }
}

// The ports' reading starts at the very first character of the log, before what the end
// test skipped ahead of the first line here: when that holds a line end, it is a line of
// blanks of its own (which counts for nothing) before this first line; else that reading
// takes it into its first line. Gives that reading's first line.
std::string ports_first_line(const TextFile& log, std::string_view first_line,
                             bool& line_of_its_own) {
  const std::string_view blanks = log.leading_blanks();
  line_of_its_own = !blanks.empty() && log.leading_blanks_end_a_line();
  if (line_of_its_own) return std::string(first_line);
  std::string whole(blanks);
  whole += first_line;
  whole.resize(std::min(whole.size(), MAX_LINE_LENGTH));
  return whole;
}

bool same_fields(const LogLine& a, const LogLine& b) {
  return a.time_stamp == b.time_stamp && a.channel_number == b.channel_number &&
         a.event_code == b.event_code && a.event_text == b.event_text;
}

}  // namespace

bool read_log_once(StatisticsRun& run) {
  StatisticsState& state = run.state;
  const auto owned = std::make_unique<LogAccounting>(
      state.store, state.config, run.texts.others_name, LogAccounting::Partners::SETTLED_AT_END);
  LogAccounting& accounting = *owned;
  // A reading from the first character may meet a line of blanks of its own first: its line
  // numbers are then one ahead.
  std::int32_t ahead = 0;
  std::array<char, 10> last_stamp{};  // every line's stamp is ten digits here
  bool once = true;
  read_first_pass(run, [&](const LogLine& line, ListedLine listed, std::int32_t count) {
    if (count == 1) [[unlikely]] {
      bool line_of_its_own = false;
      const std::string first = ports_first_line(*state.log, line.line_text, line_of_its_own);
      if (line_of_its_own) {
        ahead = 1;
      } else if (!same_fields(cut_log_line(first), line)) {
        return once = false;
      }
    }
    if (!accounting.account_line(line, count + ahead, listed)) return once = false;
    std::memcpy(last_stamp.data(), line.time_stamp.data(), last_stamp.size());
    return true;
  });
  if (!once) return false;
  show_lines_and_ports(run);
  state.pass_line_count = state.total_line_count + ahead;
  accounting.finish(std::string_view(last_stamp.data(), last_stamp.size()));
  sort_user_names(state.store);
  return true;
}

void scan_log(StatisticsRun& run) {
  StatisticsState& state = run.state;
  StatStore& store = state.store;
  const auto survey = std::make_unique<PartnerSurvey>();
  std::int32_t reading_line = 0;  // the line's number in the ports' reading
  read_first_pass(run, [&](const LogLine& line, ListedLine listed, std::int32_t) {
    if (reading_line == 0) {
      // The survey follows the ports' reading, whose first line may differ from this one.
      bool line_of_its_own = false;
      const std::string first = ports_first_line(*state.log, line.line_text, line_of_its_own);
      reading_line = line_of_its_own ? 2 : 1;
      const LogLine ports_line = cut_log_line(first);
      const std::uint16_t user =
          line_kind(ports_line) == 'C'
              ? find_user(store, connection_user(ports_line)).value_or(0)
              : 0;
      survey->account(ports_line, reading_line, user);
    } else {
      survey->account(line, ++reading_line, listed.user == OTHERS_USER_INDEX ? 0 : listed.user);
    }
    return true;
  });
  show_lines_and_ports(run);
  survey->enter_partners(store, run.texts.others_name);
}
