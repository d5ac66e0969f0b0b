/*
 * Converts satellite records between the SatRecord struct and their 138-byte little-endian form,
 * and supplies the name and epoch helpers that the sorting and duplicate code builds on. Reading
 * and writing go field by field through the offset constants of the header, using small helpers
 * that add signed and floating-point types to the unsigned little-endian accessors. read_record
 * and write_record must stay mirror images: a field handled in only one of them would be lost on a
 * round trip.
 */
#include "updater/sat_record.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "elements/calendar.h"
#include "updater/le_bytes.h"

namespace {

// The 64 bits are taken over as they are, with no numeric conversion, so any stored value comes
// back with the same bytes.
double get_double(std::span<const unsigned char> in, std::size_t at) {
  return std::bit_cast<double>(get_le64(in, at));
}

void put_double(std::span<unsigned char> out, std::size_t at, double value) {
  put_le64(out, at, std::bit_cast<std::uint64_t>(value));
}

// The unsigned word is reinterpreted as two's complement: bytes FF FF give 0xFFFF and so -1, the
// value of DROPPED_MARK.
std::int16_t get_i16(std::span<const unsigned char> in, std::size_t at) {
  return static_cast<std::int16_t>(get_le16(in, at));
}

std::int32_t get_i32(std::span<const unsigned char> in, std::size_t at) {
  return static_cast<std::int32_t>(get_le32(in, at));
}

void put_i16(std::span<unsigned char> out, std::size_t at, std::int16_t value) {
  put_le16(out, at, static_cast<std::uint16_t>(value));
}

void put_i32(std::span<unsigned char> out, std::size_t at, std::int32_t value) {
  put_le32(out, at, static_cast<std::uint32_t>(value));
}

}  // namespace

// The struct cannot simply be copied from the bytes: epoch_day lies at offset 20 on disk, while a
// compiler usually pads the struct to align a double.
SatRecord read_record(std::span<const unsigned char, RECORD_SIZE> bytes) {
  SatRecord r;
  // All 18 bytes are taken, including any behind the first zero, so that writing the record back
  // changes nothing.
  std::memcpy(r.name.data(), bytes.data() + NAME_AT, NAME_SIZE);
  r.epoch_year = get_i16(bytes, EPOCH_YEAR_AT);
  r.epoch_day = get_double(bytes, EPOCH_DAY_AT);
  // Four words at 28, 30, 32 and 34, ending where inclination starts at 36.
  for (std::size_t i = 0; i < r.reserved_words.size(); ++i)
    r.reserved_words[i] = get_i16(bytes, RESERVED_WORDS_AT + 2 * i);
  r.inclination = get_double(bytes, INCLINATION_AT);
  r.ra_of_node = get_double(bytes, RA_OF_NODE_AT);
  r.eccentricity = get_double(bytes, ECCENTRICITY_AT);
  r.arg_of_perigee = get_double(bytes, ARG_OF_PERIGEE_AT);
  r.mean_anomaly = get_double(bytes, MEAN_ANOMALY_AT);
  r.reserved_real = get_double(bytes, RESERVED_REAL_AT);
  r.mean_motion = get_double(bytes, MEAN_MOTION_AT);
  r.decay_rate = get_double(bytes, DECAY_RATE_AT);
  r.epoch_rev = get_i32(bytes, EPOCH_REV_AT);
  r.aux_real_1 = get_double(bytes, AUX_REAL_1_AT);
  r.aux_real_2 = get_double(bytes, AUX_REAL_2_AT);
  r.aux_word = get_i16(bytes, AUX_WORD_AT);
  r.update_time = get_i32(bytes, UPDATE_TIME_AT);
  r.catalog_number = get_i32(bytes, CATALOG_NUMBER_AT);
  r.drop_mark = get_i16(bytes, DROP_MARK_AT);
  std::copy_n(bytes.data() + RESERVED_TAIL_AT, r.reserved_tail.size(), r.reserved_tail.data());
  return r;
}

// The fields cover all 138 bytes without a gap, so whatever the buffer held before is fully
// overwritten.
void write_record(const SatRecord& r, std::span<unsigned char, RECORD_SIZE> bytes) {
  std::memcpy(bytes.data() + NAME_AT, r.name.data(), NAME_SIZE);
  put_i16(bytes, EPOCH_YEAR_AT, r.epoch_year);
  put_double(bytes, EPOCH_DAY_AT, r.epoch_day);
  for (std::size_t i = 0; i < r.reserved_words.size(); ++i)
    put_i16(bytes, RESERVED_WORDS_AT + 2 * i, r.reserved_words[i]);
  put_double(bytes, INCLINATION_AT, r.inclination);
  put_double(bytes, RA_OF_NODE_AT, r.ra_of_node);
  put_double(bytes, ECCENTRICITY_AT, r.eccentricity);
  put_double(bytes, ARG_OF_PERIGEE_AT, r.arg_of_perigee);
  put_double(bytes, MEAN_ANOMALY_AT, r.mean_anomaly);
  put_double(bytes, RESERVED_REAL_AT, r.reserved_real);
  put_double(bytes, MEAN_MOTION_AT, r.mean_motion);
  put_double(bytes, DECAY_RATE_AT, r.decay_rate);
  put_i32(bytes, EPOCH_REV_AT, r.epoch_rev);
  put_double(bytes, AUX_REAL_1_AT, r.aux_real_1);
  put_double(bytes, AUX_REAL_2_AT, r.aux_real_2);
  put_i16(bytes, AUX_WORD_AT, r.aux_word);
  put_i32(bytes, UPDATE_TIME_AT, r.update_time);
  put_i32(bytes, CATALOG_NUMBER_AT, r.catalog_number);
  put_i16(bytes, DROP_MARK_AT, r.drop_mark);
  std::copy_n(r.reserved_tail.data(), r.reserved_tail.size(), bytes.data() + RESERVED_TAIL_AT);
}

RecordBytes record_bytes(const SatRecord& record) {
  RecordBytes bytes{};
  write_record(record, bytes);
  return bytes;
}

// The view points into the record, so it must not outlive it or be used after the name changes.
// Without a zero byte, find returns the end and the view covers all 18 characters.
std::string_view name_of(const SatRecord& record) {
  const auto end = std::find(record.name.begin(), record.name.end(), '\0');
  return std::string_view(record.name.data(), static_cast<std::size_t>(end - record.name.begin()));
}

void set_name(SatRecord& record, std::string_view name) {
  // Clearing first keeps the tail of a longer old name from showing behind a shorter one. It also
  // means that name must not be a view into this same record.
  record.name.fill('\0');
  std::copy_n(name.data(), std::min(name.size(), NAME_SIZE), record.name.data());
}

// Strict: two equal epochs are not newer either way, and the caller settles the tie. Year 26, day
// 10 beats year 99, day 300, because 2026 is compared with 1999.
bool is_newer(const SatRecord& candidate, const SatRecord& other) {
  const int year = full_epoch_year(candidate.epoch_year);
  const int other_year = full_epoch_year(other.epoch_year);
  return year > other_year || (year == other_year && candidate.epoch_day > other.epoch_day);
}
