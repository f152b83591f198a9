/*
 * Turns each input block into overlapping, enveloped slices of recent sound. The previous block's
 * output is high-passed, mixed with the input and written to a ring; the player then starts and
 * sums grains that read that ring, and the sum is diffused, soft-clipped and kept as feedback for
 * the next block. The ring has to be written before the player runs, because grain positions are
 * counted from a write head that already stands one block ahead. Init must come first, since it
 * points both rings into the caller's memory.
 */
#include "engine/dsp/dsp_granular.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_resonator.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "patch/dsp_random.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace dsp_granular_processor_private {

namespace {

// Envelope shape tables over 3 x shape; the fifth entry pads the read of entry i + 1 at shape 1.
constexpr float slope_table[5] = {1.3f, 1.0f, 1.0f, 1.0f, 1.0f};
constexpr float peak_table[5] = {1.0f, 1.998f, 0.002f, 1.0f, 1.0f};

// The blend reaches the next entry at f = 1/1.1 and stays there, so the end of each third is flat.
// Halfway between 1.3 and 1.0 it gives 1.3 - 0.55 x 0.3 = 1.135.
float shape_value(const float* table, int32_t i, float f) {
  return f < 0.9090909f ? table[i] + 1.1f * f * (table[i + 1] - table[i]) : table[i + 1];
}

// 1 / sqrt(x): the bit-level estimate and one Newton step.
float inverse_sqrt(float x) {
  const float y = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<uint32_t>(x) >> 1));
  return y * (1.5f - 0.5f * x * y * y);
}

} // namespace

// A grain started mid-block waits out pre_delay: only out moves forward, while the envelope
// scratch, reused by each grain in turn, is filled from entry 0.
void Grain::OverlapAdd(const AudioBuffer& buffer, float* out, float* envelope, size_t count) {
  if (!active)
    return;
  if (pre_delay > 0) {
    const size_t skip = std::min(static_cast<size_t>(pre_delay), count);
    pre_delay -= static_cast<int32_t>(skip);
    out += skip;
    count -= skip;
  }
  // Rising q x slope / peak up to the peak, falling (2 - q) x slope / (2 - peak) after it: the
  // smaller of the two is the one that applies on each side.
  const float rise = slope / peak;
  const float fall = slope / (2.0f - peak);
  size_t filled = 0;
  bool ends = false;
  while (filled < count) {
    const float q = envelope_phase;
    envelope_phase = q + envelope_increment;
    if (envelope_phase >= 2.0f) { // the sample that completes the envelope is not played
      ends = true;
      break;
    }
    envelope[filled++] = std::min(std::min(q * rise, (2.0f - q) * fall), 1.0f);
  }
  const int32_t n = buffer.size;
  for (size_t k = 0; k < filled; ++k) {
    // phase is 16.16 fixed point: the high half counts ring samples from start, the low half is
    // the interpolation fraction.
    int32_t p = start + static_cast<int32_t>(phase >> 16);
    // One wrap suffices for every grain that ends on time; the second keeps a read that a
    // rounding of the envelope lets run one sample long inside the ring.
    if (p >= n)
      p -= n;
    if (p >= n)
      p -= n;
    const float fraction = static_cast<float>(phase & 0xFFFF) * 0x1p-16f;
    const float a = buffer.samples[p];
    const float v = a + (buffer.samples[p + 1] - a) * fraction; // p + 1 reads the tail at the end
    out[k] += envelope[k] * envelope[k] * v;
    // A negative increment wraps modulo 2^32 as unsigned, so this addition steps a reverse grain
    // backwards.
    phase += static_cast<uint32_t>(increment);
  }
  if (ends)
    active = 0;
}

void GranularSamplePlayer::Init() {
  for (Grain& grain : grains) {
    grain.active = 0;
    grain.envelope_phase = 2.0f;
  }
  grain_count = grain_capacity;
  active_grains = 0.0f;
  gain = 1.0f;
  grain_size = 512.0f;
}

void GranularSamplePlayer::ScheduleGrain(Grain& grain, const Parameters& parameters, int32_t pre_delay,
                                         int32_t buffer_size, int32_t head) {
  const float pitch = dsp_clamp(parameters.pitch, -12.0f, 12.0f);
  const float ratio = dsp_resonator_ratio(pitch);
  const float s = 128.0f * dsp_clamp(parameters.size, 0.0f, 1.0f);
  const int32_t i = static_cast<int32_t>(s);
  const float lower = dsp_granular_lut_grain_size[i];
  float length = lower + (static_cast<float>(dsp_granular_lut_grain_size[i + 1]) - lower) * (s - static_cast<float>(i));
  const float ring = static_cast<float>(buffer_size);
  if (ratio > 1.0f)
    length = std::min(length, 0.25f * ring * dsp_resonator_ratio(-pitch));
  // Distance behind the head, bounded so the grain neither overtakes the head nor has its start
  // overwritten while it plays. With ring 1000, length 100 and ratio 2, position 0 gives 200, just
  // the samples it will read, and position 1 gives 900, leaving 100 for the head to advance.
  const float distance =
      dsp_clamp(parameters.position, 0.0f, 1.0f) * (ring - length * (1.0f + ratio)) + length * ratio;

  grain.size = static_cast<int32_t>(length) & ~1;
  grain.start = (head + buffer_size - static_cast<int32_t>(dsp_clamp(distance, 0.0f, ring))) % buffer_size;
  grain.increment = static_cast<int32_t>(ratio * 65536.0f);
  grain.reverse = parameters.reverse;
  if (parameters.reverse) {
    // A reverse grain covers the same span from its far end: size 512 at ratio 0.5 starts at 512 x
    // 32768, which is 256 samples past start.
    grain.phase = static_cast<uint32_t>(grain.size) * static_cast<uint32_t>(grain.increment);
    grain.increment = -grain.increment;
  } else {
    grain.phase = 0;
  }
  grain.pre_delay = pre_delay;

  const float x = 3.0f * dsp_clamp(parameters.shape, 0.0f, 1.0f);
  const int32_t k = static_cast<int32_t>(x);
  const float f = x - static_cast<float>(k);
  const float a = shape_value(slope_table, k, f);
  float slope = a;
  for (int32_t j = 1; j < 27; ++j)
    slope *= a;
  // This is a to the 27th power. At shape 0, 1.3 becomes about 1190, and the limit to 1 in
  // OverlapAdd makes the envelope almost rectangular.
  grain.slope = slope;
  grain.peak = shape_value(peak_table, k, f);
  grain.envelope_phase = 0.0f;
  grain.envelope_increment = 2.0f / static_cast<float>(grain.size);
  grain.active = 1;
  grain_size += (length - grain_size) * 0.1f;
}

void GranularSamplePlayer::Play(const AudioBuffer& buffer, const Parameters& parameters, float* out) {
  const float density = dsp_clamp(parameters.density, 0.0f, 1.0f);
  const float overlap = 16.0f * density * density * density;
  // Density 0.5 asks for an overlap of 2, so with an average grain size of 512 a grain starts
  // every 256 samples. Zero density gives an infinite spacing that the clock cannot reach.
  const float spacing = overlap > 0.0f ? grain_size / overlap : std::numeric_limits<float>::infinity();
  // Below any draw, so the random test fails unless random mode replaces it.
  float chance = -1.0f;
  if (parameters.random) {
    chance = overlap / grain_size;
    grain_clock = -1000.0f;
  }
  int32_t free_count = 0;
  for (int32_t i = 0; i < grain_count; ++i)
    if (!grains[i].active)
      free_grains[free_count++] = i;

  uint32_t draws[block_size];
  dsp_random_block(draws, block_size);
  for (int32_t t = 0; t < static_cast<int32_t>(block_size); ++t) {
    grain_clock += 1.0f;
    const float u = static_cast<float>(draws[t]) * 0x1p-32f;
    if (free_count > 0 && ((u < chance && overlap > active_grains) || grain_clock >= spacing)) {
      // Where the write head stood at sample t of this block; adding the size keeps the dividend
      // of % from going negative.
      const int32_t head = (buffer.write_head - static_cast<int32_t>(block_size) + t + buffer.size) % buffer.size;
      ScheduleGrain(grains[free_grains[--free_count]], parameters, t, buffer.size, head);
      grain_clock = 0.0f;
    }
  }

  std::fill(out, out + block_size, 0.0f);
  for (Grain& grain : grains)
    grain.OverlapAdd(buffer, out, envelope, block_size);

  // The free list predates OverlapAdd, so grains that ended in this block still count.
  const float active = static_cast<float>(grain_capacity - free_count);
  active_grains += (active - active_grains) * (active > active_grains ? 0.9f : 0.2f);
  // Continuous at 2, where the exact value is 1; 5 active grains give about 1/2.
  const float normaliser = active_grains > 2.0f ? inverse_sqrt(active_grains - 1.0f) : 1.0f;
  const float target = normaliser * (1.0f + density * (dsp_clamp(2.0f * parameters.shape + 1.0f, 1.0f, 2.0f) - 1.0f));
  for (size_t t = 0; t < block_size; ++t) {
    gain += (target - gain) * 0.01f;
    out[t] *= gain;
  }
}

// Four all-pass sections in series share one ring. The write index moves down, so each delay is
// tail minus head: 125, 179, 268 and 443 samples. Each section's tail must stay below the next
// head, or the sections would overwrite each other.
void Diffuser::Process(float* samples, size_t count) {
  constexpr float k = 0.625f;
  constexpr int32_t heads[4] = {0, 127, 308, 578};
  constexpr int32_t tails[4] = {125, 306, 576, 1021};
  for (size_t i = 0; i < count; ++i) {
    const float input = samples[i];
    float x = input;
    for (size_t s = 0; s < 4; ++s) {
      const float d = ring[(write + tails[s]) & 0x7FF];
      const float v = x + k * d;
      ring[(write + heads[s]) & 0x7FF] = v;
      x = d - k * v;
    }
    samples[i] = input + (x - input) * amount;
    write = (write - 1) & 0x7FF;
  }
}

// data must be aligned for float, hold diffuser_bytes plus capacity + tail floats, and outlive the
// processor, which keeps pointers into it.
void GranularProcessor::Init(uint8_t* data) {
  diffuser.ring = reinterpret_cast<float*>(data);
  diffuser.write = 0;
  std::fill(diffuser.ring, diffuser.ring + Diffuser::ring_size, 0.0f);
  buffer.samples = reinterpret_cast<float*>(data + diffuser_bytes);
  buffer.size = AudioBuffer::capacity;
  buffer.write_head = 0;
  std::fill(buffer.samples, buffer.samples + AudioBuffer::capacity + AudioBuffer::tail, 0.0f);
  std::fill(feedback_buffer, feedback_buffer + block_size, 0.0f);
  player.Init();
}

void GranularProcessor::Process(const float* in, float* out, const Parameters& parameters) {
  const float feedback = dsp_clamp(parameters.feedback, 0.0f, 1.0f);
  const float f = feedback * feedback * 0.0020833332f + 0.00041666668f; // 20 to 120 Hz
  g = dsp_resonator_tan(f);
  r = 1.0f;
  h = 1.0f / (g * (g + r) + 1.0f);
  // Filtering in place before the mix keeps low frequencies from building up around the feedback
  // loop; the cutoff rises with feedback.
  for (float& x : feedback_buffer) {
    const float hp = (x - (r + g) * s1 - s2) * h;
    const float bp = g * hp + s1;
    s1 = g * hp + bp;
    s2 += 2.0f * g * bp;
    x = hp;
  }
  for (size_t n = 0; n < block_size; ++n) {
    const float x = dsp_soft_clip(in[n] + feedback * feedback_buffer[n]);
    const float sample = dsp_clamp(x, -1.0f, 1.0f);
    buffer.samples[buffer.write_head] = sample;
    // Mirrors the ring's first samples past its end, so interpolation from the last sample reads
    // the first one without a wrap.
    if (buffer.write_head < AudioBuffer::tail)
      buffer.samples[buffer.size + buffer.write_head] = sample;
    if (++buffer.write_head == buffer.size)
      buffer.write_head = 0;
  }
  player.Play(buffer, parameters, out);
  diffuser.amount = parameters.diffusion;
  diffuser.Process(out, block_size);
  for (size_t n = 0; n < block_size; ++n) {
    // Rounding near +-3 can lift the curve one step above 1; the clamp keeps the bound exact.
    out[n] = dsp_clamp(dsp_soft_clip_limited(out[n]), -1.0f, 1.0f);
    feedback_buffer[n] = out[n];
  }
}

} // namespace dsp_granular_processor_private
