#pragma once

#include <string_view>

#include "updater/omm_forms.h"

// The two forms read through a library parser, as streams of events: no document tree is
// built, and XML goes to its parser in pieces.
ScanResult scan_omm_json(std::string_view bytes, const OmmSetTaker& take);
ScanResult scan_omm_xml(std::string_view bytes, const OmmSetTaker& take);
