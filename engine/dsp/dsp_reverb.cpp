#include "engine/dsp/dsp_reverb.h"

#include "engine/dsp/dsp_math.h"

#include <cstring>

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
    loop_index = static_cast<uint32_t>(q);
    loop_fraction = q - static_cast<float>(loop_index);
  }
};

// The diffused input of a chunk of samples and where the loop reads its swept delay for each.
struct dsp_reverb_elements::chunk_t {
  static constexpr size_t size = 64;
  float diffused[size];
  uint32_t loop_index[size];
  float loop_fraction[size];
};

void dsp_reverb_elements::process(const float* in, float* out, size_t count, float time,
                                  float diffusion, float damping) {
  follow_controls(time, diffusion, damping);

  // The swept read positions move only when the LFOs step, every 32 samples.
  sweep_t sweep(lfo);

  // Each chunk runs in two passes: the input diffusion of all its samples, then the loop. The
  // loop of one sample only needs that sample's diffused input, and no cell the loop touches is
  // touched by the diffusion of a later sample of the same chunk (their offsets lie thousands of
  // samples apart; the one close pair, the last input tail two cells below the first loop head,
  // is read by the diffusion before the loop writes it). So the passes compute exactly what the
  // sample-by-sample order does, and the samples' diffusion chains overlap instead of waiting on
  // each other.
  chunk_t c;
  uint32_t w = static_cast<uint32_t>(write_index) & ring_mask;
  for (size_t start = 0; start < count; start += chunk_t::size) {
    const size_t length = count - start < chunk_t::size ? count - start : chunk_t::size;
    diffuse(in + start, length, w, sweep, c);
    w = recirculate(c, length, w, out + start);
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

void dsp_reverb_elements::diffuse(const float* in, size_t length, uint32_t w, sweep_t& swept, chunk_t& c) {
  // The sweep lives in a local across the loop: stores to the ring could otherwise alias it.
  sweep_t sweep = swept;
  const float g = diffusion_gain;
  float* const b = buffer;
  auto at = [&](uint32_t position, uint32_t offset) -> float& { return b[(position + offset) & ring_mask]; };
  uint32_t position = w;
  for (size_t n = 0; n < length; ++n) {
    position = (position - 1) & ring_mask;
    if ((position & 31) == 0) {
      step(lfo[0]);
      step(lfo[1]);
      sweep = sweep_t(lfo);
    }
    const uint32_t pi = sweep.smear_index;
    const float pf = sweep.smear_fraction;
    at(position, smear_write) = at(position, pi) + (at(position, pi + 1) - at(position, pi)) * pf;

    float x = in[n];
    for (const line_t& line : input_allpass) {
      const float d = at(position, line.tail);
      const float v = x + g * d;
      at(position, line.head) = v;
      x = d - g * v;
    }
    c.diffused[n] = x;
    c.loop_index[n] = loop_delay_head + sweep.loop_index;
    c.loop_fraction[n] = sweep.loop_fraction;
  }
  swept = sweep;
}

uint32_t dsp_reverb_elements::recirculate(const chunk_t& c, size_t length, uint32_t w, float* out) {
  const float g = diffusion_gain;
  const float k = decay_gain;
  const float damping = damping_coefficient;
  float z = damping_state;
  float* const b = buffer;
  auto at = [&](uint32_t position, uint32_t offset) -> float& { return b[(position + offset) & ring_mask]; };
  for (size_t n = 0; n < length; ++n) {
    w = (w - 1) & ring_mask;
    const float r0 = at(w, c.loop_index[n]);
    const float r = r0 + (at(w, c.loop_index[n] + 1) - r0) * c.loop_fraction[n];

    z = z + damping * (c.diffused[n] + k * r - z);

    float d = at(w, loop_allpass_1.tail);
    float v = z - g * d;
    at(w, loop_allpass_1.head) = v;
    float y = d + g * v;

    d = at(w, loop_allpass_2.tail);
    v = y + g * d;
    at(w, loop_allpass_2.head) = v;
    y = d - g * v;

    at(w, loop_delay_head) = y;
    out[n] = 2.0f * y;
  }
  damping_state = z;
  return w;
}
