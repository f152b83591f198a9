#include "engine/mod/lfo/synth_dsp_mod_lfo.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"

namespace {

// Byte positions of the controls that the LFO kinds with a shape share.
struct shaped_bytes_t {
  uint8_t shape, variation, phase, trig_out;
};

// Runs one step with the slot's shape (1..4, anything else the sine), variation and reset phase,
// and fires the trigger output on a reset or a wrap.
float run_shaped(dsp_lfo& lfo, const synth_dsp_mod_slot& s, const shaped_bytes_t& b, const uint32_t* increment,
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

} // namespace

void synth_dsp_mod_lfo_simple::process(synth_dsp_mod_process_param_t& p) {
  const synth_dsp_mod_slot s{p};
  lfo.rate = s.unit(metapatch_mod_lfo_simple_param::rate);
  p.out = lfo.process(false, nullptr, nullptr);
}

synth_dsp_mod_lfo::synth_dsp_mod_lfo() {
  fade.segments[0] = {0.0f, 0.0f, 0.5f};
  fade.count = 1;
  fade.end_level = 1.0f;
  fade.hard_restart = true;
}

void synth_dsp_mod_lfo::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lfo_param;
  const synth_dsp_mod_slot s{p};
  lfo.rate = s.unit(b::rate);
  const bool trigger = s.trigger(b::trigger);
  const float w = run_shaped(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, nullptr, trigger);

  // Fade time and direction: positive fades in from 0, negative fades out from 1; the segment
  // takes 2 ms at the centre and 8 s at either end.
  const float t = s.bipolar(b::fade);
  if (t >= 0.0f) {
    fade.segments[0].level = 0.0f;
    fade.segments[0].rate = t;
    fade.end_level = 1.0f;
  } else {
    fade.segments[0].level = 1.0f;
    fade.segments[0].rate = -t;
    fade.end_level = 0.0f;
  }
  p.out = w * fade.process(false, trigger, nullptr);
}

void synth_dsp_mod_slow_lfo::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_slow_lfo_param;
  const synth_dsp_mod_slot s{p};
  // Byte 0 is the fastest (about one cycle a second), 127 one cycle a day.
  const float m = 1.0f - s.unit(b::period);
  const uint32_t increment = dsp_lut_increment_at(dsp_lut_slow_lfo_increment, static_cast<uint32_t>(m * 65535.0f));
  p.out = run_shaped(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, &increment, s.trigger(b::trigger));
}

void synth_dsp_mod_lfo_sync::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lfo_sync_param;
  const synth_dsp_mod_slot s{p};
  // Each time the clock has moved on by one division, the blocks it took become one LFO cycle.
  // The phase is aligned to the clock only through the trigger; a period byte above 13 freezes
  // the increment.
  const uint8_t period = s.raw(b::period);
  if (period < 14 && p.clock - tick_mark >= division_ticks[period] && block_counter != 0) {
    tick_mark = p.clock;
    measured_increment = static_cast<uint64_t>(4294967296.0 / static_cast<double>(block_counter));
    block_counter = 0;
  }
  const uint32_t increment = static_cast<uint32_t>(measured_increment);
  p.out = run_shaped(lfo, s, {b::shape, b::variation, b::phase, b::trig_out}, &increment, s.trigger(b::trigger));
  ++block_counter;
}
