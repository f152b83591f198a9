#pragma once
// The whole engine front end with a patch, a MIDI clock and block rendering, for the voice
// manager, driver, renderer and sound tests.

#include "engine/poly/synth_poly.h"
#include "patch/patch_default.h"
#include "tests/support/block_render.h"
#include "tests/support/sound_measure.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace poly_test {

constexpr size_t block = synth_dsp_block_size;

struct poly_rig {
  synth_mapping_t mapping = synth_mapping_default();
  std::unique_ptr<synth_poly> poly = std::make_unique<synth_poly>(mapping);
  patch_t patch = patch_default();
  uint32_t now = 0;   // ms clock of the MIDI time stamps, also the engine time
  float in_left[block]{};
  float in_right[block]{};
  float out_left[block]{};
  float out_right[block]{};
  const double* host_ticks = nullptr;

  synth_poly& operator*() { return *poly; }
  synth_poly* operator->() { return poly.get(); }

  void send(std::initializer_list<uint8_t> bytes) { poly->process_midi(bytes.begin(), bytes.size(), now); }
  void send(const std::vector<uint8_t>& bytes) { poly->process_midi(bytes.data(), bytes.size(), now); }

  // One engine block at the current time, then the clock moves on by 1 ms.
  void run() {
    poly->process(patch.data, now, static_cast<double>(now), host_ticks, 0, in_left, in_right, out_left, out_right);
    ++now;
  }
  void run(size_t blocks) {
    for (size_t b = 0; b < blocks; ++b)
      run();
  }

  // Runs `blocks` blocks and returns the left channel.
  std::vector<float> render(size_t blocks) { return sound::render_left(*this, blocks); }

  size_t used_voices() const {
    size_t n = 0;
    for (size_t v = 0; v < synth_poly::voice_count; ++v)
      n += poly->renderer().is_voice_used(v) ? 1 : 0;
    return n;
  }

  // The voice whose held list holds `note`, or voice_count.
  size_t voice_holding(uint8_t note) const {
    for (size_t v = 0; v < synth_poly::voice_count; ++v) {
      const synth_note_list_t& held = poly->input(v).held;
      for (size_t i = 0; i < held.count; ++i)
        if (held.notes[i] == note)
          return v;
    }
    return synth_poly::voice_count;
  }
};

inline std::vector<uint8_t> list_notes(const synth_note_list_t& list) {
  return std::vector<uint8_t>(list.notes, list.notes + list.count);
}

using sound::peak;
using sound::zero_crossing_hz;

} // namespace poly_test
