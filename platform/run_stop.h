#pragma once

// Ends a run. Not a std::exception, so no generic handler on the way up can swallow it.
// Only the run function of a program catches it; main returns its status.
struct RunStop {
  int exit_status;
};
