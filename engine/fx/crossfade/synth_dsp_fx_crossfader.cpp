/*
 * Blends the other bus into the selected one in place, with two target gains looked up per block
 * and approached sample by sample.
 */
#include "engine/fx/crossfade/synth_dsp_fx_crossfader.h"

#include "engine/dsp/dsp_math.h"
#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"
#include "patch/metapatch_modules.h"

void synth_dsp_fx_crossfader::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_crossfader_param;
  constexpr float c = dsp_one_pole_100ms_per_sample;
  const uint8_t bus = param.record[p::bus];
  float* self = bus ? param.aux_bus : param.main_bus;
  const float* other = bus ? param.main_bus : param.aux_bus;
  const synth_dsp_fx_crossfade_gains g = synth_dsp_fx_crossfade(synth_dsp_unipolar_byte(param.record[p::mix], param.slots));
  for (size_t i = 0; i < synth_dsp_block_size; ++i) {
    // c is the share of the remaining distance kept per sample; the gains carry over between
    // blocks, so a mix change glides.
    other_gain = g.other + (other_gain - g.other) * c;
    this_gain = g.this_bus + (this_gain - g.this_bus) * c;
    self[i] = this_gain * self[i] + other_gain * other[i];
  }
}
