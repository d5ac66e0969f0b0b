#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::string_view CONFIG_FILE_NAME = "LOGVOK.CNF";
inline constexpr std::size_t MAX_PORT_LINES = 9;
inline constexpr std::size_t MAX_CALL_PREFIXES = 40;

// The facts about the BBS that the log does not hold, read once from LOGVOK.CNF and never
// changed afterwards. Texts are code page 437 bytes, already cut to their widths.
struct StatConfig {
  std::string bbs_callsign;  // at most 6 characters
  // Index = port index (0 "@" to 8 "H"); at most 10 characters each.
  std::array<std::string, MAX_PORT_LINES> port_names{"", "1", "2", "3", "4", "5", "6", "7", "8"};
  std::array<std::string, MAX_PORT_LINES> port_descriptions{"",  " ", " ", " ", " ",
                                                            " ", " ", " ", " "};
  bool direct_video = true;  // read and checked; both values draw the same way here
  // Entries 1 to call_prefix_count are in use (entry 0 stays empty); at most 4 characters,
  // upper case.
  std::array<std::string, MAX_CALL_PREFIXES + 1> call_prefixes{};
  std::uint8_t call_prefix_count = 0;
  std::string home_area_name;  // at most 255 characters
};
