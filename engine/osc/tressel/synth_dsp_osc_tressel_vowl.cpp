/*
 * Sets the vowel and formant scale for the block, starts a consonant if a trigger arrives, then
 * renders.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_vowl.h"

#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_vowl_param;

void synth_dsp_osc_tressel_vowl::process(synth_dsp_osc_process_param_t& param) {
  const uint32_t v = static_cast<uint32_t>(tressel_word(vowel, param, b::vowel));
  // The top three bits pick the vowel and the low twelve blend: v = 10000 gives index 2, fraction
  // 1808.
  core.vowel_index = v >> 12;
  core.vowel_fraction = v & 4095;
  core.formant_scale = static_cast<uint32_t>(tressel_word(age, param, b::age) >> 6) + 200;

  const uint8_t lane = param.record[b::trigger];
  // The lane is checked before it indexes the array; a byte outside the range leaves only the
  // onset as trigger.
  if (param.onset || (lane < synth_dsp_trigger_lane_count && param.trigger_lanes[lane])) {
    const float x6 = synth_dsp_unipolar_byte(param.record[b::consonant], param.slots);
    // Only an exact 0 is random; a small value such as 0.1 picks consonant 0.
    const uint32_t index = x6 != 0.0f ? static_cast<uint32_t>(x6 * 7.0f) : ((dsp_random() >> 16) + 1) & 7;
    // 320 blocks at byte 127 (2.5 x 128 x the unipolar value; 2.5 x 127 would give 317).
    const float length = synth_dsp_unipolar_byte(param.record[b::consonant_length], param.slots);
    core.start_consonant(index, static_cast<uint32_t>(320.0f * length));
  }
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}
