#pragma once

#include <vector>

#include "orbit/ground.h"

// The passes of one satellite over a station: from its rise above the horizon (AOS, elevation
// 0, no refraction) to its set (LOS), found to within 0.01 s, and the highest point between.

struct SkyPoint {
  double time = 0.0;  // seconds from the start of the window
  double azimuth = 0.0;
  double elevation = 0.0;
};

struct Pass {
  SkyPoint aos, highest, los;
  bool in_progress = false;  // up at the window's start, which is its aos
  bool still_up = false;     // up at the end of the search, which is its los
};

struct PassSearch {
  std::vector<Pass> passes;  // those whose AOS lies in the window, in order
  bool always_up = false;    // above the horizon through the whole window: no passes then
  double start_elevation = 0.0;
  Sgp4Error error = Sgp4Error::NONE;  // the model stopped: the passes before it are kept
};

// Passes with AOS in [0, window) seconds from `start`, each followed to its LOS up to
// `window + overrun`.
PassSearch find_passes(Sgp4& model, const Station& station, const JulianDate& start,
                       double window, double overrun);
