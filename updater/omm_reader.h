#pragma once

#include <cstddef>
#include <string_view>

#include "updater/updater_state.h"

// Larger OMM files are refused before they are parsed.
inline constexpr std::size_t OMM_FILE_LIMIT = 64u << 20;

// Reads an OMM file (CSV, JSON, XML or KVN, told apart by its content) and stores each good
// element set into new_list from slot 0 on, through record_buffer, as the two-line reader
// does. Returns how many it stored; 0 when the file cannot be opened, is too large, is none
// of the four forms or does not parse.
int read_omm_bulletin(UpdaterRun& run, std::string_view input_name);
