#include "engine/mod/lfo/synth_dsp_mod_slow_lfo.h"

#include "engine/mod/lfo/synth_dsp_mod_shaped_lfo.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_slow_lfo::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_slow_lfo_param;
  const synth_dsp_mod_slot s{p};
  // Byte 0 is the fastest (about one cycle a second), 127 one cycle a day.
  const float m = 1.0f - s.unit(b::period);
  const uint32_t increment = dsp_lut_increment_at(dsp_lut_slow_lfo_increment, static_cast<uint32_t>(m * 65535.0f));
  p.out = synth_dsp_mod_shaped_lfo_step(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, &increment,
                                        s.trigger(b::trigger));
}
