#include "engine/mod/sequencer/synth_dsp_mod_sequencer.h"

#include "engine/mod/synth_dsp_mod_rules.h"
#include "patch/metapatch_modules.h"

#include <cmath>

namespace {

// A raw step count: 1..16 in the catalogue, limited so that a crafted byte cannot index outside.
uint64_t step_count(uint8_t byte) { return byte < 1 ? 1 : (byte > 16 ? 16 : byte); }

} // namespace

void synth_dsp_mod_sequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_stepsequencer_param;
  const synth_dsp_mod_slot s{p};
  const uint64_t n = step_count(s.raw(b::steps));
  const bool advance = s.trigger(b::trigger);
  const bool reset = s.trigger(b::reset_trigger);
  if (!reset && started) {
    if (advance) {
      index = index + 1 >= n ? 0 : index + 1;
      held = s.unit(b::step1 + index);
    }
  } else {
    // A reset (or the first block) starts at step 1; a step trigger in the same block moves on.
    started = true;
    index = 0;
    held = s.unit(b::step1);
    if (advance) {
      index = n <= 1 ? 0 : 1;
      held = s.unit(b::step1 + index);
    }
  }
  p.out = held;
}

void synth_dsp_mod_euclidean_sequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_euclidean_sequencer_param;
  const synth_dsp_mod_slot s{p};
  if (s.trigger(b::reset_trigger)) {
    position = 0;
  } else if (!s.trigger(b::trigger)) {
    p.out = last_beat ? 1.0f : 0.0f;
    return;
  }
  // n steps (2..64), k beats and a rotation of r steps; the decoded bytes are finite and 0..127.
  const float x = s.value(b::steps);
  const int32_t n = x < 127.0f ? static_cast<int32_t>(0.484375f * x + 2.0f) : 64;
  const int32_t k = static_cast<int32_t>(s.unit(b::beats) * static_cast<float>(n));
  const int32_t r = static_cast<int32_t>(s.unit(b::rotation) * static_cast<float>(n));
  bool beat = true;
  if (k < n) {
    // Bresenham's spreading of k beats over n steps: a beat where k w mod n wraps around.
    const int32_t w = n + position + r;
    beat = (k * w) % n < (k * (w - 1)) % n;
  }
  if (beat)
    s.fire(b::trig_out);
  last_beat = beat;
  position = (position + 1) % n;
  p.out = beat ? 1.0f : 0.0f;
}

uint32_t synth_dsp_mod_hexadecimal_sequencer::pattern(const synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_hexadecimal_sequencer_param;
  static constexpr uint8_t digit_bytes[8] = {b::part1, b::part2, b::part3, b::part4,
                                             b::part5, b::part6, b::part7, b::part8};
  uint32_t h = 0;
  for (uint32_t j = 0; j < 8; ++j) {
    const uint32_t digit = static_cast<uint32_t>(synth_dsp_param_value(p.record[digit_bytes[j]], p.slots)) / 8;
    h |= digit << (4 * j);
  }
  return h;
}

uint32_t synth_dsp_mod_hexadecimal_sequencer::length(uint32_t h) {
  return h == 0 ? 1 : 1 + static_cast<uint32_t>(std::ilogb(static_cast<float>(h)));
}

void synth_dsp_mod_hexadecimal_sequencer::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_hexadecimal_sequencer_param;
  const synth_dsp_mod_slot s{p};
  const uint32_t h = pattern(p);
  const int32_t length_bits = static_cast<int32_t>(length(h));
  // Bit 32 exists only in the 33-bit length and is 0: shift in 64 bits.
  auto bit = [&](int32_t i) { return ((static_cast<uint64_t>(h) >> i) & 1) != 0; };

  // After a reset the pattern plays from bit 1; bit 0 comes last in each cycle.
  int32_t f = 1;
  if (!s.trigger(b::reset_trigger)) {
    f = position;
    if (!s.trigger(b::trigger)) {
      position = f % length_bits;
      p.out = bit(position) ? 1.0f : 0.0f;
      return;
    }
    f = position + 1;
  }
  position = f % length_bits;
  const bool set = bit(position);
  if (set)
    s.fire(b::trig_out);
  p.out = set ? 1.0f : 0.0f;
}

void synth_dsp_mod_lut16::process(synth_dsp_mod_process_param_t& p) {
  namespace b = metapatch_mod_lut16_param;
  const synth_dsp_mod_slot s{p};
  float x = s.source(b::input);
  x = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
  const uint64_t size = step_count(s.raw(b::steps));
  const float pos = x * static_cast<float>(size - 1);
  const uint64_t i = static_cast<uint64_t>(pos);
  const float v = s.unit(b::step1 + i);
  if (s.raw(b::lerp) == 1 && i < 15)
    p.out = v + (s.unit(b::step1 + i + 1) - v) * (pos - static_cast<float>(i));
  else
    p.out = v;
}
