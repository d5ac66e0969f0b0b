#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/directory.h"
#include "platform/memory.h"

// What a run may use of the machine; main builds the real one, tests build doubles.
struct Platform {
  Console& console;
  Directory& directory;
  Clock& clock;
  Memory& memory;
};
