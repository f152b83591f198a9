/*
 * Draws a whole block of random words in one call and maps each linearly to one sample.
 */
#include "engine/osc/tressel/synth_dsp_osc_noise.h"

#include "patch/dsp_random.h"

void synth_dsp_osc_noise::process(synth_dsp_osc_process_param_t& param) {
  uint32_t words[synth_dsp_block_size];
  dsp_random_block(words, synth_dsp_block_size);
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    param.out[k] = static_cast<float>(words[k]) * 4.656612873e-10f - 1.0f; // w x 2^-31 - 1
}
