#include "engine/osc/tressel/synth_dsp_osc_tressel_flut.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/dsp_braids_waveguide.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_flut_param;

void dsp_braids_flut::process(float* out, size_t count, float pitch, float pressure, float geometry, float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  const float quiet = (1.0f - l) * (1.0f - l);
  const int32_t breath = 2 * static_cast<int32_t>(17039.0f - quiet * quiet * 17039.0f);
  const int32_t p = dsp_braids_pitch(pitch);
  const int32_t c = dsp_braids_lut_blow_coefficient[(p >> 7) & 127];
  // Two periods less two samples for the bore's low-pass, 48/256 to 79/256 of it in the jet;
  // halved until both fit. From note 66 up the low-pass (a one-pole of coefficient a = c / 4096)
  // delays by less than two samples, (1 - a) / a, down to 0.43 from note 79, and the line takes
  // only that: with two samples the top octave ran some 30 cents sharp.
  const int32_t filter_delay = ((4096 - c) << 16) / c;
  const int32_t d = 2 * dsp_braids_period(p) - (filter_delay < 2 * 65536 ? filter_delay : 2 * 65536);
  int32_t jet_delay = ((dsp_braids_word(geometry) >> 10) + 48) * (d >> 8);
  int32_t bore_delay = d - jet_delay;
  while (bore_delay > (4095 << 16) || jet_delay > (1023 << 16)) {
    bore_delay >>= 1;
    jet_delay >>= 1;
  }
  const int32_t amount = static_cast<uint16_t>(2100 - (dsp_braids_word(pressure) >> 4));
  dsp_random_words random(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t w = write + static_cast<uint32_t>(i);
    const int32_t bb = static_cast<int32_t>(dsp_braids_delay_read(bore, 4095, w, bore_delay) >> 16);
    const int32_t j = static_cast<int32_t>(dsp_braids_delay_read(jet, 1023, w, jet_delay) >> 7) & ~511;
    const int32_t r = dsp_braids_random_s16(random);
    lowpass =
        static_cast<int32_t>((static_cast<int64_t>(lowpass) * (4096 - c) - static_cast<int64_t>(c) * 512 * bb) >> 12);
    dc = (lowpass - previous) + dsp_braids_mul_shift(dc, 4055, 12);
    previous = lowpass;
    const int32_t blow = dsp_braids_mul_shift(dsp_braids_mul_shift(r, amount, 12), breath, 15) + breath;
    jet[w & 1023] = static_cast<int8_t>((blow - (dc >> 1)) >> 9);
    const int32_t k = j <= 0 ? 0 : j > 65534 ? 255 : j >> 8;
    bore[w & 4095] = static_cast<int8_t>((dsp_braids_flut_jet[k] + (dc >> 1)) >> 9);
    out[i] = static_cast<float>(bb * 64) * dsp_braids_sample_scale;
  }
  write = static_cast<uint16_t>(write + count);
  gate.process(out, count, l);
}

void synth_dsp_osc_tressel_flut::process(synth_dsp_osc_process_param_t& param) {
  const float x4 = tressel_unipolar(pressure, param, b::pressure);
  const float x5 = tressel_unipolar(geometry, param, b::geometry);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), x4, x5, param.level);
}
