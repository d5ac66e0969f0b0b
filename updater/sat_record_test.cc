/*
 * Pins the disk form of a record and the rule for which of two epochs is newer. One test writes a
 * record with known values and checks the bytes at fixed offsets, another reads arbitrary bytes
 * and expects them back unchanged. The offsets are written as plain numbers rather than taken from
 * the header's constants, so a changed constant cannot move the expectation along with the code.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

#include "updater/sat_record.h"

namespace {

SatRecord every_field_distinct() {
  SatRecord r;
  set_name(r, "AO-13 OSCAR-13 XYZ");  // exactly 18 characters
  r.epoch_year = 91;
  r.epoch_day = 150.5;
  // A small, a negative, a two-byte and the lowest value show up both a swapped byte order and a
  // lost sign.
  r.reserved_words = {1, -2, 0x1234, -32768};
  r.inclination = 57.25;
  r.ra_of_node = 123.5;
  r.eccentricity = 0.6009622;
  r.arg_of_perigee = 250.125;
  r.mean_anomaly = 10.0625;
  r.reserved_real = -1.0;
  r.mean_motion = 2.09691;
  r.decay_rate = -8.7e-07;
  r.epoch_rev = 0x01020304;
  r.aux_real_1 = 3.0;
  r.aux_real_2 = 4.0;
  r.aux_word = 5;
  r.update_time = 677326530;
  // Above 32767, so a catalog number squeezed into a signed 16-bit word would come out wrong.
  r.catalog_number = 43017;
  r.drop_mark = -1;
  r.reserved_tail = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
  return r;
}

void expect_double_at(const RecordBytes& bytes, std::size_t at, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Byte i must hold bits 8*i to 8*i+7, the lowest byte first. For 150.5, whose bits are
  // 0x4062D00000000000, offsets 20 to 27 hold 00 00 00 00 00 D0 62 40.
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(bytes[at + i], static_cast<unsigned char>(bits >> (8 * i))) << "offset " << at + i;
}

}  // namespace

TEST(SatRecord, LaysOutEveryFieldLittleEndianWithoutGaps) {
  const RecordBytes bytes = record_bytes(every_field_distinct());
  EXPECT_EQ(std::memcmp(bytes.data(), "AO-13 OSCAR-13 XYZ", 18), 0);  // no terminating zero
  EXPECT_EQ(bytes[18], 91);
  EXPECT_EQ(bytes[19], 0);
  expect_double_at(bytes, 20, 150.5);
  const unsigned char words[8] = {0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80};
  EXPECT_EQ(std::memcmp(bytes.data() + 28, words, 8), 0);
  expect_double_at(bytes, 36, 57.25);
  expect_double_at(bytes, 44, 123.5);
  expect_double_at(bytes, 52, 0.6009622);
  expect_double_at(bytes, 60, 250.125);
  expect_double_at(bytes, 68, 10.0625);
  expect_double_at(bytes, 76, -1.0);
  expect_double_at(bytes, 84, 2.09691);
  expect_double_at(bytes, 92, -8.7e-07);
  const unsigned char rev[4] = {0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(bytes.data() + 100, rev, 4), 0);
  expect_double_at(bytes, 104, 3.0);
  expect_double_at(bytes, 112, 4.0);
  EXPECT_EQ(bytes[120], 5);
  EXPECT_EQ(bytes[121], 0);
  const unsigned char time[4] = {0xC2, 0x2E, 0x5F, 0x28};  // 677326530
  EXPECT_EQ(std::memcmp(bytes.data() + 122, time, 4), 0);
  const unsigned char catalog[4] = {0x09, 0xA8, 0x00, 0x00};  // 43017, in full 32 bits
  EXPECT_EQ(std::memcmp(bytes.data() + 126, catalog, 4), 0);
  EXPECT_EQ(bytes[130], 0xFF);
  EXPECT_EQ(bytes[131], 0xFF);
  const unsigned char tail[6] = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6};
  EXPECT_EQ(std::memcmp(bytes.data() + 132, tail, 6), 0);
}

TEST(SatRecord, ReadsBackEveryByte) {
  RecordBytes bytes{};
  // Since 7 is odd, the 138 values are all different modulo 256, so two bytes exchanged or a field
  // read from the wrong place cannot go unnoticed.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  EXPECT_EQ(record_bytes(read_record(bytes)), bytes);
  EXPECT_EQ(name_of(every_field_distinct()), "AO-13 OSCAR-13 XYZ");
}

TEST(SatRecord, NewerFollowsTheTwoLineCenturyRule) {
  struct Case {
    int year_a;
    double day_a;
    int year_b;
    double day_b;
    bool a_newer;
  };
  // The century turns between 56 and 57: 56 stands for 2056 and 57 for 1957, so 56 is the newer.
  // The pair with equal epochs must give false, as the comparison is strict.
  const Case cases[] = {
      {91, 151.2, 91, 150.5, true}, {91, 150.5, 91, 151.2, false}, {91, 100.0, 91, 100.0, false},
      {91, 1.1, 90, 365.9, true},   {26, 10.0, 99, 300.0, true},   {99, 300.0, 26, 10.0, false},
      {0, 1.0, 99, 365.0, true},    {56, 1.0, 57, 1.0, true},      {57, 1.0, 56, 1.0, false},
  };
  for (const Case& c : cases) {
    SatRecord a, b;
    a.epoch_year = static_cast<std::int16_t>(c.year_a);
    a.epoch_day = c.day_a;
    b.epoch_year = static_cast<std::int16_t>(c.year_b);
    b.epoch_day = c.day_b;
    EXPECT_EQ(is_newer(a, b), c.a_newer)
        << c.year_a << " " << c.day_a << " vs " << c.year_b << " " << c.day_b;
  }
}
