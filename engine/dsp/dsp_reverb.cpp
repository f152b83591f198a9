#include "engine/dsp/dsp_reverb.h"

#include "engine/dsp/dsp_math.h"

#include <cstring>
#include <xmmintrin.h>

namespace {

constexpr uint32_t ring_mask = 0x3FFF;

// Heads (write offsets) and tails (read offsets) of the lines in the ring.
struct line_t {
  uint32_t head;
  uint32_t tail;
};
constexpr line_t input_allpass[4] = {{0, 149}, {151, 364}, {366, 684}, {686, 1212}};
constexpr line_t loop_allpass_1 = {1214, 3395};
constexpr line_t loop_allpass_2 = {3397, 6086};
constexpr uint32_t loop_delay_head = 6088;
constexpr float loop_delay_length = 6261.0f;
constexpr float loop_delay_sweep = 100.0f;

// The smear rewrites offset 100 of the first input all-pass from a point swept over 10..90.
constexpr uint32_t smear_write = 100;
constexpr float smear_centre = 50.0f;
constexpr float smear_sweep = 80.0f;

constexpr dsp_reverb_elements::lfo_t lfo_start[2] = {
    {0.499999106f, 0.5f, 1.99999642f, 0.499999106f}, // about 0.45 Hz
    {0.499999672f, 0.5f, 1.99999869f, 0.499999672f}, // about 0.27 Hz
};

inline void step(dsp_reverb_elements::lfo_t& l) {
  const float next = l.coefficient * l.current - l.previous;
  l.previous = l.current;
  l.current = next;
}

} // namespace

void dsp_reverb_elements::reset(float* ring) {
  buffer = ring;
  reset();
}

void dsp_reverb_elements::reset() {
  if (buffer)
    std::memset(buffer, 0, buffer_bytes);
  write_index = 0;
  lfo[0] = lfo_start[0];
  lfo[1] = lfo_start[1];
  diffusion_gain = 0.0f;
  damping_coefficient = 0.0f;
  decay_gain = 0.0f;
  damping_state = 0.0f;
}

// The swept read positions, integer part and fraction. They go through an integer conversion:
// they are kept finite and inside the lines whatever the oscillators do. The bounds lie outside
// the sweep, so they never bite in use.
struct dsp_reverb_elements::sweep_t {
  uint32_t smear_index;
  float smear_fraction;
  uint32_t loop_index;
  float loop_fraction;

  explicit sweep_t(const lfo_t* lfo) {
    const float p = dsp_clamp(smear_centre + smear_sweep * lfo[0].previous, 0.0f, 148.0f);
    smear_index = static_cast<uint32_t>(p);
    smear_fraction = p - static_cast<float>(smear_index);
    const float q = dsp_clamp(loop_delay_length + loop_delay_sweep * lfo[1].previous, 0.0f, 8000.0f);
    loop_index = loop_delay_head + static_cast<uint32_t>(q);
    loop_fraction = q - static_cast<float>(static_cast<uint32_t>(q));
  }
};

namespace {

// Four floats of the ring from position + offset up, one vector in memory order; the few groups
// that straddle the end of the ring go cell by cell.
inline __m128 load4(const float* b, uint32_t position, uint32_t offset) {
  const uint32_t i = (position + offset) & ring_mask;
  if (i <= ring_mask - 3)
    return _mm_loadu_ps(b + i);
  return _mm_setr_ps(b[i], b[(i + 1) & ring_mask], b[(i + 2) & ring_mask], b[(i + 3) & ring_mask]);
}

inline void store4(float* b, uint32_t position, uint32_t offset, __m128 v) {
  const uint32_t i = (position + offset) & ring_mask;
  if (i <= ring_mask - 3) {
    _mm_storeu_ps(b + i, v);
    return;
  }
  alignas(16) float x[4];
  _mm_store_ps(x, v);
  for (uint32_t e = 0; e < 4; ++e)
    b[(i + e) & ring_mask] = x[e];
}

inline __m128 reversed(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3));
}

// The smear reads at least this far above the first input all-pass's head (and far enough below
// its own write) for four samples to smear before any of them diffuses.
constexpr uint32_t smear_index_low = 4;
constexpr uint32_t smear_index_high = 95;

// Every access of four samples but the swept loop's reads lies within this many cells above the
// lowest sample's position: the loop delay's head, the highest, and its three neighbours.
constexpr uint32_t near_span = loop_delay_head + 3;

} // namespace

inline void dsp_reverb_elements::step_lfos(uint32_t position, sweep_t& sweep) {
  if ((position & 31) == 0) {
    step(lfo[0]);
    step(lfo[1]);
    sweep = sweep_t(lfo);
  }
}

void dsp_reverb_elements::process(const float* in, float* out, size_t count, float time,
                                  float diffusion, float damping) {
  follow_controls(time, diffusion, damping);

  // The swept read positions move only when the LFOs step, every 32 samples.
  sweep_t sweep(lfo);
  uint32_t w = static_cast<uint32_t>(write_index) & ring_mask;
  // Where no access but the swept loop's reads runs past the end of the ring in the whole block,
  // the four-sample steps address those cells without wrapping.
  const uint32_t fours = static_cast<uint32_t>(count / 4 * 4);
  const bool unwrapped = fours > 0 && ((w - fours) & ring_mask) + (fours - 4) + near_span <= ring_mask;
  size_t n = 0;
  if (unwrapped) {
    for (; n + 4 <= count; n += 4)
      w = process_four<true>(in + n, out + n, w, sweep);
  }
  for (; n + 4 <= count; n += 4)
    w = process_four<false>(in + n, out + n, w, sweep);
  for (; n < count; ++n) {
    w = (w - 1) & ring_mask;
    step_lfos(w, sweep);
    out[n] = process_one(in[n], w, sweep);
  }
  write_index = static_cast<int32_t>(w);
}

void dsp_reverb_elements::follow_controls(float time, float diffusion, float damping) {
  // Controls limited to 0..1 (NaN reads 0), so a bad control cannot poison the smoothed gains;
  // the gains take one 250 ms step per call, at the block rate.
  const float k_target = 0.95f * dsp_clamp(time, 0.0f, 1.0f);
  const float g_target = 0.625f * dsp_clamp(diffusion, 0.0f, 1.0f);
  const float c_target = 1.0f - dsp_clamp(damping, 0.0f, 1.0f);
  decay_gain = k_target + (decay_gain - k_target) * dsp_one_pole_250ms_per_block;
  diffusion_gain = g_target + (diffusion_gain - g_target) * dsp_one_pole_250ms_per_block;
  damping_coefficient = c_target + (damping_coefficient - c_target) * dsp_one_pole_250ms_per_block;
}

float dsp_reverb_elements::process_one(float x, uint32_t w, const sweep_t& sweep) {
  const float g = diffusion_gain;
  float* const b = buffer;
  auto at = [&](uint32_t offset) -> float& { return b[(w + offset) & ring_mask]; };
  at(smear_write) =
      at(sweep.smear_index) + (at(sweep.smear_index + 1) - at(sweep.smear_index)) * sweep.smear_fraction;
  for (const line_t& line : input_allpass) {
    const float d = at(line.tail);
    const float v = x + g * d;
    at(line.head) = v;
    x = d - g * v;
  }
  return recirculate(x, w, sweep.loop_index, sweep.loop_fraction);
}

float dsp_reverb_elements::recirculate(float x, uint32_t w, uint32_t loop_index, float loop_fraction) {
  const float g = diffusion_gain;
  float* const b = buffer;
  auto at = [&](uint32_t offset) -> float& { return b[(w + offset) & ring_mask]; };
  const float r0 = at(loop_index);
  const float r = r0 + (at(loop_index + 1) - r0) * loop_fraction;
  damping_state = damping_state + damping_coefficient * (x + decay_gain * r - damping_state);

  float d = at(loop_allpass_1.tail);
  float v = damping_state - g * d;
  at(loop_allpass_1.head) = v;
  float y = d + g * v;

  d = at(loop_allpass_2.tail);
  v = y + g * d;
  at(loop_allpass_2.head) = v;
  y = d - g * v;

  at(loop_delay_head) = y;
  return 2.0f * y;
}

// Four samples at once. Sample j (0..3) sits at position w - 1 - j, so for one offset the four
// cells lie side by side, sample 3's first: vectors hold the samples in that memory order. No
// cell that one of the four writes is read by a later one of them (the closest pairs lie 149
// cells apart, the smear's at least smear_index_low), and every cell that a later one writes is
// read by an earlier one in an earlier stage: so each stage may run for the four together and
// computes exactly what the sample-by-sample order does. The damping filter, a chain from sample
// to sample, stays scalar; so do the smear and the swept loop reads when an LFO step falls
// between the four, their positions then differing from sample to sample.
template <bool unwrapped>
uint32_t dsp_reverb_elements::process_four(const float* in, float* out, uint32_t w, sweep_t& sweep) {
  const uint32_t w3 = (w - 4) & ring_mask; // sample 3's position, the lowest
  // At most one of four neighbouring positions is a multiple of 32, sample (w - 1) mod 32's: the
  // samples from that one on run on the stepped sweep.
  const uint32_t step_lane = ((w - 1) & 31) < 4 ? (w - 1) & 31 : 4;
  const sweep_t before = sweep;
  if (step_lane < 4) {
    step(lfo[0]);
    step(lfo[1]);
    sweep = sweep_t(lfo);
  }
  const bool uniform = step_lane == 0 || step_lane == 4;
  const sweep_t& s = step_lane == 0 ? sweep : before;
  auto lane = [&](uint32_t j) -> const sweep_t& { return j < step_lane ? before : sweep; };
  auto smear_outside = [](const sweep_t& x) {
    return x.smear_index < smear_index_low || x.smear_index > smear_index_high;
  };
  if ((step_lane > 0 && smear_outside(before)) || (step_lane < 4 && smear_outside(sweep))) {
    for (uint32_t i = 0; i < 4; ++i)
      out[i] = process_one(in[i], (w - 1 - i) & ring_mask, lane(i));
    return w3;
  }

  float* const b = buffer;
  // Four cells from w3 + offset up, offset at most near_span - 3 where not swept by the loop.
  auto load = [&](uint32_t offset) { return unwrapped ? _mm_loadu_ps(b + w3 + offset) : load4(b, w3, offset); };
  auto store = [&](uint32_t offset, __m128 v) {
    if (unwrapped)
      _mm_storeu_ps(b + w3 + offset, v);
    else
      store4(b, w3, offset, v);
  };
  if (uniform) {
    const __m128 a0 = load(s.smear_index);
    const __m128 a1 = load(s.smear_index + 1);
    store(smear_write, _mm_add_ps(a0, _mm_mul_ps(_mm_sub_ps(a1, a0), _mm_set1_ps(s.smear_fraction))));
  } else {
    for (uint32_t j = 0; j < 4; ++j) {
      const uint32_t p = (w - 1 - j) & ring_mask;
      const float a = b[(p + lane(j).smear_index) & ring_mask];
      b[(p + smear_write) & ring_mask] =
          a + (b[(p + lane(j).smear_index + 1) & ring_mask] - a) * lane(j).smear_fraction;
    }
  }

  const __m128 g = _mm_set1_ps(diffusion_gain);
  __m128 x = reversed(_mm_loadu_ps(in));
  for (const line_t& line : input_allpass) {
    const __m128 d = load(line.tail);
    const __m128 v = _mm_add_ps(x, _mm_mul_ps(g, d));
    store(line.head, v);
    x = _mm_sub_ps(d, _mm_mul_ps(g, v));
  }

  alignas(16) float diffused[4];
  _mm_store_ps(diffused, reversed(x));
  alignas(16) float swept[4];
  if (uniform) {
    const __m128 r0 = load4(b, w3, s.loop_index);
    const __m128 r1 = load4(b, w3, s.loop_index + 1);
    _mm_store_ps(swept, reversed(_mm_add_ps(r0, _mm_mul_ps(_mm_sub_ps(r1, r0), _mm_set1_ps(s.loop_fraction)))));
  } else {
    for (uint32_t j = 0; j < 4; ++j) {
      const uint32_t p = (w - 1 - j) & ring_mask;
      const float r0 = b[(p + lane(j).loop_index) & ring_mask];
      swept[j] = r0 + (b[(p + lane(j).loop_index + 1) & ring_mask] - r0) * lane(j).loop_fraction;
    }
  }
  const float c = damping_coefficient;
  const float k = decay_gain;
  float z = damping_state;
  alignas(16) float damped[4];
  for (uint32_t j = 0; j < 4; ++j) {
    z = z + c * (diffused[j] + k * swept[j] - z);
    damped[j] = z;
  }
  damping_state = z;

  __m128 d = load(loop_allpass_1.tail);
  __m128 v = _mm_sub_ps(reversed(_mm_load_ps(damped)), _mm_mul_ps(g, d));
  store(loop_allpass_1.head, v);
  __m128 y = _mm_add_ps(d, _mm_mul_ps(g, v));

  d = load(loop_allpass_2.tail);
  v = _mm_add_ps(y, _mm_mul_ps(g, d));
  store(loop_allpass_2.head, v);
  y = _mm_sub_ps(d, _mm_mul_ps(g, v));

  store(loop_delay_head, y);
  _mm_storeu_ps(out, reversed(_mm_mul_ps(_mm_set1_ps(2.0f), y)));
  return w3;
}
