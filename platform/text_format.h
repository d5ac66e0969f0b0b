#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One value for a %d, %u or %s of a text table.
using TextArg = std::variant<std::int64_t, std::string_view>;

// Fills %d, %u and %s in order ("%%" is one "%"); knows nothing else, so a table text is
// never handed to printf as its format. A placeholder without a value stays as written.
std::string format_text(std::string_view pattern, std::initializer_list<TextArg> args);
