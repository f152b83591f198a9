/*
 * Shifts pitch by reading a ring of recent input at a delay that drifts by a fixed step per
 * sample. Two interpolated taps one window apart crossfade over the wrap. setup must supply the
 * ring before process runs.
 */
#include "engine/fx/pitch/dsp_pitch_shifter.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_math.h"

#include <cmath>
#include <cstring>

void dsp_pitch_shifter::setup(float* buffer) {
  line = buffer;
  std::memset(line, 0, buffer_bytes);
  fade = 0.0f;
  window = 0.0f;
  phase = 0.0f;
  write_index = 0;
}

void dsp_pitch_shifter::process(const float* in, float* out, size_t n, float pitch, float time) {
  constexpr uint32_t mask = length - 1;
  // Tenths of a semitone, -120..120; ratio 2^(s / 120).
  const float s = std::floor(240.0f * dsp_clamp(pitch, 0.0f, 1.0f) - 120.0f);
  // An octave down grows the delay by 0.5 per sample; an octave up shrinks it by 1.
  const float step = 1.0f - dsp_pow2(s / 120.0f);
  const float window_step = 195.59328f * dsp_clamp(time, 0.0f, 1.0f) + 3.9916995f; // towards 960 + 47040 time
  for (size_t k = 0; k < n; ++k) {
    const uint32_t idx = (write_index + static_cast<uint32_t>(k)) & mask;
    line[idx] = in[k];
    const float previous_fade = fade;
    fade = fade * 0.995842f + 0.00415802f;
    window = window * 0.995842f + window_step;
    // Adding window keeps fmod's operand positive, because step can be as low as -1.
    phase = std::fmod(phase + step + window, window);
    const uint32_t m = static_cast<uint32_t>(phase);
    const float a = (phase - static_cast<float>(m)) * line[(idx - m - 1) & mask] +
                    (static_cast<float>(m + 1) - phase) * line[(idx - m) & mask];
    // This tap counts only while phase is below 960, so its longest heard delay, about 48000 +
    // 960, fits the ring.
    const float back = window + phase;
    const uint32_t j = static_cast<uint32_t>(back);
    const float b = (back - static_cast<float>(j)) * line[(idx - j - 1) & mask] +
                    (static_cast<float>(j + 1) - back) * line[(idx - j) & mask];
    const float x = phase < 960.0f ? phase * (1.0f / 960.0f) : 1.0f;
    const float y = b + (a - b) * x;
    out[k] = y * fade + (0.995842f - 0.995842f * previous_fade) * in[k];
  }
  write_index += static_cast<uint32_t>(n);
}
