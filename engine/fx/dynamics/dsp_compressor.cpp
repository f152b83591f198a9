#include "engine/fx/dynamics/dsp_compressor.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_lanes.h"
#include "engine/dsp/dsp_ring.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/dsp/dsp_table.h"

#include <cstring>

namespace {

// 64 stands for an infinite ratio.
constexpr float ratio_table[] = {1.0f, 1.5f, 2.0f, 5.0f, 64.0f, 64.0f};
constexpr float attack_table[] = {0.12451447f, 0.97938216f, 0.99791884f, 0.99997914f, 0.99997914f};
constexpr float release_table[] = {0.97938216f, 0.99979168f, 0.99997914f, 0.99999303f, 0.99999303f};
constexpr float lookahead_table[] = {0.0f, 48.000004f, 480.0f};

} // namespace

void dsp_lookahead::setup(float* buffer) {
  ring = buffer;
  std::memset(ring, 0, buffer_bytes);
  write_index = 0;
}

void dsp_lookahead::process(const float* in, float* delayed, size_t n, float samples) {
  // The write position steps in a local, which the samples written cannot alias.
  uint64_t w = write_index;
  for (size_t k = 0; k < n; ++k) {
    ring[w] = in[k];
    w = w + 1 < capacity ? w + 1 : 0;
    delayed[k] = dsp_ring_read(ring, dsp_ring_tap_at(static_cast<float>(w) - samples, capacity));
  }
  write_index = w;
}

float dsp_compressor_attack_coefficient(float attack) {
  return attack > 0.0f ? dsp_table_lookup(attack_table, 3.0f * attack) : 0.0f;
}

float dsp_compressor_release_coefficient(float release) {
  return dsp_table_lookup(release_table, 3.0f * release);
}

void dsp_compressor::process_with_time_constants(const float* in, const float* detector, float* delayed, float* out,
                                                 size_t count, float threshold, float ratio, float knee, float makeup,
                                                 float attack_coefficient, float release_coefficient,
                                                 uint8_t lookahead_mode, bool clip, bool auto_makeup) {
  const float r = dsp_table_lookup(ratio_table, 4.0f * ratio);
  const float q = r > 0.0f && r < 64.0f ? 1.0f / r : 0.0f;
  const float depth = 60.0f * (1.0f - threshold) * (1.0f - threshold);
  const float makeup_db = auto_makeup ? (depth - depth * q) * makeup : 20.0f * makeup * makeup;
  const float width = 18.0f * knee * knee;
  const float* audio = in;
  if (lookahead_mode == 1 || lookahead_mode == 2) {
    lookahead.process(in, delayed, count, lookahead_table[lookahead_mode]);
    audio = delayed;
  }
  // Per chunk, the gain reduction every sample asks for and the gain every sample gets run as
  // loops without branches (a choice computes all its candidates and picks one; a limit and what
  // follows it are loops of their own), which vectorise; only the envelope between them runs
  // sample by sample.
  constexpr size_t chunk = 64;
  float level[chunk];
  float knee_curve[chunk];
  float reduction[chunk];
  for (size_t start = 0; start < count; start += chunk) {
    const size_t m = count - start < chunk ? count - start : chunk;
    const float* d = detector + start;
    for (size_t n = 0; n < m; ++n)
      level[n] = dsp_clamp(d[n] < 0.0f ? -d[n] : d[n], dsp_db_magnitude_min, dsp_db_magnitude_max);
    for (size_t n = 0; n < m; ++n)
      level[n] = dsp_db_from_limited_magnitude(level[n]);
    for (size_t n = 0; n < m; ++n) {
      const float v = level[n] + depth;
      knee_curve[n] = level[n] + (v + 0.5f * width) * (v + 0.5f * width) * (q - 1.0f) / (2.0f * width);
    }
    // Below the knee the level passes, above it the ratio applies, inside it the curve: chosen
    // by masks four samples at a time, with the scalar comparisons' answers (a NaN takes the curve).
    size_t n = 0;
    const __m128 depth4 = _mm_set1_ps(depth);
    const __m128 width4 = _mm_set1_ps(width);
    const __m128 below4 = _mm_set1_ps(-width);
    for (; n + 4 <= m; n += 4) {
      const __m128 l = _mm_loadu_ps(level + n);
      const __m128 v = _mm_add_ps(l, depth4);
      const __m128 twice = _mm_mul_ps(_mm_set1_ps(2.0f), v);
      const __m128 ratio_line = _mm_sub_ps(_mm_mul_ps(v, _mm_set1_ps(q)), depth4);
      const __m128 above = dsp_select4(_mm_cmpgt_ps(twice, width4), ratio_line, _mm_loadu_ps(knee_curve + n));
      _mm_storeu_ps(reduction + n, _mm_sub_ps(l, dsp_select4(_mm_cmple_ps(twice, below4), l, above)));
    }
    for (; n < m; ++n) {
      const float v = level[n] + depth;
      const float above = 2.0f * v > width ? v * q - depth : knee_curve[n];
      reduction[n] = level[n] - (2.0f * v <= -width ? level[n] : above);
    }
    float e = envelope;
    for (size_t n = 0; n < m; ++n) {
      const float g = reduction[n];
      const float c = g < e ? release_coefficient : attack_coefficient;
      e = g + (e - g) * c;
      reduction[n] = makeup_db - e;
    }
    envelope = e;
    // dsp_gain_from_db of each, times the audio.
    float* o = out + start;
    for (size_t n = 0; n < m; ++n)
      level[n] = dsp_clamp(reduction[n] * dsp_octaves_per_db, dsp_pow2_min, dsp_pow2_max);
    for (size_t n = 0; n < m; ++n)
      level[n] = dsp_pow2_limited(level[n]);
    for (size_t n = 0; n < m; ++n)
      o[n] = (reduction[n] > dsp_gain_floor_db ? level[n] : 0.0f) * audio[start + n];
    if (clip) {
      for (size_t n = 0; n < m; ++n)
        o[n] = dsp_soft_clip_limit(o[n]);
      for (size_t n = 0; n < m; ++n)
        o[n] = dsp_soft_clip(o[n]);
    }
  }
}

void dsp_compressor_autotime::process(const float* samples, size_t count) {
  if (!samples || count == 0)
    return;
  float sum = 0.0f;
  for (size_t n = 0; n < count; ++n) {
    const float p = samples[n] * samples[n];
    const float decayed = peak * 0.99928045f + 0.00071954727f * p;
    peak = decayed > p ? decayed : p;
    mean = mean * 0.99928045f + 0.00071954727f * p;
    sum += mean > 0.0f ? peak / mean : 0.0f;
  }
  const float crest = sum / static_cast<float>(count);
  attack_coefficient = dsp_pow2(-0.0010384398f * crest);
  release_coefficient = dsp_pow2(-0.00010384398f * crest);
}
