#pragma once
// How a modulator reads its slot: the decoding of continuous, value-source, trigger, gate,
// trigger-output, gate-output and audio-source bytes, the pulse that event modulators show as
// their value, the per-block exponential decay and the linear glide of the smoothing kinds.

#include "engine/voice/synth_dsp_module.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// Per-block decay of the pulse that event modulators output: 1 on an event, then x 0.9727385.
inline constexpr float synth_dsp_mod_pulse_decay = 0.9727385f;

// Inputs read from value sources are limited to this magnitude (and non-finite ones read 0), so
// that chains of unbounded kinds (interpolation, polarity change) stay finite.
inline constexpr float synth_dsp_mod_input_limit = 1.0e6f;

// A modulator's view of its argument record; `byte` is the parameter index in the slot.
struct synth_dsp_mod_slot {
  synth_dsp_mod_process_param_t& p;

  uint8_t raw(size_t byte) const { return p.record[byte]; }

  // A continuous byte: its own value, or for bit 7 the referenced slot's value, 0..127.
  float value(size_t byte) const { return synth_dsp_param_value(p.record[byte], p.slots); }
  // value/128 below 127, exactly 1 at 127.
  float unit(size_t byte) const { return synth_dsp_unipolar(value(byte)); }
  // value/64 - 1 below 127, exactly 1 at 127.
  float bipolar(size_t byte) const { return synth_dsp_bipolar(value(byte)); }

  // Value source s for s < 47, else 0; never a slot reference.
  float source(size_t byte) const {
    const uint8_t s = p.record[byte];
    if (s >= synth_dsp_vs_source_count)
      return 0.0f;
    const float x = p.value_sources[s];
    if (!(std::fabs(x) <= synth_dsp_mod_input_limit))
      return std::isnan(x) ? 0.0f : std::copysign(synth_dsp_mod_input_limit, x);
    return x;
  }
  bool has_source(size_t byte) const { return p.record[byte] < synth_dsp_vs_source_count; }

  // A trigger source fires when its lane (0..25) is set in this block.
  bool trigger(size_t byte) const {
    const uint8_t t = p.record[byte];
    return t < synth_dsp_trigger_lane_count && p.trigger_lanes[t] == 1;
  }

  // A gate source is its lane (0..10); higher values are closed.
  bool gate(size_t byte) const { return gate_lane(p.record[byte]); }
  bool gate_lane(uint8_t g) const { return g < synth_dsp_gate_lane_count && p.gate_lanes[g] == 1; }

  // A trigger output o = 1..6 fires lane 19 + o (trig1..trig4, arp_step, sync_reset).
  void fire(size_t byte) const {
    if (uint8_t* lane = trigger_output_lane(p.record[byte]))
      *lane = 1;
  }
  uint8_t* trigger_output_lane(uint8_t o) const { return o >= 1 && o <= 6 ? &p.trigger_lanes[19 + o] : nullptr; }

  // A gate output o = 1..4 is gate lane 6 + o (gate1..gate4); other values select none.
  uint8_t* gate_output(size_t byte) const {
    const uint8_t o = p.record[byte];
    return o >= 1 && o <= 4 ? &p.gate_lanes[6 + o] : nullptr;
  }

  // Audio source 0..4: silence, audio left, audio right, main bus, aux bus; null above.
  const float* audio(size_t byte) const {
    switch (p.record[byte]) {
    case 0:
      return p.zeros;
    case 1:
      return p.in_left;
    case 2:
      return p.in_right;
    case 3:
      return p.main_bus;
    case 4:
      return p.aux_bus;
    default:
      return nullptr;
    }
  }
};

// Pulse display of an event: 1 on the event, otherwise the previous value decays.
inline float synth_dsp_mod_pulse(float previous, bool event) {
  return event ? 1.0f : previous * synth_dsp_mod_pulse_decay;
}

// Position n x / 128 (n at 127) of a decoded byte x in a table of n + 1 entries.
inline float synth_dsp_mod_table_position(float x, float n) { return x < 127.0f ? n * x / 128.0f : n; }

// Per-block factor of an exponential approach at a glide-table position 0..127.
inline float synth_dsp_mod_block_decay(float position) {
  return dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size, position);
}

// Linear ramp to a target over a glide time value 0..127 (dsp_lut_glide_time: 0 .. 5 s). A new
// target or time restarts the ramp from the current value.
struct synth_dsp_mod_linear_glide {
  float current = 0.0f;
  float time = 0.0f;
  float target = 0.0f;
  uint32_t remaining = 0;
  float step = 0.0f;

  float process(float x, float time_value);
  // Jumps to x and ends the running ramp.
  void jump(float x) {
    current = x;
    remaining = 0;
  }
};
