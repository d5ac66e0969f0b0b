#pragma once

#include <cstddef>

// What the element updater asks before it takes its record slots. Slots live in the run's
// state, so obtaining one only asks this probe whether the platform could have given it.
class Memory {
 public:
  virtual ~Memory() = default;
  virtual std::size_t free_bytes() = 0;
  virtual bool obtain(std::size_t bytes) = 0;
};

// Memory is plentiful here: every slot is obtained and the reserve is never reached.
class SystemMemory : public Memory {
 public:
  std::size_t free_bytes() override { return static_cast<std::size_t>(1) << 30; }
  bool obtain(std::size_t) override { return true; }
};
