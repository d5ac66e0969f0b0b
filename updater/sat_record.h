#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One satellite's element set. On disk (SATEL.DAT) 138 bytes, little-endian, no gaps:
//   0 name[18]  18 epoch_year i16  20 epoch_day f64  28 reserved_words 4 x i16
//  36 inclination  44 ra_of_node  52 eccentricity  60 arg_of_perigee  68 mean_anomaly
//  76 reserved_real  84 mean_motion  92 decay_rate (all f64)  100 epoch_rev i32
// 104 aux_real_1 f64  112 aux_real_2 f64  120 aux_word i16  122 update_time i32
// 126 catalog_number i32  130 drop_mark i16  132 reserved_tail[6]
struct SatRecord {
  std::array<char, 18> name{};  // an 18-character name has no terminating zero
  std::int16_t epoch_year = 0;
  double epoch_day = 0.0;
  std::array<std::int16_t, 4> reserved_words{};
  double inclination = 0.0;
  double ra_of_node = 0.0;
  double eccentricity = 0.0;
  double arg_of_perigee = 0.0;
  double mean_anomaly = 0.0;
  double reserved_real = 0.0;
  double mean_motion = 0.0;
  double decay_rate = 0.0;
  std::int32_t epoch_rev = 0;
  double aux_real_1 = 0.0;
  double aux_real_2 = 0.0;
  std::int16_t aux_word = 0;
  std::int32_t update_time = 0;
  std::int32_t catalog_number = 0;
  std::int16_t drop_mark = 0;
  std::array<unsigned char, 6> reserved_tail{};
};

constexpr std::size_t RECORD_SIZE = 138;
constexpr std::size_t MAX_SLOTS = 768;
constexpr std::int16_t DROPPED_MARK = -1;
constexpr std::int16_t DEFAULT_AUX_WORD = 5;
constexpr std::size_t NAME_SIZE = 18;

constexpr std::size_t NAME_AT = 0;
constexpr std::size_t EPOCH_YEAR_AT = 18;
constexpr std::size_t EPOCH_DAY_AT = 20;
constexpr std::size_t RESERVED_WORDS_AT = 28;
constexpr std::size_t INCLINATION_AT = 36;
constexpr std::size_t RA_OF_NODE_AT = 44;
constexpr std::size_t ECCENTRICITY_AT = 52;
constexpr std::size_t ARG_OF_PERIGEE_AT = 60;
constexpr std::size_t MEAN_ANOMALY_AT = 68;
constexpr std::size_t RESERVED_REAL_AT = 76;
constexpr std::size_t MEAN_MOTION_AT = 84;
constexpr std::size_t DECAY_RATE_AT = 92;
constexpr std::size_t EPOCH_REV_AT = 100;
constexpr std::size_t AUX_REAL_1_AT = 104;
constexpr std::size_t AUX_REAL_2_AT = 112;
constexpr std::size_t AUX_WORD_AT = 120;
constexpr std::size_t UPDATE_TIME_AT = 122;
constexpr std::size_t CATALOG_NUMBER_AT = 126;
constexpr std::size_t DROP_MARK_AT = 130;
constexpr std::size_t RESERVED_TAIL_AT = 132;
static_assert(RESERVED_TAIL_AT + 6 == RECORD_SIZE);

using RecordBytes = std::array<unsigned char, RECORD_SIZE>;

SatRecord read_record(std::span<const unsigned char, RECORD_SIZE> bytes);
void write_record(const SatRecord& record, std::span<unsigned char, RECORD_SIZE> bytes);
RecordBytes record_bytes(const SatRecord& record);

// The name up to its first zero byte, at most the 18 bytes of the field.
std::string_view name_of(const SatRecord& record);
void set_name(SatRecord& record, std::string_view name);  // cut to 18, zero-filled behind

// Newer by the two-line format's century rule (elements/calendar.h), then by the day.
bool is_newer(const SatRecord& candidate, const SatRecord& other);
