#pragma once

#include <optional>
#include <string_view>

#include "orbit/ground.h"

// A station given on the command line: a Maidenhead locator of 4, 6 or 8 characters
// ("JN18", "JN18du", "JN18du45": the centre of its square, altitude 0), or "LAT,LON[,ALT]"
// in decimal degrees (north and east positive) and metres. Nothing for anything else.
std::optional<Geodetic> parse_place(std::string_view text);
