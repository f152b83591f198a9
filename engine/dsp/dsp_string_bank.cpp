#include "engine/dsp/dsp_string_bank.h"

#include "engine/dsp/dsp_resonator.h"
#include "patch/dsp_random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint64_t line_mask = dsp_resonator_string::line_size - 1;
constexpr uint64_t stretch_mask = dsp_resonator_string::stretch_size - 1;

// 4-point Hermite read at `position` samples behind the write index.
float hermite(const float* line, uint64_t index, float position) {
  const uint64_t i = index + static_cast<uint64_t>(position);
  const float t = position - std::floor(position);
  const float xm1 = line[(i - 1) & line_mask];
  const float x0 = line[i & line_mask];
  const float x1 = line[(i + 1) & line_mask];
  const float x2 = line[(i + 2) & line_mask];
  const float c = (x1 - xm1) * 0.5f;
  const float v = x0 - x1;
  const float w = c + v;
  const float a = w + v + (x2 - x0) * 0.5f;
  return ((a * t - (w + a)) * t + c) * t + x0;
}

float linear(const float* line, uint64_t index, float position) {
  const uint64_t i = index + static_cast<uint64_t>(position);
  const float t = position - std::floor(position);
  const float a = line[i & line_mask];
  return a + (line[(i + 1) & line_mask] - a) * t;
}

// atan(x) for x >= 0 within about 1e-7: the odd polynomial of Abramowitz and Stegun 4.4.49 on 0..1,
// and pi / 2 - atan(1 / x) above.
float atan_positive(float x) {
  constexpr float c[8] = {-0.3333314528f, 0.1999355085f,  -0.1420889944f, 0.1065626393f,
                          -0.0752896400f, 0.0429096138f, -0.0161657367f, 0.0028662257f};
  const bool inverted = x > 1.0f;
  const float u = inverted ? 1.0f / x : x;
  const float u2 = u * u;
  float p = 0.0f;
  for (size_t k = 8; k-- > 0;)
    p = (p + c[k]) * u2;
  p = u * (1.0f + p);
  return inverted ? 1.5707963f - p : p;
}

float unit_random() {
  return static_cast<float>(dsp_random()) * 0x1p-31f;
}

} // namespace

void dsp_resonator_string::bind(float* line_memory, float* stretch_memory) {
  line = line_memory;
  stretch = stretch_memory;
  clear_lines();
}

void dsp_resonator_string::clear_lines() {
  std::fill(line, line + line_size, 0.0f);
  std::fill(stretch, stretch + stretch_size, 0.0f);
  write_index = 0;
  stretch_index = 0;
}

void dsp_resonator_string::clear_filters() {
  s1 = s2 = dc_x = dc_y = newest = previous = 0.0f;
}

void dsp_resonator_string::process(const float* in, float* out, size_t n, bool dispersion, float frequency,
                                   float nonlinearity, float brightness, float sustain, float position) {
  const float f = frequency;
  const float s = nonlinearity;
  const float target_delay = dsp_clamp(1.0f / f, 4.0f, 1020.0f);
  float rate = target_delay * f;
  if (!(rate < 0.9999f)) {
    phase = 1.0f;
    rate = 1.0f;
  }
  float b2 = brightness * brightness;
  float cut = std::min(24.0f * b2 + 24.0f + 48.0f * sustain * sustain, 84.0f);
  float cutoff = std::min(f * dsp_resonator_ratio(cut), 0.499f);
  if (sustain > 0.95f) {
    const float k = 20.0f * sustain - 19.0f;
    b2 += (1.0f - b2) * k;
    cutoff += (0.4999f - cutoff) * k;
    cut += (128.0f - cut) * k;
  }
  g = dsp_resonator_tan(cutoff);
  r = 2.0f;
  h = 1.0f / ((g + 2.0f) * g + 1.0f);

  // The loop's damping low-pass (two coincident bilinear poles at g = tan(pi cutoff)) lags its
  // fundamental F = 1 / delay by atan(tan(pi F) / g) / pi of a period, and the read takes the rest,
  // so that the loop lasts the period. Near the top the cutoff sits close to half the rate, where
  // this warped phase is far below the analogue one at the same ratio of cutoff to pitch (which
  // left the top octave some 30 cents sharp).
  const float lag = atan_positive(dsp_resonator_tan(1.0f / target_delay) / g) * 0.31830989f;
  const float target_compensation = 1.0f - lag;
  const float target_pickup = std::max(0.5f - 0.98f * std::fabs(position - 0.5f), 0.02f);
  const float stretch_point = (2.0f - s) * s;
  const float excess = s > 0.75f ? 4.0f * s - 3.0f : 0.0f;
  const float noise_amount = excess * excess * 0.1f;
  const float stretch_correction = dsp_clamp(target_delay / 300.0f, 1.0f, 2.1f);
  const float allpass = -0.618f * s / (std::fabs(s) + 0.15f);
  const float noise_follow = b2 * b2 * 0.94f + 0.06f;
  constexpr float smoothing = 0.9305503f;

  for (size_t i = 0; i < n; ++i) {
    phase += rate;
    if (phase > 1.0f) {
      delay = target_delay + (delay - target_delay) * smoothing;
      pickup = target_pickup + (pickup - target_pickup) * smoothing;
      compensation = target_compensation + (compensation - target_compensation) * smoothing;
      phase -= 1.0f;
      // Read positions are limited to the line (an early glide starts from a loop of 0).
      const float read = compensation * delay - 1.0f;
      float s0;
      if (!dispersion) {
        s0 = hermite(line, write_index, dsp_clamp(read, 0.0f, 1020.0f));
      } else {
        // The noise is centred on -0.5 (u in 0..2, minus 1.5): the dispersed loop runs slightly
        // short of its plain length on average.
        noise += (unit_random() - 1.5f - noise) * noise_follow;
        const float stretched = dsp_clamp((noise * noise_amount + 1.0f) * read, 0.0f, 1020.0f);
        const float ap = 0.225f * stretch_point * stretched;
        const float main = stretched - (0.408f - 0.0693f * stretch_point) * stretch_correction * ap;
        if (ap >= 4.0f && main >= 4.0f) {
          const float x = linear(line, write_index, main);
          const float y = stretch[(static_cast<uint64_t>(ap) + stretch_index) & stretch_mask];
          const float z = y * allpass + x;
          stretch[stretch_index] = z;
          stretch_index = (stretch_index - 1) & stretch_mask;
          s0 = y - z * allpass;
        } else {
          s0 = hermite(line, write_index, stretched);
        }
      }
      s0 = dsp_clamp(s0 + in[i], -20.0f, 20.0f);
      const float y = s0 - dc_x + dc_pole * dc_y;
      dc_x = s0;
      dc_y = y;
      const float v = (y - (r + g) * s1 - s2) * g * h;
      const float bp = s1 + v;
      s1 = bp + v;
      const float lp = s2 + g * bp;
      s2 = lp + g * bp;
      // The index steps back before the write, so reads count from the newest sample: the read at
      // compensation x delay - 1 closes a loop of compensation x delay samples.
      write_index = (write_index - 1) & line_mask;
      line[write_index] = lp;
      const float tap = linear(line, write_index, pickup * delay);
      previous = newest;
      newest = lp - tap;
    }
    out[i] = previous + (newest - previous) * phase;
  }
}

void dsp_resonator_string_voice::clear() {
  string.clear_lines();
  s1 = 0.0f;
  s2 = 0.0f;
  burst_remaining = 0;
}

void dsp_resonator_string_voice::process(const float* in, float* scratch, float* out, size_t n, float frequency,
                                         float structure, float brightness, float sustain_target, float position,
                                         float excitation) {
  const float f = frequency;
  if (excitation != 0.0f) {
    const float c = brightness;
    const float cutoff =
        std::min(4.0f * f * excitation * dsp_resonator_ratio(72.0f * c * (2.0f - c) + 92.0f - 128.0f), 0.499f);
    g = dsp_resonator_tan(cutoff);
    r = 2.0f;
    h = 1.0f / ((2.0f + g) * g + 1.0f);
    burst_remaining = f > 0.0f ? static_cast<uint64_t>(dsp_clamp(1.0f / f, 0.0f, 1.0e9f)) : 0;
    burst_amplitude = excitation;
    sustain = 1.0f;
  }
  const size_t burst = static_cast<size_t>(std::min<uint64_t>(n, burst_remaining));
  for (size_t i = 0; i < n; ++i)
    scratch[i] = i < burst ? (unit_random() - 1.0f) * burst_amplitude : 0.0f;
  burst_remaining -= burst;
  for (size_t i = 0; i < n; ++i) {
    const float v = (scratch[i] - (r + g) * s1 - s2) * g * h;
    const float bp = s1 + v;
    s1 = bp + v;
    const float lp = s2 + g * bp;
    s2 = lp + g * bp;
    scratch[i] = lp + in[i];
  }

  const float m = 0.7f * structure + 0.24f;
  const float nonlinearity = m > 0.26f ? 0.94594496f * structure - 0.027026994f : 0.0f;
  sustain = sustain_target + (sustain - sustain_target) * 0.8709245f;
  string.process(scratch, out, n, m > 0.0f, f, nonlinearity, sustain * brightness, sustain_target, position);
}

void dsp_resonator_strings::bind(uint8_t* data) {
  for (size_t k = 0; k < voice_capacity; ++k) {
    float* line = reinterpret_cast<float*>(data + voice_stride_bytes * k);
    voices[k].string.bind(line, line + dsp_resonator_string::line_size);
    voices[k].clear();
  }
}

void dsp_resonator_strings::set_voice_count(uint64_t count) {
  voice_count = count;
  for (auto& v : voices)
    v.clear();
}

void dsp_resonator_strings::process(const float* in, const float* silence, float* scratch, float* voice_out,
                                    float* out, size_t n, float frequency, float structure, float brightness,
                                    float sustain, float position, float excitation, uint64_t counter) {
  dsp_resonator_bank_process(
      voices, frequencies, voice_count, limiter, in, silence, voice_out, out, n, frequency, excitation, counter,
      [&](dsp_resonator_string_voice& voice, const float* input, float f, float e) {
        voice.process(input, scratch, voice_out, n, f, structure, brightness, sustain, position, e);
      });
}
