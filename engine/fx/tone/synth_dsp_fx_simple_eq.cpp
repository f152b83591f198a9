/*
 * Moves five filter positions towards their record values, then has the slot run the equaliser in
 * place on a scratch buffer between the send and the mix.
 */
#include "engine/fx/tone/synth_dsp_fx_simple_eq.h"

#include "engine/dsp/dsp_math.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_simple_eq::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_simple_eq_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  // Call this once per block for each setting, since every call advances the glide by a whole
  // block's step.
  auto smooth = [&](float& s, uint8_t key) { dsp_one_pole_step(s, value(key), dsp_one_pole_50ms_per_block); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  smooth(low_pass, p::low_pass);
  smooth(high_pass, p::high_pass);
  smooth(peak, p::peak);
  smooth(peak_amount, p::peak_q);  // the band's level
  smooth(peak_width, p::peak_gain); // the band's width
  // Send and mix go in unsmoothed here, unlike the five positions.
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, value(p::send), value(p::dry_wet), [&](float* work) {
    eq.process(work, work, synth_dsp_block_size, low_pass, high_pass, peak, peak_amount, peak_width);
  });
}
