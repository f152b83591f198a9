#include "engine/mod/lfo/synth_dsp_mod_lfo_sync.h"

#include "engine/mod/lfo/synth_dsp_mod_shaped_lfo.h"
#include "patch/metapatch_modules.h"

void synth_dsp_mod_lfo_sync::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lfo_sync_param;
  const synth_dsp_mod_slot s{p};
  // Each time the clock has moved on by one division, the blocks it took become one LFO cycle.
  // The phase is aligned to the clock only through the trigger; a period byte above 13 freezes
  // the increment.
  const uint8_t period = s.raw(b::period);
  if (period < synth_dsp_division_count && p.clock - tick_mark >= synth_dsp_division_ticks[period] && block_counter != 0) {
    tick_mark = p.clock;
    measured_increment = static_cast<uint64_t>(4294967296.0 / static_cast<double>(block_counter));
    block_counter = 0;
  }
  const uint32_t increment = static_cast<uint32_t>(measured_increment);
  p.out = synth_dsp_mod_shaped_lfo_step(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, &increment,
                                        s.trigger(b::trigger));
  ++block_counter;
}
