#include "statistics/first_pass.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "statistics/file_names.h"
#include "statistics/halt.h"
#include "statistics/log_reader.h"
#include "statistics/statistics_state.h"

namespace {

constexpr int COUNT_ROW = 4;
constexpr int COUNT_COLUMN = 25;
constexpr std::int32_t SHOWN_EVERY = 20;
constexpr std::string_view SYSOP = "SYSOP";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Ten digits, and an hour the day-and-hour tables hold.
bool time_stamp_is_sound(std::string_view stamp) {
  if (stamp.size() < 10) return false;
  for (char c : stamp) {
    if (!is_digit(c)) return false;
  }
  return (stamp[4] - '0') * 10 + (stamp[5] - '0') <= 23;
}

// Position of the port letter in PORT_LETTERS (1 to 27), 0 when it is not there; a
// connection code without a letter counts as position 1.
std::size_t port_position(std::string_view event_code) {
  if (event_code.size() < 2) return 1;
  const std::size_t found = PORT_LETTERS.find(event_code[1]);
  return found == std::string_view::npos ? 0 : found + 1;
}

// The user of a connection line: SYSOP on the console, else the callsign before the "-".
std::string_view connection_user(const LogLine& line) {
  if (line.event_code.size() >= 2 && line.event_code[1] == '@') return SYSOP;
  const std::string_view text = line.event_text;
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return {};
  return text.substr(0, std::min<std::size_t>(dash, USER_NAME_LENGTH));
}

// The count and a blank in one write, made without allocating: it is shown every 20 lines.
void show_count(StatisticsRun& run) {
  std::array<char, 16> text;  // a 32-bit number and a blank
  char* const last = text.data() + text.size();
  char* end = std::to_chars(text.data(), last, run.state.total_line_count).ptr;
  *end++ = ' ';
  Console& console = run.platform.console;
  console.move_cursor(COUNT_ROW, COUNT_COLUMN);
  console.write(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

// Bubble sort in place: the list is short and sorted once per run.
void sort_entries(StatStore& store) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int i = 1; i < store.user_count; ++i) {
      auto& left = store.user_names[static_cast<std::size_t>(i)];
      auto& right = store.user_names[static_cast<std::size_t>(i + 1)];
      // string_view compares bytes as unsigned characters: code page 437 order
      if (left.view() > right.view()) {
        std::swap(left, right);
        exchanged = true;
      }
    }
  }
}

}  // namespace

void enter_user(StatStore& store, std::string_view name, std::string_view others_name) {
  if (entry_of(store.user_names, store.user_count, name) != 0) return;
  if (store.user_count < MAX_USERS) {
    ++store.user_count;
    store.user_names[store.user_count].assign(name);
    store.user_key_count = 0;  // the list changed: no index until it is sorted again
  } else {
    store.user_names[OTHERS_USER_INDEX].assign(others_name);
  }
}

void enter_day(StatStore& store, std::string_view key) {
  if (entry_of(store.day_keys, store.day_count, key) != 0) return;
  if (store.day_count < MAX_DAYS) {
    ++store.day_count;
    store.day_keys[store.day_count].assign(key);
  } else {
    store.day_keys[OVERFLOW_DAY_INDEX].assign(OVERFLOW_DAY_KEY);
  }
}

void sort_user_names(StatStore& store) {
  if (store.user_count > 3) sort_entries(store);
  index_user_names(store);
}

void scan_log(StatisticsRun& run) {
  StatisticsState& state = run.state;
  StatStore& store = state.store;
  Console& console = run.platform.console;
  state.total_line_count = 0;
  std::int32_t last_shown = 0;
  console.move_cursor(COUNT_ROW, 1);
  console.write(run.texts.lines_read);

  do {
    read_log_line(run);
    ++state.total_line_count;
    if (state.total_line_count > last_shown + (SHOWN_EVERY - 1)) {
      show_count(run);
      last_shown = state.total_line_count;
    }
    const LogLine& line = state.line;
    if (!time_stamp_is_sound(line.time_stamp)) halt_with_error(run, ErrorCode::BAD_LOG_LINE);
    if (!line.event_code.empty() && line.event_code[0] == 'C') {
      // Ports beyond "H" have no configuration, screen rows or tables: they are left out.
      const std::size_t position = port_position(line.event_code);
      if (position <= PORT_COUNT && position > store.port_count)
        store.port_count = static_cast<std::uint8_t>(position);
      enter_user(store, connection_user(line), run.texts.others_name);
    }
    enter_day(store, day_key(line));
  } while (!at_end_skipping_blanks(run, *state.log));

  console.move_cursor(COUNT_ROW, COUNT_COLUMN);
  console.write(std::to_string(state.total_line_count));
  console.write(run.texts.number_of_ports);
  console.write(std::to_string(store.port_count));
  console.end_line();
  if (store.port_count == 0) halt_with_error(run, ErrorCode::NO_CONNECTIONS);
  state.last_port_index = static_cast<std::uint8_t>(store.port_count - 1);
}
