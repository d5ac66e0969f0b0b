#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "texts/updater_texts.h"

// One whole run of the element updater; returns the exit status.
int run_updater(const std::vector<std::string>& args, const UpdaterTexts& texts,
                Platform& platform);
