/*
 * Generates excitation signals block by block: bowed noise, a looping breath recording, and
 * strikes made from samples, impulses or bouncing particles. Blow and strike scale their signal
 * with a shared amplitude follower; bow and the synthetic strikes end in the table-driven
 * low-pass, while blow ends in the diffuser. Positions, countdowns and filter states persist in
 * the objects, so a sound runs on across blocks.
 */
#include "engine/osc/exciter/dsp_exciter.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_resonator.h"
#include "patch/dsp_random.h"

#include <algorithm>

namespace p = dsp_exciter_elements_private;

constinit const int8_t* p::sample_data = p::sample_data_impl;
constinit const int8_t* p::noise_sample = p::noise_sample_impl;

void dsp_compressed_data_use([[maybe_unused]] bool external) {
  // Stores only on a change: another processor's constructor never writes while a voice reads.
  if (p::sample_data != p::sample_data_impl)
    p::sample_data = p::sample_data_impl;
  if (p::noise_sample != p::noise_sample_impl)
    p::noise_sample = p::noise_sample_impl;
}

namespace {

// A dsp_random word as 0..2.
float unit_random() {
  return static_cast<float>(dsp_random()) * 0x1p-31f;
}

// Index of a 0..1 control into the 257-entry tables.
size_t table_index(float x) {
  // A control of 1 gives index 256, the last of the 257 entries.
  return static_cast<size_t>(dsp_clamp(x, 0.0f, 1.0f) * 256.0f);
}

// Amplitude follower of the blow and the strike: 0.9942582 per sample.
void follow_amplitude(float* out, size_t n, float& amplitude, float level) {
  for (size_t i = 0; i < n; ++i) {
    amplitude = (amplitude - level) * 0.9942582f + level;
    out[i] *= amplitude;
  }
}

} // namespace

void p::svf::set(float timbre) {
  const size_t i = table_index(timbre);
  g = lut_approx_svf_g[i];
  // The h table is computed for r = 2, so r cannot be changed without new h values.
  r = 2.0f;
  h = lut_approx_svf_h[i];
}

void p::svf::process(float* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const float hp = (out[i] - (r + g) * s1 - s2) * h;
    const float bp = g * hp + s1;
    s1 = g * hp + bp;
    const float lp = g * bp + s2;
    s2 = g * bp + lp;
    out[i] = lp;
  }
}

void p::diffuser::process(float* buffer, size_t n) {
  constexpr float k = 0.625f;
  // The write position moves down one cell per sample, so a value stored at -1 is read at 124
  // after 125 samples. The mask wraps negative offsets (-449 becomes 575), and the four delay
  // lines occupy separate stretches of the one ring.
  auto at = [this](int32_t offset) -> float& { return ring[static_cast<uint32_t>(write + offset) & 1023u]; };
  for (size_t i = 0; i < n; ++i) {
    const float d1 = at(124);
    const float a1 = buffer[i] + k * d1;
    at(-1) = a1;
    const float y1 = d1 - k * a1;
    const float d2 = at(305);
    const float a2 = y1 + k * d2;
    at(126) = a2;
    const float y2 = d2 - k * a2;
    const float d3 = at(-449);
    const float a3 = y2 + k * d3;
    at(307) = a3;
    const float y3 = d3 - k * a3;
    const float d4 = at(-4);
    const float a4 = y3 + k * d4;
    at(-447) = a4;
    buffer[i] = d4 - k * a4;
    write = write == 0 ? 1023 : write - 1;
  }
}

void dsp_exciter_elements_bow::process(float* out, size_t n, bool restart, float timbre, float pressure) {
  // The sign starts at 0, and flipping 0 changes nothing, so a restart is needed before the
  // alternating part is heard.
  if (restart)
    sign = 0.5f;
  const float p2 = pressure * pressure;
  const float p4 = p2 * p2;
  const float threshold = 0.125f * p4 + 0.0001f;
  for (size_t i = 0; i < n; ++i) {
    const float u = unit_random();
    // The left side runs from -1 to 1, so the sign flips on about 50 % of samples at no pressure
    // and 56 % at full pressure, where the threshold is 0.1251.
    if (!(u - 1.0f >= threshold))
      sign = -sign;
    out[i] = sign + (u - 1.5f - sign) * p4;
  }
  filter.set(timbre);
  filter.process(out, n);
}

void dsp_exciter_elements_blow::reset(float* buffer) {
  // Must run before process, since the ring pointer starts null; the buffer has to hold 1024
  // floats and outlive its use here.
  diffuser.ring = buffer;
  diffuser.write = 0;
  std::fill(buffer, buffer + p::diffuser::ring_size, 0.0f);
}

void dsp_exciter_elements_blow::process(float* out, size_t n, float level, float timbre, float flow, float color) {
  if (n == 0)
    return;
  const uint32_t step =
      static_cast<uint32_t>(dsp_resonator_ratio(dsp_clamp(timbre, 0.0f, 1.0f) * 72.0f + 68.0f - 128.0f) * 131072.0f);
  // Reads stay inside the table: 8192 + 32767 + 1 < 41024.
  const int8_t* start = p::noise_sample + static_cast<size_t>(dsp_clamp(color, 0.0f, 1.0f) * 8192.0f);
  const uint32_t restart = static_cast<uint32_t>(dsp_clamp(flow, 0.0f, 1.0f) * 32767.0f) << 17;
  for (size_t i = 0; i < n; ++i) {
    // The 15 integer bits wrap by themselves after 32768 samples, which keeps k within 0..32767.
    const uint32_t k = phase >> 17;
    const float a = start[k];
    const float x = a + (static_cast<float>(start[k + 1]) - a) * static_cast<float>(phase & 0x1FFFF) * 0x1p-17f;
    out[i] = x * 0.007874016f;
    phase += step;
    if (dsp_random() <= 42949671u) // one chance in 100
      phase = restart;
  }
  // Scaling before the diffuser lets its tail ring on after the level drops.
  follow_amplitude(out, n, amplitude, level);
  diffuser.process(out, n);
}

void dsp_exciter_elements_strike::play_samples(float* out, size_t n, bool trigger, float timbre, float mallet) {
  const uint32_t step =
      static_cast<uint32_t>(dsp_resonator_ratio(70.0f * timbre + 93.0f - 128.0f) * 65536.0f);
  // Needs mallet at or below 1/3, or s turns negative. A mallet of 0.1 gives s = 5.6, a blend of
  // 40 % sample 5 and 60 % sample 6; mallet 0 gives 8, which is read as the pair 7 and 8 with full
  // weight on 8.
  const float s = 8.0f - 24.0f * mallet;
  const uint32_t j = static_cast<uint32_t>(s);
  const uint32_t a = j == 8 ? 7 : j;
  const float c = j == 8 ? 1.0f : s - static_cast<float>(j);
  if (trigger)
    position = 0;
  // Sample `k` at the current position, linearly interpolated while a successor exists, else 0.
  const int8_t* data = p::sample_data;
  auto read = [data](uint32_t k, uint32_t index, float fraction, bool& playing) {
    const uint64_t begin = p::sample_boundaries[k];
    const uint64_t length = p::sample_boundaries[k + 1] - begin;
    if (index + 1 >= length)
      return 0.0f;
    playing = true;
    const float x0 = data[begin + index];
    return x0 + (static_cast<float>(data[begin + index + 1]) - x0) * fraction;
  };
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = position >> 16;
    const float fraction = static_cast<float>(position & 0xFFFF) * 0x1p-16f;
    bool playing = false;
    const float ta = read(a, index, fraction, playing);
    const float tb = read(a + 1, index, fraction, playing);
    // The position stops once both samples have ended; if it kept counting, it would wrap and
    // replay the strike.
    if (playing)
      position += step;
    out[i] = (ta + (tb - ta) * c) * (1.0f / 128.0f);
  }
}

void dsp_exciter_elements_strike::bounce(float* out, size_t n, bool gate, bool trigger, float gain, float mallet) {
  if (trigger) {
    const float v = unit_random() - 1.0f;
    particle_scale = 1.0f - 0.6f * v * v;
    particle_countdown = 0;
    particle_amplitude = 1.0f;
  }
  std::fill(out, out + n, 0.0f);
  // The trigger is handled before this exit, so a strike that arrives with the gate closed stays
  // armed until it opens.
  if (!gate)
    return;
  const float bounce_loss = 2.98f - 3.0f * mallet;
  // A mallet of 0.66 gives a loss of 1 and halves the amplitude at each bounce; a mallet of 1
  // keeps about 0.9998 of it.
  const float decay = 1.0f - 0.5f * bounce_loss * bounce_loss;
  for (size_t i = 0; i < n; ++i) {
    if (particle_countdown > 0) {
      --particle_countdown;
      continue;
    }
    const float v = unit_random() - 1.0f;
    const float d = 0.5f * v * v + 1.05f;
    if (dsp_random() < 3006477057u) { // 70 %
      if (dsp_random() <= 1288490239u) // 30 %
        particle_scale = std::max(particle_scale / d, 0.02f);
    } else {
      // The cap follows the decaying amplitude, so the gaps between bounces shorten as the
      // particle loses energy.
      particle_scale = std::min(particle_scale * d, particle_amplitude + 0.25f);
    }
    // The scale sets both the loudness and the wait: 1 means 7200 samples, the floor of 0.02 means
    // 144.
    particle_countdown = static_cast<int32_t>(dsp_clamp(particle_scale * 7200.0005f, 0.0f, 1.0e6f));
    const float e = 1.0f - particle_amplitude;
    out[i] = (1.0f - e * e) * particle_scale * gain;
    particle_amplitude *= decay;
  }
}

void dsp_exciter_elements_strike::impulse(float* out, size_t n, bool trigger, float gain, float mallet) {
  float pre = 0.0f;
  if (trigger) {
    const float x = 3.0f * mallet - 0.99f;
    // Between the mallet limits 0.33 and 0.66 the delay runs from 64 to about 4078 samples, so the
    // main impulse often falls in a later block.
    impulse_countdown = static_cast<int32_t>(x * x * 4096.0f) + 64;
    pre = (0.15f - static_cast<float>(dsp_random()) * 9.313226e-11f) * gain;
  }
  for (size_t i = 0; i < n; ++i) {
    out[i] = i == 0 ? pre : 0.0f;
    if (impulse_countdown > 0 && --impulse_countdown == 0)
      out[i] = gain;
  }
}

void dsp_exciter_elements_strike::process(float* out, size_t n, bool gate, bool trigger, float level, float timbre,
                                          float mallet) {
  const float t = dsp_clamp(timbre, 0.0f, 1.0f);
  const float m = dsp_clamp(mallet, 0.0f, 1.0f);
  const float gain = p::lut_approx_svf_gain[table_index(t)];
  if (m <= 0.33f) {
    play_samples(out, n, trigger, t, m);
    level *= 1.2f;
  } else if (m >= 0.66f) {
    bounce(out, n, gate, trigger, gain, m);
  } else {
    impulse(out, n, trigger, gain, m);
  }
  level *= 2.5f;
  // Jumps straight to the level so that the follower does not soften the attack.
  if (trigger)
    amplitude = level;
  follow_amplitude(out, n, amplitude, level);
  if (m > 0.33f) {
    filter.set(t);
    filter.process(out, n);
  }
}
