/*
 * Renders one block of a noise drone in place in param.out: noise scaled by the smoothed level,
 * two high-pass passes, drive, soft clip and output gain, in that order. The level acts twice, on
 * the noise amplitude and on the cutoff. The smoothed controls live in members, so they carry over
 * from block to block and start from 0 in a new instance.
 */
#include "engine/osc/composite/synth_dsp_osc_corroboree.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_gain_ramp.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_corroboree>);

namespace {

// (i/15)^2.8955 and (i/15)^0.7483, read at 15 x (x 0..1) with linear interpolation.
constexpr float noise_level[16] = {0.0f,         0.000393212902f, 0.00292590426f, 0.00946525574f,
                                   0.0217717062f, 0.0415427658f,  0.0704311379f,  0.110054837f,
                                   0.162003656f,  0.227843658f,   0.309120466f,   0.40736178f,
                                   0.524079362f,  0.660770637f,   0.818920017f,   1.0f};
constexpr float cutoff_shape[16] = {0.0f,         0.131804704f, 0.221407158f, 0.299889145f,
                                    0.371922457f, 0.439511421f, 0.503757461f, 0.565350492f,
                                    0.624759902f, 0.682323895f, 0.738296672f, 0.792875607f,
                                    0.846217958f, 0.898451672f, 0.949682685f, 1.0f};

float read(const float (&table)[16], float x) {
  // At x = 1 the index is 15 and the last entry is returned directly, since interpolating would
  // read table[16]. For x = 0.5, p is 7.5 and the result lies halfway between entries 7 and 8.
  const float p = 15.0f * dsp_clamp(x, 0.0f, 1.0f);
  const size_t i = static_cast<size_t>(p);
  return i >= 15 ? table[15] : table[i] + (table[i + 1] - table[i]) * (p - static_cast<float>(i));
}

// log2 of a frequency in Hz through the decibel approximation.
float log2_hz(float hz) { return dsp_db_from_magnitude(hz) * (1.0f / 6.0206f); }

} // namespace

void synth_dsp_osc_corroboree::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_corroboree_param;
  const float v = dsp_clamp(param.level, 0.0f, 1.0f);
  float* const out = param.out;

  // Two octaves above the note, in Hz.
  const float hz = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param) + 24.0f) * synth_dsp_sample_rate;

  const float target = read(noise_level, v);
  uint32_t words[synth_dsp_block_size];
  dsp_random_block(words, synth_dsp_block_size);
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    dsp_one_pole_step(noise_amplitude, target, 0.9305503f);
    // Maps the full 32-bit range to -0.64..0.64 before the amplitude is applied.
    out[k] = noise_amplitude * (static_cast<float>(words[k]) * (1.28f / 4294967296.0f) - 0.64f);
  }

  // Normalised cutoff 2 fc / 48000: hz / 1046.5 times 0.0105 .. 0.0162 as the level rises.
  const float v4 = v * v * v * v;
  // The fourth power holds the cutoff back until the level is high: v = 0.5 gives v4 = 0.0625 and
  // a shape of only about 0.12.
  const float c = dsp_pow2(log2_hz(hz) - 10.031356f) * (0.010494791f + 0.0056510414f * read(cutoff_shape, v4));
  dsp_one_pole_step(cutoff, dsp_clamp(c, 0.0f, 1.0f), 0.7078663f);
  // The resonance byte may be a modulation reference: decoded before use.
  const float colour = synth_dsp_param_value(param.record[b::color], param.slots);
  // The top value 127 gets what the line would give at 128, 0.9767, so the range ends exactly 0.04
  // above its start.
  const float r = colour < 127.0f ? 0.93670887f + 0.0003125f * colour : 0.97670889f;
  filter_a.process(out, out, synth_dsp_block_size, dsp_filter_svf_hp2, cutoff, r, false);
  filter_b.process(out, out, synth_dsp_block_size, dsp_filter_svf_hp2, cutoff, r, false);

  const float d = synth_dsp_unipolar_byte(param.record[b::timbre], param.slots);
  const float d3 = 50.0f * d * d * d;
  dsp_one_pole_step(drive, 1.0f + d3, dsp_one_pole_50ms_per_block);
  dsp_gain_ramp(out, synth_dsp_block_size, previous_drive, drive);
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    out[k] = dsp_soft_clip_limited(out[k]);
  // Lowers the output as the drive grows, from 0.464 to 0.1566. The reduction is complete at d3 =
  // 1, which is d of about 0.27; beyond that, more drive only pushes further into the clip.
  dsp_one_pole_step(output, 0.464f - 0.3074f * (d3 < 1.0f ? d3 : 1.0f), dsp_one_pole_50ms_per_block);
  dsp_gain_ramp(out, synth_dsp_block_size, previous_output, output);
}
