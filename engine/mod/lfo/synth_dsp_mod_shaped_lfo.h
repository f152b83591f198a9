#pragma once
// The step shared by the LFO kinds with a shape: shape, variation and reset phase from the slot,
// and the trigger output on a reset or a wrap.

#include "engine/dsp/dsp_lfo.h"
#include "engine/mod/synth_dsp_mod_rules.h"

#include <cstdint>

// Byte positions of the controls that the LFO kinds with a shape share.
struct synth_dsp_mod_shaped_lfo_bytes_t {
  uint8_t shape, variation, phase, trig_out;
};

// Runs one step with the slot's shape (1..4, anything else the sine), variation and reset phase,
// and fires the trigger output on a reset or a wrap.
inline float synth_dsp_mod_shaped_lfo_step(dsp_lfo& lfo, const synth_dsp_mod_slot& s,
                                           const synth_dsp_mod_shaped_lfo_bytes_t& b, const uint32_t* increment,
                                           bool reset) {
  const uint8_t shape = s.raw(b.shape);
  lfo.shape = shape >= 1 && shape <= 4 ? shape : dsp_lfo::shape_sine;
  lfo.variation = s.unit(b.variation);
  lfo.reset_phase = s.unit(b.phase);
  bool end_of_cycle = false;
  const float w = lfo.process(reset, &end_of_cycle, increment);
  if (end_of_cycle)
    s.fire(b.trig_out);
  return w;
}
