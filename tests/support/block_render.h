#pragma once
// Block after block of a test rig, collected.

#include <cstddef>
#include <iterator>
#include <vector>

namespace sound {

struct stereo_t {
  std::vector<float> left;
  std::vector<float> right;
};

// Runs `blocks` blocks of `rig` (anything with run() and one-block out_left and out_right arrays)
// and returns both channels.
template <class rig_t> stereo_t render_stereo(rig_t& rig, size_t blocks) {
  const size_t block = std::size(rig.out_left);
  stereo_t out;
  out.left.reserve(blocks * block);
  out.right.reserve(blocks * block);
  for (size_t b = 0; b < blocks; ++b) {
    rig.run();
    out.left.insert(out.left.end(), rig.out_left, rig.out_left + block);
    out.right.insert(out.right.end(), rig.out_right, rig.out_right + block);
  }
  return out;
}

// The same, the left channel only.
template <class rig_t> std::vector<float> render_left(rig_t& rig, size_t blocks) {
  return render_stereo(rig, blocks).left;
}

} // namespace sound
