#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "texts/statistics_texts.h"

// One whole run of the log statistics program: the configuration, the first pass, one pass
// and one report per port, the report over all ports. Gives the exit status: 0, 1 after a
// check failed, or the error number of an input/output failure.
int run_statistics(const std::vector<std::string>& args, const StatisticsTexts& texts,
                   Platform& platform);
