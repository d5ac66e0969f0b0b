/*
 * Turns the place given on the command line into a Geodetic, or into nothing. A comma chooses the
 * grammar: text without one goes to locator, which narrows a cell pair by pair, and text with one
 * is cut into numbers that decimal reads in full and parse_place checks against their ranges.
 */
#include "lister/station_place.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/ascii.h"

namespace {

constexpr double LOWEST_ALTITUDE_M = -500.0;  // below the Dead Sea shore
constexpr double HIGHEST_ALTITUDE_M = 100'000.0;

std::optional<Geodetic> locator(std::string_view text) {
  if (text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  // Pairs of fields, squares, subsquares and extended squares: letters A-R, digits, letters
  // A-X, digits; each pair is longitude then latitude.
  double longitude = -180.0;
  double latitude = -90.0;
  double width = 360.0;  // of the current longitude cell, degrees
  double height = 180.0;
  for (std::size_t pair = 0; pair * 2 < text.size(); ++pair) {
    const char a = upper_ascii(text[pair * 2]);
    const char b = upper_ascii(text[pair * 2 + 1]);
    int divisions, x, y;
    if (pair % 2 == 1) {
      if (!is_ascii_digit(a) || !is_ascii_digit(b)) return std::nullopt;
      divisions = 10;
      x = a - '0';
      y = b - '0';
    } else {
      const char last = pair == 0 ? 'R' : 'X';
      if (a < 'A' || a > last || b < 'A' || b > last) return std::nullopt;
      divisions = pair == 0 ? 18 : 24;
      x = a - 'A';
      y = b - 'A';
    }
    // A pair cuts the current cell and steps to the south-west corner of the part it names. JN18:
    // J is 9 and N is 13, so 0 and 40 degrees in a cell 20 by 10; then 1 and 8 give 2 and 48 in a
    // cell 2 by 1, whose centre is 48.5, 3.0.
    width /= divisions;
    height /= divisions;
    longitude += x * width;
    latitude += y * height;
  }
  return Geodetic{latitude + height / 2.0, longitude + width / 2.0, 0.0};
}

std::optional<double> decimal(std::string_view text) {
  // std::from_chars does not take a leading plus sign.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars stops at the first character it cannot use and accepts exponents, "inf" and
  // "nan"; here the whole text must be a plain decimal number.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
      !std::isfinite(value) || text.find_first_of("eEnNiI") != std::string_view::npos)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<Geodetic> parse_place(std::string_view text) {
  const std::size_t first = text.find(',');
  if (first == std::string_view::npos) return locator(text);
  const std::size_t second = text.find(',', first + 1);
  const auto latitude = decimal(text.substr(0, first));
  const auto longitude =
      decimal(text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
  std::optional<double> altitude = 0.0;
  // A third comma stays in this last part, where decimal refuses it.
  if (second != std::string_view::npos) altitude = decimal(text.substr(second + 1));
  if (!latitude || !longitude || !altitude || std::fabs(*latitude) > 90.0 ||
      std::fabs(*longitude) > 180.0 || *altitude < LOWEST_ALTITUDE_M ||
      *altitude > HIGHEST_ALTITUDE_M)
    return std::nullopt;
  // Typed in metres, held in kilometres.
  return Geodetic{*latitude, *longitude, *altitude / 1000.0};
}
