/*
 * Once per block, turns the smoothed bytes into an index and a modulator offset and runs the
 * operator pair that the topology byte picks.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_fm.h"

#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_fm_param;

void synth_dsp_osc_tressel_fm::process(synth_dsp_osc_process_param_t& param) {
  const float pitch = synth_dsp_osc_pitch(param);
  // The three smoothers advance before the switch, so a change of topology finds them up to date.
  const int32_t index = tressel_word(modulation_index, param, b::modulation_index);
  const float x5 = tressel_unipolar(ratio, param, b::harmonicity_ratio);
  const float y7 = ratio_fine.update(synth_dsp_bipolar_byte(param.record[b::harmonicity_ratio_fine], param.slots));
  const int32_t r = dsp_braids_word(x5 + 0.01f * y7);
  const int32_t offset = (r >> 1) - 6656; // 1/128 semitone: -52 .. +76 semitones
  switch (param.record[b::topology]) {
  case 1:
    fbfm.index = index;
    fbfm.modulator_offset = offset;
    // 10752 is 84 semitones, so the attenuation offset sits seven octaves below the modulator's.
    fbfm.attenuation_offset = offset - 10752;
    fbfm.process(param.out, synth_dsp_block_size, pitch);
    break;
  case 2:
    wtfm.index = index;
    wtfm.modulator_offset = offset;
    wtfm.process(param.out, synth_dsp_block_size, pitch);
    break;
  default:
    fm.index = index;
    fm.modulator_offset = offset;
    fm.process(param.out, synth_dsp_block_size, pitch);
    break;
  }
}
