/*
 * Feeds one 16-bit signal through five parallel band-pass filters placed on a vowel and mixes the
 * bands. set interpolates two tables into coefficient and amplitude and has to run first: with the
 * initial zero coefficients the filter states stay at 0. process drives filter with a saw it
 * builds itself and adds the bands unweighted, while process_fx drives it with the caller's
 * samples and weights them. Both share state, so one object carries one signal.
 */
#include "engine/osc/tressel/dsp_braids_vfof.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/osc/tressel/dsp_braids_shape.h"

constinit const int16_t dsp_braids_formant_frequency[5][5][5] = {
    {{9519, 10738, 12448, 12636, 12892},
     {8620, 11720, 12591, 12932, 13158},
     {7579, 11891, 12768, 13122, 13323},
     {8620, 10013, 12591, 12768, 13010},
     {8324, 9519, 12591, 12831, 13048}},
    {{9696, 10821, 12810, 13010, 13263},
     {8620, 11827, 12768, 13228, 13477},
     {7908, 12038, 12932, 13263, 13452},
     {8620, 10156, 12768, 12932, 13085},
     {8324, 9519, 12852, 13010, 13296}},
    {{9730, 10902, 12892, 13085, 13330},
     {8832, 11953, 12852, 13085, 13296},
     {7749, 12014, 13010, 13330, 13483},
     {8781, 10211, 12852, 13085, 13296},
     {8448, 9627, 12892, 13085, 13363}},
    {{10156, 10960, 12932, 13427, 14195},
     {8620, 11692, 12852, 13296, 14195},
     {8324, 11827, 12852, 13550, 14195},
     {8881, 10156, 12956, 13427, 14195},
     {8160, 9860, 12708, 13427, 14195}},
    {{10156, 10960, 13010, 13667, 14195},
     {8324, 12187, 12932, 13489, 14195},
     {7749, 12337, 13048, 13667, 14195},
     {8881, 10156, 12956, 13609, 14195},
     {8160, 9860, 12852, 13609, 14195}},
};

// The first formant has 16384 in every cell, so its weight stays one half at every vowel and
// shift.
constinit const int16_t dsp_braids_formant_amplitude[5][5][5] = {
    {{16384, 7318, 5813, 5813, 1638},
     {16384, 4115, 5813, 4115, 2062},
     {16384, 518, 2596, 1301, 652},
     {16384, 4617, 1460, 1638, 163},
     {16384, 1638, 411, 652, 259}},
    {{16384, 8211, 7318, 6522, 1301},
     {16384, 3269, 4115, 3269, 1638},
     {16384, 2913, 2062, 1638, 518},
     {16384, 5181, 4115, 4115, 821},
     {16384, 1638, 2314, 3269, 821}},
    {{16384, 8211, 1159, 1033, 206},
     {16384, 3269, 2062, 1638, 1638},
     {16384, 1033, 1033, 259, 259},
     {16384, 5181, 821, 1301, 326},
     {16384, 1638, 1159, 518, 326}},
    {{16384, 10337, 1638, 259, 16},
     {16384, 1033, 518, 291, 16},
     {16384, 1638, 518, 259, 16},
     {16384, 5813, 2596, 652, 29},
     {16384, 4115, 518, 163, 10}},
    {{16384, 8211, 411, 1638, 51},
     {16384, 1638, 2913, 163, 25},
     {16384, 4115, 821, 821, 103},
     {16384, 4617, 1301, 1301, 51},
     {16384, 2596, 291, 163, 16}},
};

namespace {

// Cell (r, v) of a table interpolated toward r + 1 by fr, then toward v + 1 by fv (both /65536),
// in 16-bit arithmetic.
int32_t bilinear(const int16_t (&t)[5][5][5], size_t i, uint32_t r, uint32_t fr, uint32_t v, uint32_t fv) {
  // Widening to int64_t keeps a falling difference negative; multiplied by the unsigned fraction
  // in 32 bits it would turn unsigned. From 7908 to 7749 at fraction 32768 the step floors to -80,
  // giving 7828.
  auto along_row = [&](uint32_t column) {
    const int32_t a = t[r][column][i];
    return dsp_s16(a + ((static_cast<int64_t>(t[r + 1][column][i] - a) * fr) >> 16));
  };
  const int32_t a = along_row(v);
  const int32_t b = along_row(v + 1);
  return dsp_s16(a + ((static_cast<int64_t>(b - a) * fv) >> 16));
}

} // namespace

void dsp_braids_vfof::set(float vowel, float shift) {
  const uint32_t a = static_cast<uint32_t>(dsp_braids_word(vowel));
  const uint32_t b = static_cast<uint32_t>(dsp_braids_word(shift));
  // The word's top two bits pick the cell and the lower 13 become a 16-bit fraction: 20480 gives
  // cell 2, fraction 32768. The largest word, 32767, gives cell 3, so reads at r + 1 and v + 1
  // stay inside the table.
  const uint32_t v = a >> 13, fv = (a << 3) & 0xFFFF;
  const uint32_t r = b >> 13, fr = (b << 3) & 0xFFFF;
  for (size_t i = 0; i < formant_count; ++i) {
    // The formant's pitch 12 semitones above its note number.
    const int32_t p = bilinear(dsp_braids_formant_frequency, i, r, fr, v, fv) + 1536;
    coefficient[i] = static_cast<int16_t>(dsp_braids_svf_coefficient(p));
    amplitude[i] = static_cast<int16_t>(bilinear(dsp_braids_formant_amplitude, i, r, fr, v, fv));
  }
}

void dsp_braids_vfof::filter(int32_t x) {
  for (size_t i = 0; i < formant_count; ++i) {
    const int64_t f = coefficient[i];
    int16_t& lp = state[i][0];
    int16_t& bp = state[i][1];
    // The low-pass moves first because the band-pass step subtracts its new value. The clamps make
    // both results fit int16_t before the casts.
    lp = static_cast<int16_t>(dsp_clamp16(lp + ((f * bp) >> 15)));
    bp = static_cast<int16_t>(dsp_clamp16(bp + ((f * (x - lp - (bp >> 6))) >> 15)));
  }
}

void dsp_braids_vfof::process(float* out, size_t count, float increment) {
  const uint32_t inc = dsp_braids_increment(increment);
  const uint32_t h = inc >> 16;
  for (size_t k = 0; k < count; ++k) {
    int32_t saw = 0; // silent at the source below 2^-16 cycles per sample
    // At h = 0 phase and next stand still, but filter still runs on 0, so the formants ring on
    // instead of freezing.
    if (h != 0) {
      phase += inc;
      // The saw leaves one sample late, so a wrap found now can still correct the sample before
      // the edge; carry corrects the one after it.
      int32_t current = next;
      int32_t carry = 0;
      // A sum smaller than the increment just added means the 32-bit phase wrapped.
      if (phase < inc) {
        const uint32_t t = dsp_braids_edge_position(phase, h);
        current -= dsp_braids_blep_this(t);
        carry = dsp_braids_blep_next(t);
      }
      saw = dsp_braids_bipolar(current);
      next = static_cast<uint16_t>(carry + static_cast<int32_t>(phase >> 17));
    }
    filter(saw);
    int32_t sum = 0;
    for (size_t i = 0; i < formant_count; ++i)
      sum += state[i][1];
    // Five bands can reach 163840 together, hence the 32-bit sum and the clip.
    out[k] = static_cast<float>(dsp_clamp16(sum)) * dsp_braids_sample_scale;
  }
}

float dsp_braids_vfof_saturate(int32_t s) {
  return dsp_soft_clip_limited(static_cast<float>(s) * dsp_braids_sample_scale);
}

void dsp_braids_vfof::process_fx(float* io, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    // Inputs beyond full scale saturate at it rather than wrap.
    filter(static_cast<int32_t>(dsp_clamp(io[k], -1.0f, 1.0f) * 32767.0f));
    // An amplitude of 16384 halves its band: a band-pass value of 20000 adds 10000.
    int32_t s = 0;
    for (size_t i = 0; i < formant_count; ++i)
      s += (static_cast<int32_t>(amplitude[i]) * state[i][1]) >> 15;
    io[k] = dsp_braids_vfof_saturate(dsp_s16(s));
  }
}
