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

// Made from the digits, the same text as the double's shortest one, for the forms element
// sets are written in and random ones; texts it leaves to the double are left whole.
TEST(PutShortestDecimal, WritesWhatTheDoubleWrites) {
  const auto written = [](std::string_view text) -> std::optional<std::string> {
    char out[SHORTEST_DECIMAL_ROOM];
    const char* end = put_shortest_decimal(out, text);
    if (end == nullptr) return std::nullopt;
    return std::string(static_cast<const char*>(out), end);
  };
  struct Case {
    std::string_view text;
    std::string_view expected;  // "" when left to the double
  };
  const Case cases[] = {
      {"098.2548", "98.2548"},   {"097.3960", "97.396"},      {"+1", "1"},
      {".5", "0.5"},             {"-.5", "-0.5"},             {"5.", "5"},
      {"-000.000", "-0"},        {"+0", "0"},                 {"0e9999", "0"},
      {"0.001", "0.001"},        {"0.0001", "1e-04"},         {"10000", "10000"},
      {"100000", "1e+05"},      {".22483E-4", "2.2483e-05"}, {"1.5E-9", "1.5e-09"},
      {"-1.6E-7", "-1.6e-07"},   {"12345678901234.5", "12345678901234.5"},
      {"1e-300", "1e-300"},      {"00012e+0002", "1200"},     {"1e-301", ""},
      {"1e15", ""},              {"1234567890123456", ""},    {"0.30000000000000004", ""},
      {" 1", ""},                {"1 ", ""},                  {"+-5", ""},
      {"--5", ""},               {"1.2.3", ""},               {".", ""},
      {"-", ""},                 {"", ""},                    {"1e", ""},
      {"1e+", ""},               {"0x10", ""},                {"inf", ""},
      {"nan", ""},               {"1e100000", ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = written(c.text);
    EXPECT_EQ(text.value_or(""), c.expected) << c.text;
    if (text) {
      EXPECT_EQ(*text, shortest_text(*decimal_real(c.text))) << c.text;
    }
  }
  std::mt19937_64 random(23);
  const auto digit_run = [&](std::size_t size) {
    std::string run;
    for (std::size_t i = 0; i < size; ++i) run += static_cast<char>('0' + random() % 10);
    return run;
  };
  int handled = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text = std::string(random() % 3 == 0 ? "-" : random() % 5 == 0 ? "+" : "") +
                       std::string(random() % 3, '0') + digit_run(random() % 9);
    if (random() % 4 != 0) {
      // Appended one by one: a literal joined to a temporary string makes GCC 12 at -O3 warn
      // of an overlap there is not.
      text += '.';
      text.append(random() % 4 == 0 ? random() % 8 : 0, '0');
      text += digit_run(random() % 13);
      text.append(random() % 3, '0');
    }
    if (random() % 3 == 0)
      text += std::string(random() % 2 ? "e" : "E") +
              (random() % 2 ? "-" : random() % 2 ? "+" : "") + std::string(random() % 2, '0') +
              std::to_string(random() % (i % 10 == 0 ? 330 : 25));
    const std::optional<std::string> made = written(text);
    const std::optional<double> value = decimal_real(text);
    if (!made) continue;
    ++handled;
    ASSERT_TRUE(value) << text;
    ASSERT_EQ(*made, shortest_text(*value)) << text;
  }
  EXPECT_GT(handled, 100000);
}
