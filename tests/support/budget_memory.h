#pragma once

#include <cstddef>

#include "platform/memory.h"

// Memory that runs out: each obtained block takes its size from the budget, and the block
// number `refuse_at` (counted from 1) is refused whatever is left.
class BudgetMemory : public Memory {
 public:
  explicit BudgetMemory(std::size_t budget, std::size_t refuse_at = 0)
      : left_(budget), refuse_at_(refuse_at) {}
  std::size_t free_bytes() override { return left_; }
  bool obtain(std::size_t bytes) override {
    ++calls_;
    if (calls_ == refuse_at_ || bytes > left_) return false;
    left_ -= bytes;
    return true;
  }

 private:
  std::size_t left_;
  std::size_t refuse_at_;
  std::size_t calls_ = 0;
};
