/*
 * Each voice low-passes its input, plus a noise burst when struck, and feeds the result to a bank
 * of band-pass modes. A block is first completed in excitation_out, then one pass over the modes
 * derives their coefficients by running recurrences, and only then do the filters run, four to a
 * batch. Filter states and the unplayed part of the burst carry over between blocks, while
 * coefficients are rebuilt for each block.
 */
#include "engine/dsp/dsp_modal_bank.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/dsp/dsp_resonator.h"

#include <algorithm>

dsp_resonator_modal_batch_svf::coefficients_t
dsp_resonator_modal_batch_svf::coefficients(const float* f, const float* q, const float* gain) {
  coefficients_t c;
  for (size_t j = 0; j < 4; ++j) {
    const float g = dsp_resonator_tan(f[j]);
    // q must not be 0. With g = 0.1 and q = 10, rg is 0.2 and gh is 0.1 / 1.02, about 0.098.
    c.rg[j] = 1.0f / q[j] + g;
    c.gh[j] = g / (1.0f + c.rg[j] * g);
    c.g2[j] = 2.0f * g;
    c.gain[j] = gain[j];
  }
  return c;
}

void dsp_resonator_modal_batch_svf::process(const float* in, float* out, size_t n, const float* f, const float* q,
                                            const float* gain) {
  const coefficients_t c = coefficients(f, q, gain);
  for (size_t i = 0; i < n; ++i) {
    float sum[4] = {};
    tick(in[i] * 0.125f, c, sum);
    out[i] += (sum[0] + sum[1]) + (sum[2] + sum[3]);
  }
}

void dsp_resonator_modal_batch_svf::clear() {
  *this = {};
}

void dsp_resonator_private::svf_lp_dirty::process(const float* in, float* out, size_t n, float f, float q) {
  // A cubic stands in for tan(pi f) and stays small near Nyquist: f = 0.499 gives about 2.82. Each
  // input sample is read before its output is written, so the filter can run in place.
  const float g = f * (3.1415927f + 10.108047f * f * f);
  const float rg = 1.0f / q + g;
  const float h = 1.0f / (1.0f + rg * g);
  for (size_t i = 0; i < n; ++i) {
    const float v = (in[i] - rg * s1 - s2) * g * h;
    const float bp = s1 + v;
    const float lp = s2 + g * bp;
    s1 = bp + v;
    s2 = lp + g * bp;
    out[i] = lp;
  }
}

void dsp_resonator_modal::clear_filters() {
  for (auto& b : batches)
    b.clear();
  input_filter = {};
}

void dsp_resonator_modal::process(const float* in, float* excitation_out, float* resonator_out, size_t n,
                                  float frequency, float structure, float brightness, float damping, float position,
                                  float excitation, dsp_resonator_modal_resolution_t resolution) {
  const float f = frequency;
  std::copy(in, in + n, excitation_out);

  const float b = (2.0f - brightness) * brightness;
  float cutoff;
  float q;
  // Only a strike makes the cutoff follow the pitch. It also restarts the burst, and later blocks
  // with excitation 0 play the rest: f = 0.01 gives 100 samples, or 48, 48 and 4 in blocks of 48.
  if (excitation == 0.0f) {
    cutoff = std::min(0.4f * dsp_resonator_ratio(108.0f * b + 20.0f - 128.0f), 0.499f);
    q = 0.8f;
  } else {
    cutoff = std::min(f * dsp_resonator_ratio(96.0f * b + 80.0f - 128.0f), 0.499f);
    q = 1.5f;
    // One period of noise; a frequency of 0 or less plays none.
    burst_remaining = f > 0.0f ? static_cast<uint64_t>(dsp_clamp(1.0f / f, 0.0f, 1.0e9f)) : 0;
    burst_amplitude = excitation;
  }
  const size_t burst = static_cast<size_t>(std::min<uint64_t>(n, burst_remaining));
  dsp_random_words random(burst);
  for (size_t i = 0; i < burst; ++i)
    excitation_out[i] += (static_cast<float>(random()) * 0x1p-31f - 1.0f) * burst_amplitude;
  burst_remaining -= burst;
  input_filter.process(excitation_out, excitation_out, n, cutoff, q);

  static constexpr uint8_t mode_counts[5] = {24, 16, 12, 8, 4};
  // An out-of-range resolution gives 8 modes. The counts are multiples of 4, so no batch is left
  // partly filled.
  const size_t modes = mode_counts[resolution < 5 ? resolution : 3];

  // Mode amplitudes over the pickup position: a cosine sequence y(k+1) = t y(k) - y(k-1).
  float x = position - 0.25f;
  float sign;
  if (x < 0.0f) {
    x = -x;
    sign = 16.0f;
  } else if (x <= 0.5f) {
    sign = -16.0f;
  } else {
    x = position - 0.75f;
    sign = 16.0f;
  }
  // Parabolas approximate t = 2 cos(2 pi position). Position 0 gives t = 2 and amplitude 1 for
  // every mode; position 0.5 gives t = -2 and amplitudes 1, 0, 1, 0, which mutes every second
  // mode.
  const float t = sign * x * (1.0f - 2.0f * x);
  float y0 = 0.5f;
  float y1 = t * 0.25f;

  float st = dsp_resonator_interpolate(dsp_resonator_modal_lut_stiffness, structure * 256.0f);
  const float c = (1.0f - 0.3f * (1.0f - damping)) * (1.0f - 0.3f * structure) * brightness;
  // At c = 1 loss is 1 and all modes share one quality; at brightness 0 it is 0.15, so quality
  // collapses within a few modes.
  const float loss = c * 0.85f * (2.0f - c) + 0.15f;
  float quality = 500.0f * dsp_resonator_interpolate(dsp_resonator_modal_lut_4_decades, (1.0f - damping) * 256.0f);
  float stretch = 1.0f;
  float harmonic = f;
  float fk[4], qk[4], gk[4];
  dsp_resonator_modal_batch_svf::coefficients_t c_batch[batch_count];
  for (size_t k = 0; k < modes; ++k) {
    const float amplitude = y0 + 0.5f; // 1 for mode 0
    const float next = t * y0 - y1;
    y1 = y0;
    y0 = next;
    const size_t j = k & 3;
    // Modes that would pass Nyquist collect at 0.49, where the gain factor 1 - 2 fk leaves only
    // 0.02 of them.
    fk[j] = std::min(stretch * harmonic, 0.49f);
    qk[j] = 1.0f + fk[j] * quality;
    gk[j] = (1.0f - 2.0f * fk[j]) * amplitude;
    if (j == 3)
      c_batch[k >> 2] = dsp_resonator_modal_batch_svf::coefficients(fk, qk, gk);
    // Partials drift from whole multiples of f: st = 0.01 puts mode 1 at 1.01 x 2f = 2.02f. The
    // shrinking step bounds the total drift.
    stretch += st;
    st *= st < 0.0f ? 0.93f : 0.98f;
    harmonic += f;
    quality *= loss;
  }
  // All batches advance together sample by sample: their recursions are independent, so they
  // overlap in the pipeline instead of running one after another.
  const size_t used = modes / 4;
  // Overwrites resonator_out, unlike the batch's own process, which adds.
  for (size_t i = 0; i < n; ++i) {
    const float x = excitation_out[i] * 0.125f;
    float sum[4] = {};
    for (size_t k = 0; k < used; ++k)
      batches[k].tick(x, c_batch[k], sum);
    resonator_out[i] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
  }
}

void dsp_resonator_modals::set_voice_count(uint64_t count) {
  voice_count = count;
  for (size_t i = 0; i < voice_capacity; ++i) {
    voices[i].clear_filters();
    frequencies[i] = 0.0f;
  }
}

void dsp_resonator_modals::process(const float* in, const float* silence, float* excitation_out, float* voice_out,
                                   float* out, size_t n, float frequency, float structure, float brightness,
                                   float damping, float position, float excitation,
                                   dsp_resonator_modal_resolution_t resolution, uint64_t counter) {
  // The voices share both scratch blocks, so voice_out has to be used before the next voice's call
  // overwrites it.
  dsp_resonator_bank_process(
      voices, frequencies, voice_count, limiter, in, silence, voice_out, out, n, frequency, excitation, counter,
      [&](dsp_resonator_modal& voice, const float* input, float f, float e) {
        voice.process(input, excitation_out, voice_out, n, f, structure, brightness, damping, position, e, resolution);
      });
}
