#pragma once

#include <string_view>

#include "updater/updater_state.h"

// Each reader opens `input_name`, stores the accepted sets into new_list from slot 0 on
// (through record_buffer) and returns how many it stored; 0 when the file cannot be opened.
int read_amsat_bulletin(UpdaterRun& run, std::string_view input_name);
int read_nasa_bulletin(UpdaterRun& run, std::string_view input_name);
