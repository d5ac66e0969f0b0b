#pragma once

#include <string>

#include "statistics/report_figures.h"

// The run's figures as one JSON object, UTF-8, every number whole.
std::string report_data_json(const RunFigures& figures);
