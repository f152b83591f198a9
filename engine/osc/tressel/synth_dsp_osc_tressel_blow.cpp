#include "engine/osc/tressel/synth_dsp_osc_tressel_blow.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/dsp_braids_waveguide.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_blow_param;

void dsp_braids_blow::process(float* out, size_t count, float pitch, float pressure, float geometry, float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  const float quiet = (1.0f - l) * (1.0f - l);
  const int32_t breath = static_cast<int32_t>(26214.0f - quiet * quiet * 26214.0f);
  const int32_t p = dsp_braids_pitch(pitch);
  // The bore's loop is the line's delay and the reflection's two-sample mean (half a sample), and
  // it inverts, so that the reed sounds at twice the loop: the line takes half a period less half a
  // sample. Halved (an octave up) until it fits the line.
  int32_t d = (dsp_braids_period(p) >> 1) - 32768;
  while (d > (2047 << 16))
    d >>= 1;
  // The body moves the output filter up to 128 semitones above its pitch-following position.
  const int32_t note = ((p + (dsp_braids_word(geometry) >> 1)) >> 7) - 64;
  const int32_t c = dsp_braids_lut_blow_coefficient[note < 0 ? 0 : note > 127 ? 127 : note];
  const int32_t noise = 28000 - (dsp_braids_word(pressure) >> 1);
  const float gain = 4.0711693e-05f * (l > 0.25f ? l : 0.25f) - 2.5482955e-06f;
  dsp_random_words random(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t w = write + static_cast<uint32_t>(i);
    const int32_t r = dsp_braids_random_s16(random);
    const int32_t blow = dsp_braids_mul_shift(dsp_braids_mul_shift(r, noise, 15), breath, 15) + breath;
    const int32_t o = static_cast<int32_t>(dsp_braids_delay_read(bore, 2047, w, d) >> 17);
    const int32_t pd = dsp_braids_mul_shift(previous + o, -3891, 12) - blow;
    previous = o;
    // Reed table: opening 22938 + t, t falling with the pressure difference.
    int32_t t = dsp_braids_mul_shift(pd, -1229, 12);
    t = t < -55705 ? -55705 : t > 9829 ? 9829 : t;
    const int32_t s = dsp_clamp16(static_cast<int64_t>(dsp_braids_mul_shift(t + 22938, pd, 15)) + blow);
    bore[w & 2047] = static_cast<int16_t>(s);
    filter = static_cast<int16_t>((static_cast<int64_t>(filter) * (4096 - c) + static_cast<int64_t>(s) * c) >> 12);
    out[i] = static_cast<float>(filter) * gain;
  }
  write = static_cast<uint16_t>((write + count) & 2047);
  gate.process(out, count, l);
}

void synth_dsp_osc_tressel_blow::process(synth_dsp_osc_process_param_t& param) {
  const float x4 = tressel_unipolar(pressure, param, b::pressure);
  const float x5 = tressel_unipolar(geometry, param, b::geometry);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), x4, x5, param.level);
}
