/*
 * Five timed pulses excite three filters: two pitched bodies and a noise band. Pulses 0 and 1
 * drive the low body, pulse 2 the high one, and pulses 3 and 4 gate the noise. A strike and its
 * level arrive as one argument, where 0 means no strike.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_snar.h"

#include "engine/dsp/dsp_random_words.h"
#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_snar_param;
namespace svf = dsp_braids_svf16;

void dsp_braids_snare::process(float* out, size_t count, float pitch, float level) {
  const int32_t p = dsp_braids_pitch(pitch);
  // A higher note lowers n, and snappy raises it only above its midpoint. At p = 1536 with snappy
  // at 16384 or less, n is 0.
  int32_t n = (snappy >= 16384 ? snappy - 16384 : 0) - (p - 1536);
  n = n < 16383 ? n : 16383;
  // Damping indexes 238 and 219 at n = 0; the noise gates hold longer for n of 0 and above.
  const uint32_t u = static_cast<uint32_t>((n + 49152) & 0x7FFE0) << 12;
  const int32_t damping[3] = {svf::damp_from_phase(u - 493879296u), svf::damp_from_phase(u - 821559296u), 33089};
  // n = -1 gives 4094 and n = 0 gives 4095.
  pulse[3].decay = pulse[4].decay = static_cast<uint32_t>(4092 + ((n + 49152) >> 14));
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  if (l > 0.0f) {
    constexpr float amounts[5] = {491520.0f, -32768.0f, 13107.0f, 29184.0f, 512.0f};
    for (int i = 0; i < 5; ++i)
      pulse[i].trigger(static_cast<int32_t>(l * amounts[i]));
  }
  // The pulses are tested after the triggers, so a strike in this block is seen before the filters
  // can be cleared.
  if (rest.step(dsp_braids_pulses_rest(pulse, 5), ring_down_blocks))
    for (dsp_braids_svf_state& s : filter)
      s = {};
  // The low body at the note, the high body an octave up, the noise band four octaves up.
  const int32_t f[3] = {svf::cutoff_from_phase(svf::phase_of(p)), svf::cutoff_from_phase(svf::phase_of(p + 1536)),
                        svf::cutoff_from_phase(svf::phase_of(p + 6144))};
  // t runs from 0 to 16383, so the body weights go from 22000 each to 38383 high and 5617 low;
  // their sum stays 44000.
  const int32_t t = tone >> 1;
  dsp_random_words random(count);
  for (size_t k = 0; k < count; ++k) {
    int32_t s[5];
    for (int i = 0; i < 5; ++i)
      s[i] = pulse[i].step();
    const int32_t r = dsp_braids_random_s16(random);
    const int32_t in1 = s[0] + s[1] + (pulse[1].counter > 0 ? 2621 : 0);
    const int32_t in2 = s[2] + (pulse[2].counter > 0 ? 13107 : 0);
    // Snappy crossfades the gates: at 0 only pulse 4 counts, triggered with 512 at full level, and
    // at 32767 only pulse 3, with 29184.
    const int32_t gate = dsp_braids_mul_shift(s[4], 32767 - snappy, 15) + dsp_braids_mul_shift(s[3], snappy, 15);
    const int32_t in3 = dsp_braids_mul_shift(gate, r, 15);
    filter[0].step(in1, f[0], damping[0]);
    filter[1].step(in2, f[1], damping[1]);
    filter[2].step(in3, f[2], damping[2]);
    // Tone moves weight from the low body to the high one.
    const int64_t y = static_cast<int64_t>(dsp_braids_mul_shift(filter[1].bp + (in2 >> 4), t + 22000, 15)) +
                      dsp_braids_mul_shift(filter[0].bp + (in1 >> 4), 22000 - t, 15) + filter[2].bp;
    out[k] = static_cast<float>(dsp_clamp16(y)) * dsp_braids_sample_scale;
  }
  rest.fade(out, count);
}

void synth_dsp_osc_tressel_snar::process(synth_dsp_osc_process_param_t& param) {
  core.tone = tressel_word(tone, param, b::tone);
  core.snappy = tressel_word(snappy, param, b::snappy);
  const bool struck = synth_dsp_osc_triggered(param, param.record[b::trigger]);
  // The level is read only at the strike, so later changes do not alter a ringing drum.
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), struck ? param.level : 0.0f);
}
