/*
 * Sets the oscillator's rate from the slot, then steps it once per call with no reset or external
 * increment.
 */
#include "engine/mod/lfo/synth_dsp_mod_lfo_simple.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_lfo_simple::process(synth_dsp_mod_process_param_t& p) {
  const synth_dsp_mod_slot s{p};
  lfo.rate = s.unit(metapatch_mod_lfo_simple_param::rate);
  p.out = lfo.process(false, nullptr, nullptr);
}
