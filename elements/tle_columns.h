#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ascii.h"

// The columns of a two-line element set, 1-based and inclusive as the format counts them:
//   line 1:  1 "1"  3-7 catalog number  8 classification  10-17 international designator
//            19-20 epoch year  21-32 epoch day  34-43 first derivative of the mean motion
//            45-52 second derivative, point assumed  54-61 BSTAR, point assumed
//            63 ephemeris type  65-68 element set number  69 check digit
//   line 2:  1 "2"  3-7 catalog number  9-16 inclination  18-25 RA of node
//            27-33 eccentricity, point assumed  35-42 argument of perigee
//            44-51 mean anomaly  53-63 mean motion  64-68 revolution number  69 check digit
struct ColumnRange {
  std::size_t first;
  std::size_t last;
  constexpr std::size_t width() const { return last - first + 1; }
};

inline constexpr ColumnRange TLE_LINE_NUMBER{1, 1};
inline constexpr ColumnRange TLE_CATALOG_NUMBER{3, 7};
inline constexpr ColumnRange TLE_CLASSIFICATION{8, 8};
inline constexpr ColumnRange TLE_DESIGNATOR{10, 17};
inline constexpr ColumnRange TLE_EPOCH_YEAR{19, 20};
inline constexpr ColumnRange TLE_EPOCH_DAY{21, 32};
inline constexpr ColumnRange TLE_DECAY_RATE{34, 43};
inline constexpr ColumnRange TLE_SECOND_DERIVATIVE{45, 52};
inline constexpr ColumnRange TLE_BSTAR{54, 61};
inline constexpr ColumnRange TLE_EPHEMERIS_TYPE{63, 63};
inline constexpr ColumnRange TLE_ELEMENT_SET_NUMBER{65, 68};
inline constexpr ColumnRange TLE_INCLINATION{9, 16};
inline constexpr ColumnRange TLE_RA_OF_NODE{18, 25};
inline constexpr ColumnRange TLE_ECCENTRICITY{27, 33};
inline constexpr ColumnRange TLE_ARG_OF_PERIGEE{35, 42};
inline constexpr ColumnRange TLE_MEAN_ANOMALY{44, 51};
inline constexpr ColumnRange TLE_MEAN_MOTION{53, 63};
inline constexpr ColumnRange TLE_EPOCH_REV{64, 68};
inline constexpr ColumnRange TLE_CHECK_DIGIT{69, 69};
inline constexpr std::size_t TLE_LINE_LENGTH = 69;

// The text of `range` in `line`, as far as the line goes.
constexpr std::string_view columns(std::string_view line, ColumnRange range) {
  return characters(line, range.first, range.last);
}

// Writes `text` into `range` of `line` when it fills the range exactly (the line is made
// long enough first); false, and the line unchanged, when it does not.
inline bool put_columns(std::string& line, ColumnRange range, std::string_view text) {
  if (text.size() != range.width()) return false;
  if (line.size() < range.last) line.resize(range.last, ' ');
  line.replace(range.first - 1, range.width(), text);
  return true;
}
