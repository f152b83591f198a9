/*
 * Turns the smoothed pulse width and sub words into settings for the square or the saw core,
 * picked by the waveform byte, and renders one block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_sub.h"

#include "patch/metapatch_modules.h"

namespace {

namespace b = metapatch_osc_tressel_sub_param;

template <class Core> void run(Core& core, uint32_t width, int32_t s, float* out, float increment) {
  core.width = width;
  // Below the middle the sub is two octaves down, growing toward 0; above it one octave down.
  core.sub_shift = s < 16384 ? 2 : 1;
  // The level is 32766 at s = 0, 0 at both 16383 and 16384, and 32766 again at 32767, so the
  // octave switches while the sub is silent.
  core.level = static_cast<uint32_t>(s < 16384 ? (2 * s) ^ 32766 : (2 * s) & 32766);
  core.process(out, synth_dsp_block_size, increment);
}

} // namespace

void synth_dsp_osc_tressel_sub::process(synth_dsp_osc_process_param_t& param) {
  const float increment = tressel_increment(param);
  const int32_t p = tressel_word(pwm, param, b::pwm);
  const int32_t s = tressel_word(sub, param, b::sub);
  if (param.record[b::waveform] == 1)
    run(saw, tressel_saw_width(p), s, param.out, increment);
  else
    run(square, tressel_square_width(p), s, param.out, increment);
}
