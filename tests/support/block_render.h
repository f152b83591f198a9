#pragma once
// Block after block of a test rig, collected.

#include <cstddef>
#include <iterator>
#include <vector>

namespace sound {

// Runs `blocks` blocks of `rig` (anything with run() and a one-block out_left array) and returns
// the left channel.
template <class rig_t> std::vector<float> render_left(rig_t& rig, size_t blocks) {
  const size_t block = std::size(rig.out_left);
  std::vector<float> left;
  left.reserve(blocks * block);
  for (size_t b = 0; b < blocks; ++b) {
    rig.run();
    left.insert(left.end(), rig.out_left, rig.out_left + block);
  }
  return left;
}

} // namespace sound
