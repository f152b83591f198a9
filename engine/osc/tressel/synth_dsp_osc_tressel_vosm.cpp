/*
 * Smooths the level, two formant increments and the carrier shape, then renders a VOSIM block from
 * them.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_vosm.h"

#include "engine/dsp/dsp_pitch_tables.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_vosm_param;

void synth_dsp_osc_tressel_vosm::process(synth_dsp_osc_process_param_t& param) {
  // 0.9862751 x 0.88 rising or holding, 0.9862751 x 0.988 falling.
  const float target = dsp_clamp(param.level, 0.0f, 1.0f);
  // One block takes the level from 0 to about 0.13 towards a target of 1, but from 1 only to about
  // 0.97 towards 0.
  level = target + (level - target) * (level <= target ? 0.8679221f : 0.9744397f);
  param.level = level;

  const uint8_t bytes[2] = {b::formant2, b::formant3};
  for (size_t i = 0; i < 2; ++i) {
    const float note = dsp_clamp(synth_dsp_param_value(param.record[bytes[i]], param.slots), 1.0f, 127.0f);
    const float f = dsp_osc_pitch_increment(note);
    // The smoothing acts on increments, not notes, and covers about 6.7% of the remaining distance
    // per block.
    formant[i] = f + 0.9332334f * (formant[i] - f);
  }
  const float s = tressel_unipolar(shape, param, b::carrier_shape);
  const float carrier = tressel_increment(param);
  core.process(param.out, synth_dsp_block_size, carrier, formant[0], formant[1], s);
}
