#include "engine/dsp/dsp_envelope.h"

#include "engine/dsp/dsp_math.h"
#include "patch/dsp_tables.h"

namespace {

// A shape table read at entry j (0..256) plus the fraction f toward entry j + 1.
inline float curve(const float* table, size_t j, float f) {
  return table[j] + (table[j + 1] - table[j]) * f;
}

} // namespace

void dsp_envelope::reset_state() {
  segment = 0;
  from = from_idle;
  to = 0;
  held = 0.0f;
  output = 0.0f;
  phase = 0.0f;
  previous_gate = false;
  finished = false;
}

// The segment after i: rate-0 segments are skipped (they take no time) unless they are the
// sustain segment; the loop end is replaced by the loop start once per search. When nothing
// after i qualifies, the plain next index i + 1.
uint64_t dsp_envelope::next_segment(uint64_t i, uint64_t n, uint64_t sustain) const {
  uint64_t k = i + 1;
  bool jumped = false;
  while (k < n) {
    if (k == loop_end && !jumped) {
      k = loop_start;
      jumped = true;
      if (k >= n)
        break;
    }
    if (segments[k].rate > 0.0f || (sustain != 0 && k == sustain))
      return k;
    ++k;
  }
  return i + 1;
}

void dsp_envelope::set_target(uint64_t n, uint64_t sustain) {
  to = next_segment(segment, n, sustain);
}

void dsp_envelope::evaluate(bool gate, const float* rate_multipliers, uint64_t n, uint64_t sustain) {
  if (gate && sustain != 0 && segment == sustain) {
    output = segments[segment].level;
    return;
  }
  const dsp_envelope_segment_t& s = segments[segment];
  float increment = dsp_lut_interpolate(dsp_lut_envelope_time, dsp_lut_envelope_time_size,
                                        dsp_clamp(s.rate, 0.0f, 1.0f) * 256.0f);
  if (rate_multipliers)
    increment *= rate_multipliers[segment];

  // The phase is below 1 here in normal use; limiting the position keeps odd multipliers
  // (negative, NaN) from reading outside the curves.
  const float x = dsp_clamp(phase * 256.0f, 0.0f, 256.0f);
  const size_t j = static_cast<size_t>(x);
  const float f = x - static_cast<float>(j);
  const float c = dsp_clamp(s.shape, 0.0f, 1.0f);
  float y;
  if (c < 0.5f) {
    const float a = curve(dsp_envelope_shape_concave, j, f);
    const float b = curve(dsp_envelope_shape_linear, j, f);
    y = a + (b - a) * (2.0f * c);
  } else {
    const float a = curve(dsp_envelope_shape_linear, j, f);
    const float b = curve(dsp_envelope_shape_convex, j, f);
    y = a + (b - a) * (2.0f * c - 1.0f);
  }
  phase = phase + increment;

  const float start = from == from_held ? held : segments[from].level;
  const float target = to < n ? segments[to].level : end_level;
  output = start + (target - start) * y;
}

void dsp_envelope::start(uint64_t n, uint64_t sustain) {
  // From the first segment with a time, or the sustain segment if that comes first.
  finished = false;
  phase = 0.0f;
  uint64_t s = 0;
  if (!(segments[0].rate > 0.0f) && n > 1) {
    for (uint64_t k = 1; k < n; ++k) {
      if (segments[k].rate > 0.0f || (sustain != 0 && k == sustain)) {
        s = k;
        break;
      }
    }
  }
  const bool at_sustain = sustain != 0 && s == sustain;
  segment = s;
  if (!hard_restart && from != from_idle && !at_sustain) {
    held = output; // soft restart: continue from where the envelope is
    from = from_held;
  } else {
    from = static_cast<int32_t>(s);
    output = segments[s].level;
  }
  set_target(n, sustain);
}

float dsp_envelope::process(bool gate, bool trigger, const float* rate_multipliers) {
  // Configuration as the owner left it, limited so that no index leaves the table.
  const uint64_t n = count < 1 ? 1 : (count > max_segments ? max_segments : count);
  const uint64_t sustain = sustain_index < n ? sustain_index : 0;

  const bool prev = previous_gate;
  previous_gate = gate;

  if (trigger || (gate && !prev)) {
    start(n, sustain);
    evaluate(gate, rate_multipliers, n, sustain);
    return output;
  }

  if (prev && !gate && sustain != 0) {
    phase = 0.0f;
    segment = sustain;
    held = output;
    from = from_held;
    set_target(n, sustain);
    evaluate(gate, rate_multipliers, n, sustain);
    return output;
  }

  if (from == from_idle) {
    finished = true;
    output = end_level;
    return output;
  }

  if (phase >= 1.0f) {
    phase = 0.0f;
    const uint64_t next = next_segment(segment, n, sustain);
    if (next < n) {
      segment = next;
      held = output;
      from = from_held;
      set_target(n, sustain);
      evaluate(gate, rate_multipliers, n, sustain);
    } else {
      from = from_idle;
      to = 0;
      finished = true;
      output = end_level;
    }
    return output;
  }

  evaluate(gate, rate_multipliers, n, sustain);
  return output;
}
