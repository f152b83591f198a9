#pragma once
// Event logic over the voice's lanes: successive logical operations on gates and on triggers,
// gate edges to triggers, and delays of a gate lane or a trigger lane by up to one second.

#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

// Logical operation op(a, b) of the catalogue's `logical_operation` (a the accumulated value, b
// the new input): set, or, and, xor, imply, nor, nand, xnor, nimply; other values act as set.
// The `trigger_operation` values are the first five.
bool synth_dsp_mod_logical(uint8_t op, bool a, bool b);

// Delay in blocks of a decoded time byte x: 7.8125 x, at least 1, exactly 1000 from x = 127 or
// 1000 blocks on.
float synth_dsp_mod_delay_blocks(float x);

// Read position of a 1000-entry ring written at `write` and delayed by `delay` blocks (1..1000):
// the entry and the fraction towards the next one.
struct synth_dsp_mod_ring_position_t {
  uint32_t index;
  float fraction;
};
synth_dsp_mod_ring_position_t synth_dsp_mod_ring_read(uint32_t write, float delay);

inline constexpr uint32_t synth_dsp_mod_ring_size = 1000;

class synth_dsp_mod_gate_combinator : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;
};

class synth_dsp_mod_trigger_combinator : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float pulse = 0.0f;
};

class synth_dsp_mod_gate2trig : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  bool previous = false;
  float pulse = 0.0f;
};

// Delays one of gate lanes gate1..gate4 in place: lower slots see the gate, higher ones the
// delayed gate.
class synth_dsp_mod_gate_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t* ring = nullptr; // 1000 entries in the slot's buffer
  uint32_t write = 0;
};

// Delays one of the trigger lanes trig1..trig4, arp_step, sync_reset in place.
class synth_dsp_mod_trigger_delay : public synth_dsp_mod {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_mod_process_param_t& p) override;

  uint8_t* ring = nullptr;
  uint32_t write = 0;
  float pulse = 0.0f;
};
