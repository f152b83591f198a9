/*
 * Sets the saw core's shape once a block, then runs it per sample with the increment ramped from
 * the last block's value, handing `carry` from sample to sample.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_csaw.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_csaw_param;

void synth_dsp_osc_tressel_csaw::process(synth_dsp_osc_process_param_t& param) {
  const float increment = tressel_increment(param);
  const int32_t n = tressel_word(notch_width, param, b::notch_width);
  const int32_t d = tressel_word(depth, param, b::discontinuity_depth);
  // The top word, 32767, gives three eighths of the 32-bit range.
  core.width = static_cast<uint32_t>(n) * 49152u;
  core.shift = (32767 - d) >> 4;
  core.depth = (d >> 2) - 2048;

  dsp_parameter_ramp f(previous_increment, increment, synth_dsp_block_size);
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    param.out[k] = core.process(carry, f.next());
  previous_increment = increment;
}
