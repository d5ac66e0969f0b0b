#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/directory.h"
#include "updater/sat_record.h"

// The records of a data base file, in the order stored. The file is found as the updater
// finds it (letter case aside), and must be whole records.
struct DatabaseFault {
  enum class Kind { MISSING, UNREADABLE, BAD_SIZE } kind;
  int error = 0;             // errno, for unreadable
  std::uint64_t size = 0;    // for bad_size
  std::string name_on_disk;  // for unreadable
};
std::variant<std::vector<SatRecord>, DatabaseFault> database_records(Directory& directory,
                                                                     std::string_view name);
