#pragma once
// A note rendered from a patch through one voice or through the 16-voice engine, for sound tests
// that need no more control than the patch. Seed dsp_random first where the patch uses noise.

#include "tests/engine/poly_fixture.h"
#include "tests/engine/voice_fixture.h"
#include "tests/support/block_render.h"

#include <cstdint>
#include <vector>

namespace sound {

// One voice, reset to the patch, plays `note` from the first block on: `blocks` blocks.
inline stereo_t render_note_stereo(const patch_t& patch, uint8_t note, uint8_t velocity, size_t blocks) {
  voice_test::voice_rig r;
  r.patch = patch;
  r.reset();
  r.press(note, velocity);
  return render_stereo(r, blocks);
}

inline std::vector<float> render_note(const patch_t& patch, uint8_t note, uint8_t velocity, size_t blocks) {
  return render_note_stereo(patch, note, velocity, blocks).left;
}

// The engine with the patch receives a MIDI note-on after its hard-reset block: the next `blocks`
// blocks (a new voice is muted for its first 16).
inline stereo_t render_poly_note_stereo(const patch_t& patch, uint8_t note, uint8_t velocity, size_t blocks) {
  poly_test::poly_rig rig;
  rig.patch = patch;
  rig.run();
  rig.send({0x90, note, velocity});
  return render_stereo(rig, blocks);
}

inline std::vector<float> render_poly_note(const patch_t& patch, uint8_t note, uint8_t velocity, size_t blocks) {
  return render_poly_note_stereo(patch, note, velocity, blocks).left;
}

} // namespace sound
