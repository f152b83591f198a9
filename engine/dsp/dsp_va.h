#pragma once
// Virtual-analog oscillator: sine, triangle, saw, square and a narrowing pulse, with a continuous
// blend between neighbouring shapes. The sine runs on `phase`; the other shapes run half a cycle
// ahead of it. The saw and the pulse carry polyBLEP corrections at their steps, the triangle is
// the slope primitive with its polyBLAMP corners. The <true> instance accepts negative increments
// (through-zero FM) and then plays the time-reversed waveform.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_plaits_slope.h"
#include "engine/dsp/dsp_sine_tables.h"

#include <cstddef>
#include <cstdint>

// Shape 0 sine, 1 triangle, 2 saw, 3 square, 4 pulse; `blend` 0..1 moves toward the next shape
// (from the square it narrows the pulse). A control w in 0..1 maps to shape = trunc(4 w),
// blend = 4 w - shape.
struct dsp_va_waveform_t {
  int32_t shape;
  float blend;
};

// Fraction of the current sample that lies past a step of the pulse at distance `distance` in
// phase. When the phase crosses the step it lies in 0..1; a pulse width that itself moves past the
// phase, or a zero increment, would give any value, so it is limited to one sample (NaN reads 0;
// without movement the step falls at the sample itself).
inline float dsp_blep_fraction(float distance, float increment) {
  if (increment == 0.0f)
    return 0.0f;
  return dsp_clamp(distance / increment, 0.0f, 1.0f);
}

struct dsp_va {
  float phase = 0.0f;
  float triangle_next = 0.0f;
  float saw_next = 0.0f;
  float pulse_next = 0.0f;
  bool triangle_rising = true;
  bool pulse_high = true;

  // One sample at `increment` cycles per sample, about -1..1. `heard_only`: the waveforms that the
  // shape does not output are left as they are, state and all (see process_block).
  template <bool through_zero, bool heard_only = false>
  float process(float increment, dsp_va_waveform_t waveform);

  // n >= 2 samples of one shape and blend, the increments from next_increment(): the same as n
  // calls of process<false>, computing only the waveforms the shape outputs. What the others carry
  // from one sample to the next (the value prepared for the next sample, the side of the corner or
  // step) is set anew from each sample's phase, and a sample's prepared value depends on the
  // sample before it only through that side: so the last two samples, run in full, leave them as
  // every sample run in full would.
  template <int32_t shape, class Next>
  void process_block(float* out, size_t n, Next&& next_increment, float blend) {
    constexpr size_t full = 2;
    for (size_t i = 0; i + full < n; ++i)
      out[i] = process<false, true>(next_increment(), {shape, blend});
    for (size_t i = n - full; i < n; ++i)
      out[i] = process<false>(next_increment(), {shape, blend});
  }

private:
  // The saw and the pulse (0..1 plus corrections) at the half-cycle-ahead phase q advanced to qn.
  template <bool through_zero>
  float saw_step(float qn, float increment);
  template <bool through_zero>
  float pulse_step(float qn, float increment, dsp_va_waveform_t waveform);
};

// Always inlined: a caller with a constant shape loses the waveforms that shape does not output.
template <bool through_zero, bool heard_only>
[[gnu::always_inline]] inline float dsp_va::process(float increment, dsp_va_waveform_t waveform) {
  const float old = phase;
  float next = old + increment;
  if (next > 1.0f)
    next -= 1.0f;
  else if (through_zero && next < 0.0f)
    next += 1.0f;
  phase = next;

  const float sine = dsp_osc_sine(next);

  float q = old + 0.5f;
  if (!(q < 1.0f))
    q = old - 0.5f;

  float tri = 0.0f;
  if (!heard_only || waveform.shape <= 1) {
    float triangle_phase = q;
    tri = dsp_plaits_slope_process<through_zero>(triangle_phase, triangle_next, triangle_rising, increment, 0.5f,
                                                 2.0f, 2.0f);
  }

  const float qn = q + increment;
  float saw = 0.0f;
  if (!heard_only || waveform.shape == 1 || waveform.shape == 2)
    saw = 2.0f * saw_step<through_zero>(qn, increment) - 1.0f;
  float pulse = 0.0f;
  if (!heard_only || waveform.shape >= 2)
    pulse = 2.0f * pulse_step<through_zero>(qn, increment, waveform) - 1.0f;
  switch (waveform.shape) {
  case 3:
  case 4:
    return pulse;
  case 1:
    return tri + (saw - tri) * waveform.blend;
  case 2:
    return saw + (pulse - saw) * waveform.blend;
  default:
    return sine + (tri - sine) * waveform.blend;
  }
}

template <bool through_zero>
inline float dsp_va::saw_step(float qn, float increment) {
  float saw_this = saw_next;
  if (qn >= 1.0f) {
    const float t = (qn - 1.0f) / increment;
    saw_this -= t * t * 0.5f;
    saw_next = (1.0f - t) * (1.0f - t) * 0.5f + (qn - 1.0f);
  } else if (through_zero && qn < 0.0f) {
    const float t = qn / increment;
    saw_this += t * t * 0.5f;
    saw_next = (1.0f + qn) - (1.0f - t) * (1.0f - t) * 0.5f;
  } else {
    saw_next = qn;
  }
  return saw_this;
}

template <bool through_zero>
inline float dsp_va::pulse_step(float qn, float increment, dsp_va_waveform_t waveform) {
  float width = waveform.shape == 3 ? 0.5f - 0.49f * waveform.blend : (waveform.shape < 3 ? 0.5f : 0.01f);
  const float min_width = 2.0f * (increment < 0.0f ? -increment : increment);
  if (width < min_width)
    width = min_width;
  if (width > 1.0f - min_width)
    width = 1.0f - min_width;

  // The pulse is low on [0, width) and high on [width, 1). Each correction carries the sign of
  // the step it smooths, so a width that moves across the phase is smoothed like a crossing.
  float pulse_this = pulse_next;
  float corr = 0.0f;
  const bool high_now = (qn - width) >= 0.0f;
  if (high_now != pulse_high) {
    pulse_high = high_now;
    const float t = dsp_blep_fraction(qn - width, increment);
    const float s = high_now ? 1.0f : -1.0f;
    pulse_this += s * t * t * 0.5f;
    corr = -s * (1.0f - t) * (1.0f - t) * 0.5f;
  }
  if (qn >= 1.0f) {
    pulse_high = false;
    const float t = (qn - 1.0f) / increment;
    pulse_this -= t * t * 0.5f;
    corr += (1.0f - t) * (1.0f - t) * 0.5f;
    qn -= 1.0f;
  } else if (through_zero && qn < 0.0f) {
    pulse_high = true;
    const float t = qn / increment;
    pulse_this += t * t * 0.5f;
    corr -= (1.0f - t) * (1.0f - t) * 0.5f;
    qn += 1.0f;
  }
  pulse_next = corr + (qn < width ? 0.0f : 1.0f);
  return pulse_this;
}
