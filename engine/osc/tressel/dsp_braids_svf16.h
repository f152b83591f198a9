#pragma once
// The 16-bit resonant filters of the Tressel noise and percussion cores: coefficient lookups, the
// Chamberlin state-variable step, the two-pole resonant peak, the timed pulse that strikes them and
// the rest that brings a struck core to exact silence.
// Products of 16-bit values and filter states go through 64 bits: at high cutoffs and strong
// pulses they pass 2^31.

#include "engine/osc/tressel/dsp_braids_shape.h"
#include "engine/dsp/dsp_random_words.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Lookups at a 32-bit phase; a value v in 1/128 units (a pitch, or a 15-bit parameter read as one)
// is passed as v << 17.
namespace dsp_braids_svf16 {
inline int32_t cutoff_from_phase(uint32_t ph) { return dsp_braids_lookup_phase(dsp_braids_svf_cutoff, ph); }
inline int32_t damp_from_phase(uint32_t ph) { return dsp_braids_lookup_phase(dsp_braids_svf_damp, ph); }
inline int32_t scale_from_phase(uint32_t ph) { return dsp_braids_lookup_phase(dsp_braids_svf_scale, ph); }
inline uint32_t phase_of(int32_t v) { return static_cast<uint32_t>(v) << 17; }
} // namespace dsp_braids_svf16

// The signed upper 16 bits of the next random word.
inline int32_t dsp_braids_random_s16(dsp_random_words& random) { return static_cast<int32_t>(random()) >> 16; }

// A peak table at a 16-bit pitch q (0..16383): entry q >> 7, interpolated by (q & 127) / 128.
inline int32_t dsp_braids_peak_at(const uint16_t* t, int32_t q) {
  const uint32_t i = static_cast<uint32_t>(q) >> 7;
  return t[i] + dsp_braids_mul_shift(t[i + 1] - t[i], (q & 127) << 9, 16);
}

// A pitch taken in 16 bits and limited to 0..16383 (0 or below gives 0).
inline int32_t dsp_braids_peak_pitch(int64_t q) {
  const int32_t s = dsp_s16(q);
  return s < 0 ? 0 : s > 16383 ? 16383 : s;
}

// Chamberlin state-variable filter with frequency f and damping d in 1/32768.
struct dsp_braids_svf_state {
  int32_t lp = 0;
  int32_t bp = 0;

  // One sample of input `in`; returns the high-pass.
  int32_t step(int32_t in, int32_t f, int32_t d) {
    lp = dsp_clamp16(lp + dsp_braids_mul_shift(bp, f, 15));
    const int32_t hp = in - dsp_braids_mul_shift(d, bp, 15) - lp;
    bp = dsp_clamp16(bp + dsp_braids_mul_shift(hp, f, 15));
    return hp;
  }
};

// Two-pole resonator: y = clip(input + c y1 - r2 y2), coefficients in 1/32768.
struct dsp_braids_peak_state {
  int32_t y1 = 0;
  int32_t y2 = 0;

  int32_t step(int32_t input, int32_t c, int32_t r2) {
    const int32_t y = dsp_clamp16(input + dsp_braids_mul_shift(c, y1, 15) - dsp_braids_mul_shift(r2, y2, 15));
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A pulse that fires `delay` samples after its trigger, adding |amount| to a value that decays by
// decay / 4096 per sample; its output carries the amount's sign.
struct dsp_braids_pulse {
  uint32_t delay = 0;
  uint32_t decay = 4093;
  uint32_t counter = 0;
  uint32_t value = 0;
  int32_t amount = 0;

  void trigger(int32_t a) {
    amount = a;
    counter = delay + 1;
  }

  int32_t step() {
    value = static_cast<uint32_t>((static_cast<uint64_t>(value) * decay) >> 12);
    if (counter > 0 && --counter == 0)
      value += static_cast<uint32_t>(amount < 0 ? -static_cast<int64_t>(amount) : amount);
    return amount < 0 ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
  }
};

// Whether none of the `n` pulses adds anything before its next trigger.
inline bool dsp_braids_pulses_rest(const dsp_braids_pulse* pulses, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (pulses[i].value != 0 || pulses[i].counter != 0)
      return false;
  return true;
}

// Without input the 16-bit filters never come to rest (their shifts round toward minus infinity):
// they keep a limit cycle of a few steps, or hold a constant, for ever. Once a struck core's pulses
// have rested for longer than its filters take to ring down from full scale to that floor, its
// output fades to 0 over fade_blocks, and then it clears its filters. Until then every sample is
// the filters' own.
struct dsp_braids_rest {
  static constexpr uint32_t fade_blocks = 10;
  uint32_t quiet_blocks = 0; // blocks in a row whose pulses rested, up to ring_down + fade_blocks + 1
  uint32_t ring_down = 0;    // blocks, as last given

  // Counts a block in which the pulses rest, or not; true when the fade is over and the filters
  // are to be cleared before the block runs.
  bool step(bool resting, uint32_t ring_down_blocks) {
    ring_down = ring_down_blocks;
    quiet_blocks = resting ? std::min(quiet_blocks + 1, ring_down + fade_blocks + 1) : 0;
    return quiet_blocks > ring_down + fade_blocks;
  }

  // During the fade, scales the block's output down linearly, to 0 at the fade's last sample.
  void fade(float* out, size_t count) const {
    if (quiet_blocks <= ring_down || quiet_blocks > ring_down + fade_blocks)
      return;
    const float span = static_cast<float>(fade_blocks * count);
    const size_t done = (quiet_blocks - ring_down - 1) * count;
    for (size_t k = 0; k < count; ++k)
      out[k] *= (span - static_cast<float>(done + k + 1)) / span;
  }
};
