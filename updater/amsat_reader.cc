// Reads an AMSAT Keplerian element bulletin as a stream of items. A well-formed set:
//   Satellite: <name>  Catalog number: <n>  Epoch time: <yy><day.fraction>
//   Element set: <n>  Inclination: <deg> deg  RA of node: <deg> deg  Eccentricity: <e>
//   Arg of perigee: <deg> deg  Mean anomaly: <deg> deg  Mean motion: <rev> rev/day
//   Decay rate: <rate> rev/day^2  Epoch rev: <n>  Checksum: <sum>
// Only the order of the items matters, never the lines (except for the name, below). The
// reader never realigns within a set: a set with a missing or extra word is read out of
// step, and its label checks or its checksum then fail.
#include "updater/amsat_reader.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "elements/epoch.h"
#include "elements/tle_texts.h"
#include "platform/ascii.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/text_format.h"
#include "updater/fatal_stop.h"
#include "updater/formatted_read.h"
#include "updater/set_store.h"
#include "updater/text_input.h"

namespace {

constexpr std::size_t WORD_BUFFER_SIZE = 80;
constexpr std::size_t WORD_MAX = WORD_BUFFER_SIZE - 1;
constexpr int EPOCH_YEAR_WIDTH = 2;

enum class Summed { NO, YES };

std::string formatted(double value, std::chars_format format, int precision) {
  std::array<char, 512> text{};  // room for the 309 integer digits of the largest double
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
  return std::string(text.data(), result.ptr);
}

// The items of the sets, in the order of the bulletin. Every field is written into the
// record buffer; a read that finds nothing leaves the field, and `word_buffer_`, as it was.
class SetItems {
 public:
  SetItems(TextInput& in, SatRecord& record) : in_(in), record_(record) {}

  void start_set() {
    running_checksum_ = 0;
    texts_.clear();
  }
  std::int16_t running_checksum() const { return running_checksum_; }
  const FullSet& texts() const { return texts_; }
  std::int16_t stored_checksum() const { return stored_checksum_; }

  void skip_to_set() {
    do {
      word(Summed::NO);
    } while (word_buffer_ != "Satellite:" && !in_.end_reached());
  }

  // The name is the rest of its line, so that names with blanks ("ISS (ZARYA)") stay
  // whole; beyond 18 characters the rest of the line is left for the next read, and so is
  // the "Catalog" of a set written on one line.
  void name() {
    keep_word(read_line_text(in_, NAME_SIZE, "Catalog"));
    set_name(record_, word_buffer_);
    add(word_buffer_);
  }

  // Items 1 to 42 after the name; returns whether both label words were in place.
  bool rest_of_set() {
    word(Summed::NO);
    bool label_check = word_buffer_ == "Catalog" && !in_.end_reached();
    word(Summed::NO);  // number:
    word(Summed::YES);
    record_.catalog_number = catalog_word_number(word_buffer_);
    words(2, Summed::NO);  // Epoch time:
    if (const auto year = read_int16(in_, EPOCH_YEAR_WIDTH)) record_.epoch_year = *year;
    add(std::to_string(record_.epoch_year));
    const std::string day = real(record_.epoch_day);
    words(2, Summed::YES);  // Element set:
    word(Summed::YES);
    text(FullSetField::ELEMENT_SET_NO) = word_buffer_;
    word(Summed::YES);  // Inclination:
    text(FullSetField::INCLINATION) = real(record_.inclination);
    words(4, Summed::YES);  // deg RA of node:
    text(FullSetField::RA_OF_ASC_NODE) = real(record_.ra_of_node);
    words(2, Summed::YES);  // deg Eccentricity:
    text(FullSetField::ECCENTRICITY) = real(record_.eccentricity);
    words(3, Summed::NO);  // Arg of perigee:
    text(FullSetField::ARG_OF_PERICENTER) = real(record_.arg_of_perigee);
    words(3, Summed::NO);  // deg Mean anomaly:
    text(FullSetField::MEAN_ANOMALY) = real(record_.mean_anomaly);
    words(3, Summed::YES);  // deg Mean motion:
    text(FullSetField::MEAN_MOTION) = real(record_.mean_motion);
    words(3, Summed::YES);  // rev/day Decay rate:
    if (const auto rate = read_real_text(in_)) {
      record_.decay_rate = real_text_value(*rate);
      text(FullSetField::MEAN_MOTION_DOT) = with_leading_zero(*rate);
    }
    add(exponent_text(record_.decay_rate));
    word(Summed::YES);  // rev/day^2, whose 2 counts
    word(Summed::YES);
    if (word_buffer_ != "Epoch") label_check = false;
    word(Summed::YES);  // rev:
    if (const auto rev = read_int32(in_)) record_.epoch_rev = *rev;
    add(std::to_string(record_.epoch_rev));
    word(Summed::NO);  // Checksum:
    if (const auto checksum = read_int16(in_)) stored_checksum_ = *checksum;
    finish_texts(day);
    return label_check;
  }

 private:
  // The buffer is a C string: a zero byte read from the file ends the word.
  void keep_word(const std::optional<std::string>& read) {
    if (read) word_buffer_ = read->substr(0, read->find('\0'));
  }
  void word(Summed summed) {
    keep_word(read_word(in_, WORD_MAX));
    if (summed == Summed::YES) add(word_buffer_);
  }
  void words(int count, Summed summed) {
    for (int i = 0; i < count; ++i) word(summed);
  }
  // The value's text as written, or nothing when the read found none.
  std::string real(double& field) {
    std::string written;
    if (const auto value = read_real_text(in_)) {
      field = real_text_value(*value);
      written = with_leading_zero(*value);
    }
    add(eight_decimals_text(field));
    return written;
  }
  std::string& text(FullSetField field) { return texts_[field]; }
  // The values the record holds whole; the epoch from the text of its day.
  void finish_texts(std::string_view day) {
    text(FullSetField::OBJECT_NAME) = cp437_to_utf8(name_of(record_));
    text(FullSetField::NORAD_CAT_ID) = std::to_string(record_.catalog_number);
    text(FullSetField::REV_AT_EPOCH) = std::to_string(record_.epoch_rev);
    char year[8];
    std::snprintf(year, sizeof year, "%02d", record_.epoch_year % 100);
    if (record_.epoch_year >= 0 && record_.epoch_year <= 99)
      text(FullSetField::EPOCH) = two_line_epoch_text(year, day).value_or("");
  }
  void add(std::string_view text) { running_checksum_ = amsat_checksum(running_checksum_, text); }

  TextInput& in_;
  SatRecord& record_;
  FullSet texts_;  // the set's, as the bulletin gave them
  std::string word_buffer_;
  std::int16_t running_checksum_ = 0;
  std::int16_t stored_checksum_ = 0;  // kept from set to set when a set has none
};

}  // namespace

std::int16_t amsat_checksum(std::int16_t running, std::string_view text) {
  for (const char c : text) {
    int add = 0;
    if (c == '-') add = 1;
    if (c == '+') add = 2;
    if (is_ascii_digit(c)) add = c - '0';
    running = static_cast<std::int16_t>(running + add);
  }
  return running;
}

std::string eight_decimals_text(double value) {
  return formatted(value, std::chars_format::fixed, 8);
}

std::string exponent_text(double value) {
  return formatted(value, std::chars_format::scientific, 7);
}

int read_amsat_bulletin(UpdaterRun& run, std::string_view input_name) {
  if (!run.platform.memory.obtain(WORD_BUFFER_SIZE)) fatal_stop(run);
  const Opened<InputFile> opened = run.platform.directory.open_read(input_name);
  if (!opened.file) return 0;
  TextInput in(*opened.file);
  SatRecord& record = run.state.record_buffer;
  SetItems items(in, record);
  std::int16_t count = 0;
  while (!in.end_reached()) {
    items.start_set();
    items.skip_to_set();
    items.name();
    if (in.end_reached()) break;
    const bool label_check = items.rest_of_set();
    write_set_constants(run);
    if (record.catalog_number == 0 || !label_check) continue;
    // A full list stops even a set whose checksum then differs.
    if (!list_has_room(run, count)) fatal_stop(run);
    const bool checksum_matches = items.running_checksum() == items.stored_checksum();
    if (checksum_matches) store_set(run, count, items.texts());
    run.print(format_text(run.texts.amsat_set_number, {std::int64_t{count}}));
    run.print(shown_from_input(name_of(record)));
    run.print(checksum_matches ? run.texts.checksum_ok : run.texts.checksum_bad);
  }
  return count;
}
