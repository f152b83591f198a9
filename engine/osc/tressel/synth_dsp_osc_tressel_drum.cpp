/*
 * Rings six sines and uses two of them to modulate low-passed noise. Amplitudes move by targets: a
 * strike or the block's decay sets `target`, the sample loop ramps towards it, and the end of the
 * block makes it the new `amplitude`. The wrapper loads the controls and applies a trigger before
 * rendering, so the struck block already ramps up to the new level.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_drum.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/synth_dsp_osc_trigger.h"
#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "patch/metapatch_modules.h"

namespace {

namespace b = metapatch_osc_tressel_drum_param;
constexpr int n = dsp_braids_drum::partial_count;

// Offsets from the played pitch in 1/128 semitone, strike amplitudes, per-block decay base and
// slope against damping.
constexpr int16_t offset[n] = {0, 0, 1041, 1747, 1846, 3072};
constexpr float strike_amplitude[n] = {16986, 2654, 3981, 5308, 3981, 2985};
constexpr int32_t decay_base[n] = {65533, 65531, 65531, 65531, 65531, 65516};
constexpr int32_t decay_slope[n] = {450, 816, 816, 816, 816, 3204};

} // namespace

void dsp_braids_drum::strike(float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  for (int i = 0; i < n; ++i)
    target[i] = static_cast<int32_t>(l * strike_amplitude[i]);
  // Restarting the phases of a drum still ringing would make the waveform jump, so a louder one
  // keeps its phases and only ramps to the new targets.
  if (amplitude[0] < 1024)
    for (uint32_t& p : phase)
      p = 1u << 30;
  strike_flag = 1;
}

void dsp_braids_drum::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  // The struck block skips the decay, which would overwrite the strike's targets with values
  // worked out from the old amplitudes.
  if (strike_flag) {
    strike_flag = 0;
  } else if (damping < 32000) {
    // As `damping` falls from 32767 to 0, k rises as a square from 0 to 126. From 32000 up this is
    // skipped and the targets stay equal to the amplitudes, so the sound holds.
    const int32_t d = (32767 - damping) >> 8;
    const int32_t k = (d * d) >> 7;
    for (int i = 0; i < n; ++i)
      target[i] = dsp_braids_mul_shift(decay_base[i] - ((k * decay_slope[i]) >> 7), amplitude[i], 16);
  }
  for (int i = 0; i < n; ++i) {
    const int32_t q = dsp_s16(p + offset[i]);
    increment[i] = dsp_braids_pitch_increment(q < 16383 ? q : 16383);
  }
  // The noise colour moves one cutoff entry per two semitones of note plus brightness.
  int32_t f = p + (brightness >> 2) - 1536;
  f = f < 0 ? 0 : f > 32767 ? 32767 : f;
  const int32_t c = dsp_braids_svf16::cutoff_from_phase(static_cast<uint32_t>(f) << 16);
  const int32_t g = brightness < 12888 ? brightness + 4096 : 16384;
  const int32_t w = brightness < 16384 ? 0 : ((brightness - 16384) * 12888) >> 14;
  dsp_random_words random(count);
  // The ramp has no clamp and fits a block of 48 samples, where it ends at 65520; 64 samples would
  // carry it to 87360, past the targets.
  for (size_t k = 0; k < count; ++k) {
    // Linear ramp from the amplitudes to the targets, ending within 1/4096 of the step.
    const int32_t ramp = static_cast<int32_t>(k + 1) * (65536 / 48);
    int32_t v[n];
    int32_t sum = 0;
    for (int i = 0; i < n; ++i) {
      const int32_t a = amplitude[i] + dsp_braids_mul_shift(target[i] - amplitude[i], ramp, 16);
      phase[i] += increment[i];
      v[i] = dsp_braids_mul_shift(dsp_braids_sine16(phase[i]), a, 16);
      // The sum includes partial 0, which the output adds once more at full gain. At brightness 0,
      // where g is a quarter, it therefore stands well above the others.
      sum += v[i];
    }
    const int32_t r = dsp_braids_random_s16(random);
    const int32_t x = r < -16384 ? -16384 : r > 16384 ? 16384 : r;
    // Each stage takes the value just computed by the one before, so the order of these three
    // lines matters.
    noise[0] += dsp_braids_mul_shift(x - noise[0], c, 15);
    noise[1] += dsp_braids_mul_shift(noise[0] - noise[1], c, 15);
    noise[2] += dsp_braids_mul_shift(noise[1] - noise[2], c, 15);
    const int32_t l3 = noise[2];
    // Partials 1 and 3 ring-modulate the filtered noise, more of partial 3 past mid brightness.
    const int64_t y = static_cast<int64_t>(v[0]) + dsp_braids_mul_shift(sum, g, 14) +
                      dsp_braids_mul_shift(dsp_braids_mul_shift(v[1], l3, 8), 12288 - w, 14) +
                      dsp_braids_mul_shift(dsp_braids_mul_shift(v[3], l3, 9), w, 14);
    out[k] = static_cast<float>(dsp_clamp16(y)) * dsp_braids_sample_scale;
  }
  // Closes the ramp's last small gap and gives the next block's decay its starting point.
  for (int i = 0; i < n; ++i)
    amplitude[i] = target[i];
}

void synth_dsp_osc_tressel_drum::process(synth_dsp_osc_process_param_t& param) {
  core.brightness = tressel_word(brightness, param, b::brightness);
  // Inverted, so that turning the control up lowers `core.damping` and shortens the ring.
  core.damping = static_cast<int32_t>(32767.0f - tressel_unipolar(damping, param, b::damping) * 32767.0f);
  if (synth_dsp_osc_triggered(param, param.record[b::trigger]))
    core.strike(param.level);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}
