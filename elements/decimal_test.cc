#include "elements/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

namespace {

std::string fixed_text(double value, int precision) {
  char text[FIXED_TEXT_ROOM];
  return std::string(text, put_fixed(text, text + sizeof text, value, precision));
}

std::string printf_text(double value, int precision) {
  char text[FIXED_TEXT_ROOM + 16];
  std::snprintf(text, sizeof text, "%.*f", precision, value);
  return text;
}

}  // namespace

// Each value as printf writes it: ties (0.125, 2.5), values just either side of one, the
// smallest and largest doubles, random bit patterns of every size.
TEST(PutFixed, WritesWhatPrintfWrites) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                1.5,
                                2.5,
                                0.125,
                                0.375,
                                -0.25,
                                1e-9,
                                1e10,
                                -1e10,
                                9.99999999995e9,
                                0.00005,
                                123.456789,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                NAN,
                                -INFINITY};
  for (const double tie : {0.125, 2.5, 0.0625, 1.00000005, 4.5e-8}) {
    values.push_back(std::nextafter(tie, 0.0));
    values.push_back(std::nextafter(tie, 10.0));
  }
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    // A mantissa and an exponent about the values of element sets, and a few far from them.
    const double mantissa = std::bit_cast<double>((random() >> 12) | 0x3FF0000000000000);
    const int exponent = static_cast<int>(random() % 80) - 50 + (i % 50 == 0 ? 900 : 0);
    values.push_back((i % 2 ? -1 : 1) * std::ldexp(mantissa, exponent));
    values.push_back(static_cast<double>(random() % 2000000) / 16384.0);  // ties at 4 decimals
  }
  for (const double value : values)
    for (int precision = 0; precision <= 10; ++precision)
      ASSERT_EQ(fixed_text(value, precision), printf_text(value, precision))
          << value << " to " << precision;
}
