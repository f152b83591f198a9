/*
 * Rings eleven decaying sines, retuning them a few at a time between strikes. The wrapper's
 * `process` loads the smoothed controls into `core`, strikes it on a trigger and then renders, so
 * a strike is heard in the block that brought it. `strike` only sets phases and amplitudes and
 * raises `strike_flag`; the render that follows clears the flag, and all decay happens there, once
 * a block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_bell.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "patch/metapatch_modules.h"

namespace {

namespace b = metapatch_osc_tressel_bell_param;
constexpr int n = dsp_braids_bell::partial_count;

// Offsets from the played pitch in 1/128 semitone, per-block decay multipliers in 1/65536 at no
// and at full damping, and strike amplitudes.
constexpr int16_t partials[n] = {-1284, -1283, -184, -183, 385, 1175, 1536, 2233, 2434, 2934, 3110};
constexpr int32_t decay_long[n] = {65533, 65533, 65533, 65532, 65531, 65531, 65530, 65529, 65527, 65523, 65519};
constexpr int32_t decay_short[n] = {65308, 65283, 65186, 65123, 64839, 64889, 64632, 64409, 64038, 63302, 62575};
constexpr float strike_amplitude[n] = {8192, 5488, 8192, 14745, 21872, 13680, 11960, 10895, 10895, 6144, 10895};

} // namespace

void dsp_braids_bell::strike(float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  for (int i = 0; i < n; ++i) {
    phase[i] = 1u << 30;
    amplitude[i] = static_cast<int32_t>(l * strike_amplitude[i]);
  }
  refresh_index = 0;
  refresh_end = n;
  strike_flag = 1;
}

// A strike retunes every partial; otherwise three a block in the order 0, 3, 6, 9, 1, 4, ... so a
// pitch change reaches all of them within eleven blocks.
void dsp_braids_bell::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  // `refresh_end` matters only on a struck block, where the range is 0 to n; other blocks work out
  // their own end.
  int first = refresh_index, last = refresh_end;
  if (strike_flag) {
    strike_flag = 0;
  } else {
    first = refresh_index;
    last = first + 3 < n ? first + 3 : n;
    refresh_index = static_cast<uint8_t>((refresh_index + 3) % n);
  }
  for (int i = first; i < last; ++i) {
    // Even partials move down and odd ones up: partials 0 and 1, one unit apart at spread 0, are
    // 201 apart at spread 100.
    const int32_t q = dsp_s16(p + partials[i] + (i & 1 ? spread : -spread));
    increment[i] = dsp_braids_pitch_increment(q < 16383 ? q : 16383);
  }
  // `damping` runs backwards: 0 decays fastest, and from 32000 up the amplitudes hold without
  // decay.
  if (damping < 32000) {
    const int32_t d = (32767 - damping) >> 8;
    const int32_t k = (d * d) >> 7; // 0..126
    for (int i = 0; i < n; ++i) {
      // At k = 126 partial 0 gets 65533 - 221 = 65312, just short of its `decay_short` entry.
      const int32_t factor = decay_long[i] - (((decay_long[i] - decay_short[i]) * k) >> 7);
      amplitude[i] = dsp_braids_mul_shift(factor, amplitude[i], 16);
    }
  }
  for (size_t k = 0; k < count; ++k) {
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      phase[i] += increment[i];
      sum += dsp_braids_mul_shift(dsp_braids_sine16(phase[i]), amplitude[i], 17);
    }
    out[k] = static_cast<float>(dsp_clamp16(sum)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_bell::process(synth_dsp_osc_process_param_t& param) {
  core.damping = static_cast<int32_t>(32767.0f - tressel_unipolar(damping, param, b::damping) * 32767.0f);
  core.spread = tressel_word(inharmonicity, param, b::inharmonicity) >> 7;
  if (synth_dsp_osc_triggered(param, param.record[b::trigger]))
    core.strike(param.level);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}
