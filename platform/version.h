#pragma once

#include <string_view>

// The suite's version, given by the top-level CMake file to every target of the project.
#ifndef VOK_VERSION
#error "VOK_VERSION comes from the top-level CMake file"
#endif
inline constexpr std::string_view SUITE_VERSION = VOK_VERSION;
