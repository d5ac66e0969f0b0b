#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lister/utc_time.h"
#include "lister/where.h"
#include "texts/lister_texts.h"

// The options of the position and pass modes.
struct SkyRequest {
  std::optional<WherePlace> station;  // --at
  std::optional<UnixTime> from;       // --from; the clock when absent
  std::vector<std::string> only;      // --only, each a name or a catalog number
  bool json = false;
  std::string first_option;  // the first of these options met, for a line without its mode
};

// When args[at] is one of these options, takes it and its value (the next argument, whatever
// it starts with, or what follows "="), moves `at` past them and returns true; `error` gets
// the message for a missing or bad value.
bool take_sky_option(const std::vector<std::string>& args, std::size_t& at, SkyRequest& request,
                     const ListerTexts& texts, std::optional<std::string>& error);
