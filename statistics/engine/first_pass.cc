#include "statistics/engine/first_pass.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ascii.h"
#include "statistics/halt.h"
#include "statistics/engine/log_reader.h"
#include "statistics/engine/partner_survey.h"
#include "statistics/statistics_state.h"
#include "statistics/engine/text_file.h"

namespace {

constexpr int COUNT_ROW = 4;
constexpr int COUNT_COLUMN = 25;
// The count is shown every 20 lines, and past the first thousand every thousand: so often,
// showing would cost more than checking the lines. The screen a stop leaves shows the count
// as every 20 lines would.
constexpr std::int32_t SHOWN_EVERY = 20;
constexpr std::int32_t SHOWN_EVERY_LATER = 1000;

// Eight characters are all digits: each has the high half 3, and still has it after 6 is
// added to it (a carry from a byte above "9" only reaches bytes of a word that fails).
bool eight_digits(const char* text) {
  constexpr std::uint64_t HIGH_HALVES = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr std::uint64_t THREES = 0x3030303030303030ULL;
  std::uint64_t word;
  std::memcpy(&word, text, 8);
  return (word & HIGH_HALVES) == THREES && ((word + 0x0606060606060606ULL) & HIGH_HALVES) == THREES;
}

// Ten digits, and an hour the day-and-hour tables hold. Every line of the log is checked.
bool time_stamp_is_sound(std::string_view stamp) {
  if (stamp.size() < 10) return false;
  if (!eight_digits(stamp.data()) || !is_ascii_digit(stamp[8]) || !is_ascii_digit(stamp[9]))
    return false;
  return stamp_hour(stamp) < HOURS_PER_DAY;
}

// Position of the port letter in PORT_LETTERS (1 to 27), 0 when it is not there; a
// connection code without a letter counts as position 1.
std::size_t port_position(const LogLine& line) {
  const auto index = port_index_of(connection_letter(line));
  return index ? *index + 1U : 0U;
}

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

// The entry of a connection line's user, 0 for other lines or a user the list lacks.
std::uint16_t connection_entry(const StatStore& store, const LogLine& line) {
  return line_kind(line) == 'C' ? find_user(store, connection_user(line)).value_or(0) : 0;
}

// The ports' reading starts at the very first character of the log, before what the end
// test skipped ahead of the first line here. The survey follows that reading: its first
// line is the skipped blanks and this pass's first line together, or, when they hold a line
// end, a line of blanks of its own (which counts for nothing) before this pass's first line.
// Gives the number of the ports' reading of this pass's first line.
std::int32_t survey_first_line(PartnerSurvey& survey, const StatStore& store, const TextFile& log,
                               std::string_view first_line) {
  const std::string_view blanks = log.leading_blanks();
  std::string whole(blanks);
  whole += first_line;
  whole.resize(std::min(whole.size(), MAX_LINE_LENGTH));
  const bool line_of_its_own = !blanks.empty() && log.leading_blanks_end_a_line();
  const LogLine line = cut_log_line(line_of_its_own ? first_line : std::string_view(whole));
  survey.account(line, line_of_its_own ? 2 : 1, connection_entry(store, line));
  return line_of_its_own ? 2 : 1;
}

}  // namespace

void scan_log(StatisticsRun& run) {
  StatisticsState& state = run.state;
  StatStore& store = state.store;
  Console& console = run.platform.console;
  const auto survey = std::make_unique<PartnerSurvey>();
  state.total_line_count = 0;
  std::int32_t last_shown = 0;
  std::int32_t next_shown = SHOWN_EVERY;
  const auto show_due_count = [&] {
    const std::int32_t due = state.total_line_count / SHOWN_EVERY * SHOWN_EVERY;
    if (due > last_shown) show_count(run, due);
  };
  TextFile& log = *state.log;
  const auto stop_on_failure = [&] {
    if (log.error() == 0) return;
    show_due_count();
    stop_on_read_failure(run, log);
  };
  std::int32_t reading_line = 0;  // the line's number in the ports' reading
  std::uint32_t last_day_word = 0;
  console.move_cursor(COUNT_ROW, 1);
  console.write(run.texts.lines_read);

  for (bool at_end = false; !at_end;) {
    const LogLine line = next_log_line(log);
    stop_on_failure();
    if (++state.total_line_count == next_shown) {
      show_count(run, state.total_line_count);
      last_shown = state.total_line_count;
      next_shown += state.total_line_count < SHOWN_EVERY_LATER ? SHOWN_EVERY : SHOWN_EVERY_LATER;
    }
    if (!time_stamp_is_sound(line.time_stamp)) {
      show_due_count();
      halt_with_error(run, ErrorCode::BAD_LOG_LINE, line.line_text);
    }
    std::uint16_t user = 0;  // a connection line's entry in the user list, if it has one
    if (line_kind(line) == 'C') {
      // Ports beyond "H" have no configuration, screen rows or tables: they are left out.
      const std::size_t position = port_position(line);
      if (position <= PORT_COUNT && position > store.port_count)
        store.port_count = static_cast<std::uint8_t>(position);
      const std::string_view name = connection_user(line);
      user = find_user(store, name).value_or(0);
      if (user == 0) {
        enter_user(store, name, run.texts.others_name);
        user = find_user(store, name).value_or(0);
      }
    }
    // The lines of one day follow each other: a day is looked up when the line's day differs
    // from the line before's (its stamp is sound, so its key is four bytes).
    std::uint32_t day_word;
    std::memcpy(&day_word, line.time_stamp.data(), sizeof day_word);
    if (store.day_count == 0 || day_word != last_day_word) {
      enter_day(store, day_key(line));
      last_day_word = day_word;
    }
    if (state.total_line_count == 1) {
      reading_line = survey_first_line(*survey, store, log, line.line_text);
    } else {
      survey->account(line, ++reading_line, user);
    }
    at_end = log.at_end_skipping_blanks();
    stop_on_failure();
  }

  console.move_cursor(COUNT_ROW, COUNT_COLUMN);
  console.write(std::to_string(state.total_line_count));
  console.write(run.texts.number_of_ports);
  console.write(std::to_string(store.port_count));
  console.end_line();
  if (store.port_count == 0) halt_with_error(run, ErrorCode::NO_CONNECTIONS);
  state.last_port_index = static_cast<std::uint8_t>(store.port_count - 1);
  survey->enter_partners(store, run.texts.others_name);
}
