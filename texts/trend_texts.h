#pragma once

#include <string_view>

// The words of the page's trend section, as code page 437 bytes.
struct TrendTexts {
  std::string_view heading;
  std::string_view intro;        // %s: the history's file name
  std::string_view connections;  // one chart's title
  std::string_view minutes;
  std::string_view all_ports;
  std::string_view port;         // %s: the port's letter; its name follows
  std::string_view this_week;    // beside the mark of this run's week
};

extern const TrendTexts ENGLISH_TREND_TEXTS;
extern const TrendTexts FRENCH_TREND_TEXTS;
