// Reads a file of two-line element sets, each optionally preceded by a name line, by the
// columns of elements/tle_columns.h (positions in the line buffer are one less).
// Lines are read into one buffer that is never cleared, so a short line's missing columns
// hold what longer lines before it left there; fields and check digits come from those
// positions like from any other.
#include "updater/tle_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "elements/decimal.h"
#include "elements/tle_columns.h"
#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/text_format.h"
#include "updater/fatal_stop.h"
#include "updater/formatted_read.h"
#include "updater/set_store.h"
#include "updater/text_input.h"

namespace {

constexpr std::size_t LINE_BUFFER_SIZE = 82;
constexpr std::size_t LINE_READ_MAX = 79;  // characters of one read, its line end included
constexpr std::size_t NAME_LINE_PART = 17;
constexpr std::size_t CHECK_DIGIT_AT = TLE_CHECK_DIGIT.first - 1;
constexpr double ECCENTRICITY_SCALE = 10000000.0;

using LineBuffer = std::array<char, LINE_BUFFER_SIZE>;

std::string_view columns(const LineBuffer& line, ColumnRange range) {
  return columns(std::string_view(line.data(), line.size()), range);
}

// The line as a C string: up to its zero byte.
std::string_view text_of(const LineBuffer& line) {
  return std::string_view(line.data(), ::strnlen(line.data(), line.size()));
}

// The line as received, without its line end and without what some files write past the
// set's 69 columns (the verification cases' times).
std::string_view line_text(const LineBuffer& line) {
  std::string_view text = text_of(line);
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text.substr(0, std::min(text.size(), TLE_LINE_LENGTH));
}

// Takes at most 79 characters, up to and with the line end, and puts a zero byte behind
// them. When no character is left the buffer stays as it was.
void read_line(TextInput& in, LineBuffer& line) {
  const std::size_t length = in.get_line(line.data(), LINE_READ_MAX);
  if (length > 0) line[length] = '\0';
}

// Its first "1" is its first character and its first "U" is in column 8.
bool is_line_1(const LineBuffer& line) {
  const std::string_view text = text_of(line);
  return text.find('1') == 0 && text.find('U') == 7;
}

void take_line_1(const LineBuffer& line, SatRecord& record) {
  record.catalog_number = tle_catalog_number(columns(line, TLE_CATALOG_NUMBER));
  record.epoch_year = field_int16(columns(line, TLE_EPOCH_YEAR));
  record.epoch_day = field_real(columns(line, TLE_EPOCH_DAY));
  record.decay_rate = field_real(columns(line, TLE_DECAY_RATE));
}

void take_line_2(const LineBuffer& line, SatRecord& record) {
  record.inclination = field_real(columns(line, TLE_INCLINATION));
  record.ra_of_node = field_real(columns(line, TLE_RA_OF_NODE));
  record.eccentricity = field_real(columns(line, TLE_ECCENTRICITY)) / ECCENTRICITY_SCALE;
  record.arg_of_perigee = field_real(columns(line, TLE_ARG_OF_PERIGEE));
  record.mean_anomaly = field_real(columns(line, TLE_MEAN_ANOMALY));
  record.mean_motion = field_real(columns(line, TLE_MEAN_MOTION));
  record.epoch_rev = field_int32(columns(line, TLE_EPOCH_REV));
}

}  // namespace

int tle_check_digit(std::string_view line) {
  int sum = 0;
  for (std::size_t i = 0; i < CHECK_DIGIT_AT && i < line.size(); ++i) {
    const char c = line[i];
    sum += is_ascii_digit(c) ? c - '0' : c == '-';  // no branch: 68 characters a line
  }
  return sum % 10;
}

LineState tle_checksum(std::string_view line) {
  const int sum = tle_check_digit(line);
  const char check = CHECK_DIGIT_AT < line.size() ? line[CHECK_DIGIT_AT] : '\0';
  const int check_value = is_ascii_digit(check) ? check - '0' : 0;
  return sum == check_value ? LineState::CHECKSUM_OK : LineState::CHECKSUM_BAD;
}

int read_nasa_bulletin(UpdaterRun& run, std::string_view input_name) {
  if (!run.platform.memory.obtain(LINE_BUFFER_SIZE)) fatal_stop(run);
  const Opened<InputFile> opened = run.platform.directory.open_read(input_name);
  if (!opened.file) return 0;
  TextInput in(*opened.file);
  SatRecord& record = run.state.record_buffer;
  LineBuffer line{};
  std::int16_t count = 0;
  while (!in.end_reached()) {
    LineState line1_state = LineState::CHECKSUM_OK;
    LineState line2_state = LineState::CHECKSUM_OK;
    line[0] = ' ';
    line[1] = '\0';
    // The name is the line just before line 1, cut to 16 characters (the full set keeps
    // it whole).
    std::string name_line;
    while (!is_line_1(line)) {
      set_name(record, text_of(line).substr(0, NAME_LINE_PART));
      name_line = text_of(line);
      read_line(in, line);
      if (in.end_reached()) break;
    }
    const std::size_t name_length = name_of(record).size();
    if (name_length > 0) record.name[name_length - 1] = '\0';  // a name line's line end
    line1_state = tle_checksum(std::string_view(line.data(), line.size()));
    if (in.end_reached()) continue;
    take_line_1(line, record);
    std::string line_1(line_text(line));

    read_line(in, line);
    line2_state = tle_checksum(std::string_view(line.data(), line.size()));
    if (line[0] != '2') line2_state = LineState::NOT_IN_PLACE;
    if (tle_catalog_number(columns(line, TLE_CATALOG_NUMBER)) != record.catalog_number)
      line1_state = LineState::NOT_IN_PLACE;
    take_line_2(line, record);
    write_set_constants(run);
    if (line1_state == LineState::NOT_IN_PLACE || line2_state == LineState::NOT_IN_PLACE) continue;

    // A set's console lines go out in as few writes as its store allows: a write costs more
    // than its text.
    std::string shown = format_text(run.texts.nasa_set_number, {std::int64_t{count} + 1});
    shown += shown_from_input(name_of(record));
    if (line1_state == LineState::CHECKSUM_BAD || line2_state == LineState::CHECKSUM_BAD) {
      shown += run.texts.checksum_bad;
    } else {
      run.print(shown);  // before a full list's stop
      shown.clear();
      store_set(run, count,
                TwoLineSet{cp437_to_utf8(without_blanks(name_line)), std::move(line_1),
                           std::string(line_text(line)), record.catalog_number});
      shown += run.texts.checksum_ok;
    }
    shown += run.texts.nasa_set_end;
    run.print(shown);
  }
  return count;
}
