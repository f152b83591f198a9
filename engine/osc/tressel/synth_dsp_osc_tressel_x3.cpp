/*
 * Smooths two pitch offsets and a detune, then passes them to the core chosen by the waveform
 * byte. Only that core renders, so the others keep their state until chosen again.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_x3.h"

#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

namespace b = metapatch_osc_tressel_x3_param;

template <class Core> void run(Core& core, float o2, float o3, float spread, float* out, float pitch) {
  // Whole semitones first, then the spread.
  core.offset2 = std::round(o2) - spread;
  // With o2 = 6.7, o3 = 7.2 and spread 0.25 the offsets are 6.75 and 7.25; rounding after the
  // spread would lose it or jump a semitone.
  core.offset3 = std::round(o3) + spread;
  core.process(out, synth_dsp_block_size, pitch);
}

} // namespace

void synth_dsp_osc_tressel_x3::process(synth_dsp_osc_process_param_t& param) {
  const float pitch = synth_dsp_osc_pitch(param);
  const float o2 = tressel_semitones(pitch2, param, b::pitch2);
  const float o3 = tressel_semitones(pitch3, param, b::pitch3);
  const float spread = 0.5f * detune.update(synth_dsp_bipolar_byte(param.record[b::detune], param.slots));
  switch (param.record[b::waveform]) {
  case 1:
    run(saw, o2, o3, spread, param.out, pitch);
    break;
  case 2:
    run(triangle, o2, o3, spread, param.out, pitch);
    break;
  case 3:
    run(sine, o2, o3, spread, param.out, pitch);
    break;
  case 4:
    // The ring takes the offsets unrounded, so they glide with the smoothers.
    ring.offset2 = o2 - spread;
    ring.offset3 = o3 + spread;
    ring.process(param.out, synth_dsp_block_size, pitch);
    break;
  default:
    run(square, o2, o3, spread, param.out, pitch);
    break;
  }
}
