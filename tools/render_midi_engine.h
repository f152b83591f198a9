#pragma once
// The engine side of render_midi: the settings a rendering plays with, by default those of a new
// plug-in instance, and the rendering of timed MIDI events through the 16-voice engine.

#include "engine/midi/midi_file.h"
#include "engine/poly/synth_poly.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/patch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Poly or mono input: as a new instance plays the patch, or forced either way.
enum class render_voice_mode_t : uint8_t { as_instance, mono, poly };

// The patch's polyphony mode (in the general section's first slot, at the start of the record): 0
// follows the instance's global mode, 1 is polyphonic, 2 monophonic.
inline constexpr size_t render_polyphony_mode_byte = metapatch_general_general_param::polyphony_mode;
inline constexpr uint8_t render_polyphony_mode_poly = 1;

// A new instance's master volume, 160 of 255, as the processor turns it into the engine's gain.
inline constexpr float render_instance_master = 160 * 0.003921569f;

struct render_settings_t {
  render_voice_mode_t voice_mode = render_voice_mode_t::as_instance;
  uint64_t polyphony = 16;
  uint32_t tempo = 120;
  float master = render_instance_master;
  bool limiter = false;
  unsigned long long seed = 1;
};

// Whether the engine takes notes polyphonically. A new instance's global mode is monophonic, so a
// patch that follows it plays mono.
inline bool render_polyphonic(const patch_t& patch, render_voice_mode_t mode) {
  if (mode != render_voice_mode_t::as_instance)
    return mode == render_voice_mode_t::poly;
  return patch.data[render_polyphony_mode_byte] == render_polyphony_mode_poly;
}

// `total_ms` milliseconds of the engine playing `patch` and the events, as interleaved stereo
// samples at 48 kHz. The same patch, events and settings always give the same samples.
inline std::vector<float> render_midi_events(const patch_t& patch, const midi_file_t& events, double total_ms,
                                             const render_settings_t& settings) {
  constexpr size_t block = synth_dsp_block_size;
  dsp_denormal_guard denormals;
  dsp_random_seed(settings.seed);
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  poly->set_polyphony(settings.polyphony);
  poly->set_polyphonic(render_polyphonic(patch, settings.voice_mode));
  poly->set_tempo(settings.tempo);
  poly->set_master(settings.master);
  poly->set_limiter(settings.limiter);

  float in_left[block]{}, in_right[block]{}, out_left[block], out_right[block];
  // The first block rebuilds every voice and renders nothing; event time 0 is the block after it.
  poly->process(patch.data, 0, 0.0, nullptr, 0, in_left, in_right, out_left, out_right);

  const size_t blocks = static_cast<size_t>(std::ceil(total_ms));
  std::vector<float> audio;
  audio.reserve(blocks * block * 2);
  size_t next = 0;
  for (size_t b = 0; b < blocks; ++b) {
    const uint32_t now = static_cast<uint32_t>(b + 1);
    // Events due within this block's millisecond are handed over before it.
    while (next < events.events.size() && events.events[next].time_ms < static_cast<double>(b + 1)) {
      const midi_file_event_t& e = events.events[next++];
      poly->process_midi(events.bytes.data() + e.offset, e.size, now);
    }
    poly->process(patch.data, now, static_cast<double>(now), nullptr, 0, in_left, in_right, out_left, out_right);
    for (size_t k = 0; k < block; ++k) {
      audio.push_back(out_left[k]);
      audio.push_back(out_right[k]);
    }
  }
  return audio;
}
