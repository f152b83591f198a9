#pragma once
// The random pool's words for a loop that knows how many it takes: drawn a part at a time with
// one atomic step each (dsp_random_block), in the order and at the pool positions that calls of
// dsp_random() one by one would take them.

#include "patch/dsp_random.h"

#include <cstddef>
#include <cstdint>

class dsp_random_words {
public:
  // `count` is exactly the number of words the loop will take.
  explicit dsp_random_words(size_t count) : remaining_(count) {}

  uint32_t operator()() {
    if (next_ == filled_) {
      filled_ = remaining_ < part ? static_cast<uint32_t>(remaining_) : part;
      dsp_random_block(words_, filled_);
      remaining_ -= filled_;
      next_ = 0;
    }
    return words_[next_++];
  }

private:
  static constexpr uint32_t part = 96;
  uint32_t words_[part];
  size_t remaining_;
  uint32_t next_ = 0;
  uint32_t filled_ = 0;
};
