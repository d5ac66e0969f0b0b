#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Where the page or the data goes as it is made, part by part: its file, or a string. Only
// one part is held in memory at a time, not the whole file.
using TextSink = std::function<void(std::string_view)>;

// The parts handed on are this long at least (but the last), so that the file takes each
// in one write.
inline constexpr std::size_t TEXT_PART = 64 * 1024;
