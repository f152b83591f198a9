/*
 * Smooths vowel and age, places the formants from them, then filters the bus in place through the
 * slot's send and wet stages. The slot's callback also counts quiet blocks, and the formants'
 * integer states are zeroed once the count is full.
 */
#include "engine/fx/filter/synth_dsp_fx_formant_filter.h"

#include "engine/dsp/dsp_math.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Whether every sample of the block truncates to 0 as the filters' 16-bit input.
bool below_16_bits(const float* x) {
  // A sample of 0.00002 scales to about 0.66 and counts as quiet, while 0.00004 scales to about
  // 1.31 and does not.
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    if (std::fabs(x[k]) * 32767.0f >= 1.0f)
      return false;
  return true;
}

} // namespace

void synth_dsp_fx_formant_filter::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_formant_filter_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  dsp_one_pole_step(vowel, synth_dsp_unipolar_byte(record[p::vowel], param.slots), dsp_one_pole_50ms_per_block);
  dsp_one_pole_step(age, synth_dsp_unipolar_byte(record[p::age], param.slots), dsp_one_pole_50ms_per_block);
  formants.set(vowel, age);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, synth_dsp_unipolar_byte(record[p::send], param.slots),
               synth_dsp_unipolar_byte(record[p::dry_wet], param.slots), [&](float* work) {
                 // The count stops at its limit, so it cannot wrap, and the states are cleared
                 // again on each further quiet block.
                 quiet_blocks = below_16_bits(work) ? std::min(quiet_blocks + 1, ring_down_blocks) : 0;
                 if (quiet_blocks == ring_down_blocks)
                   std::memset(formants.state, 0, sizeof formants.state);
                 formants.process_fx(work, synth_dsp_block_size);
               });
}
