#include "engine/dsp/dsp_snare_drum.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_random_words.h"
#include "engine/dsp/dsp_sine_tables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float two_pi = 6.2831855f;
constexpr float slow = 0.99712497f; // 7 ms per sample

// Sine of w turns (w >= 0), read from the 128-step circle sine.
float turn_sine(float w) {
  const float x = 128.0f * (w - std::floor(w));
  // The upper limit keeps i at 127 or less, so i + 1 stops at entry 128.
  const float q = dsp_clamp(x, 0.0f, 127.999f);
  const int32_t i = static_cast<int32_t>(q);
  return synth_dsp_mod_circle_sine[i] + (synth_dsp_mod_circle_sine[i + 1] - synth_dsp_mod_circle_sine[i]) *
                                          (q - static_cast<float>(i));
}

} // namespace

float dsp_snare_drum::line_t::read(float delay) const {
  constexpr float size = static_cast<float>(capacity);
  // Write 10 and delay 20.5 give -10.5, wrapped to 2389.5, halfway between entries 2389 and 2390.
  // A delay of 2400 reads the slot the next write replaces, so read before writing.
  float position = static_cast<float>(write) - dsp_clamp(delay, 1.0f, size);
  if (position < 0.0f)
    position += size;
  const uint64_t j = static_cast<uint64_t>(position) % capacity;
  const uint64_t next = (j + 1) % capacity;
  return data[j] + (data[next] - data[j]) * (position - static_cast<float>(static_cast<uint64_t>(position)));
}

void dsp_snare_drum::line_t::write_next(float x) {
  data[write] = x;
  write = write + 1 == capacity ? 0 : write + 1;
}

void dsp_snare_drum::setup(uint8_t* data) {
  for (size_t i = 0; i < line_count; ++i) {
    lines[i].data = reinterpret_cast<float*>(data) + capacity * i;
    lines[i].write = 0;
    std::fill(lines[i].data, lines[i].data + capacity, 0.0f);
  }
  lp1_coefficient = 0.9162979f; // 2 pi x 7000 / 48000
  lp2_coefficient = 0.02617994f; // 2 pi x 200 / 48000
}

void dsp_snare_drum::process(const float* in, float* out, size_t n, float a, float b, float c, float d) {
  // Of the two cutoffs, c below 0.5 moves this one and c above 0.5 the lower one: 0.125 gives 5500
  // and 1 Hz, 0.75 gives 9000 and 50 Hz.
  const float f1 = std::min(2000.0f + 7000.0f * std::sqrt(2.0f * dsp_clamp(c, 0.0f, 0.5f)), 10000.0f) / 48000.0f;
  const float low = 2.0f * dsp_clamp(c, 0.5f, 1.0f) - 1.0f;
  const float f2 = std::min(std::max(200.0f * low * low, 1.0f), 10000.0f) / 48000.0f;
  // The gate's decay factor exceeds 1 when 3a + 2d - 5b > -0.04; held at 1 at most, the gate
  // cannot grow during silence.
  const float gate_factor = 0.999928f + 0.000014516f * (3.0f * a + 5.0f + 2.0f * d - 5.0f * b);
  const float b2 = b * b;
  const float gain_target = 0.975f - 0.275f * b2 * b2;
  const float c3 = c * c * c;
  constexpr float hp = 0.99942434f; // about 4.4 Hz
  dsp_random_words random(3 * n);
  for (size_t i = 0; i < n; ++i) {
    const float x = in[i];
    float e = x;
    for (float& s : high_pass) {
      s = hp * s + (1.0f - hp) * e;
      e -= s;
    }
    const float t = -e;
    // Follows, inverted, the slow part x + t that the high-passes removed. A steady input of 0.1
    // settles at -0.1, which at d = 0 shortens target4 from 96 to 72 samples.
    excitation = 0.9857073f * (excitation + x + t) - (x + t);
    gate = std::fabs(t) > 0.0001f ? 1.0f : std::min(1.0f, gate * gate_factor);

    const float r1 = static_cast<float>(random()) * 0x1p-32f;
    const float target0 = dsp_clamp(48.0f * (r1 + 10.0f * a - 0.5f), 1.0f, 2400.0f);
    const float target4 = dsp_clamp(48.0f * (5.0f * excitation + d + 2.0f), 1.0f, 2400.0f);
    delay0 = target0 + (delay0 - target0) * 0.8659238f;
    delay4 = target4 + (delay4 - target4) * slow;

    const float r2 = static_cast<float>(random()) * (3.0f * 0x1p-33f);
    angle1 = r2 + (angle1 - r2) * 0.9857073f;
    const float c1 = turn_sine(angle1 + 0.25f);
    const float s1 = turn_sine(angle1);
    const float r3 = static_cast<float>(random()) * 0x1p-31f;
    // Spans 0.99..1 turn at c = 0 and 0.995..1 at c = 1, so the second rotation stays slight.
    const float z = 0.995f + 0.0025f * c3 + (r3 - 1.0f) * (0.005f - 0.0025f * c3);
    angle2 = z + (angle2 - z) * 0.9305503f;
    const float c2 = turn_sine(angle2 + 0.25f);
    const float s2 = turn_sine(angle2);

    lp1_cutoff = gate * f1 + (lp1_cutoff - gate * f1) * slow;
    lp2_cutoff = f2 + (lp2_cutoff - f2) * slow;
    // The 7100 Hz ceiling keeps the coefficient near 0.93, below 1, so the one-pole cannot
    // overshoot its input.
    lp1_coefficient = two_pi * dsp_clamp(lp1_cutoff, 1.0f / 48000.0f, 7100.0f / 48000.0f);
    lp2_coefficient = two_pi * dsp_clamp(lp2_cutoff, 1.0f / 48000.0f, 7100.0f / 48000.0f);

    const float head = lines[4].read(delay4);
    const float snare = lines[0].read(delay0);
    // Each pair is mixed with weights whose squares sum to about 1, so the mixing adds no energy
    // and loop_gain, below 1, makes the loop decay.
    lines[0].write_next(snare * c1 + head * s1);
    const float p = snare * s1 - head * c1;
    const float l2 = lines[2].read(120.0f);
    lines[2].write_next(0.6373666f * l2 + 0.7704457f * p);
    const float q = 0.6373666f * p - 0.7704457f * l2;
    const float l3 = lines[3].read(120.0f);
    lines[3].write_next(l3 * c2 + q * s2);
    const float r = q * c2 - l3 * s2;

    lp1 += (r - lp1) * lp1_coefficient;
    lp2 += (lp1 - lp2) * lp2_coefficient;
    loop_gain = gain_target + (loop_gain - gain_target) * slow;
    const float y = loop_gain * (lp2 - lp1);
    lines[4].write_next(y - t);
    out[i] = y;
  }
}
