/*
 * Reads ratio, balance and width through their smoothers, then loads them into the saw or the
 * square pair and renders one block.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_sync.h"

#include "patch/metapatch_modules.h"

namespace {

namespace b = metapatch_osc_tressel_sync_param;

template <class Core> void run(Core& core, float ratio, float balance, uint32_t width, float* out, float increment) {
  core.ratio = ratio;
  core.balance = balance;
  core.width = width;
  core.process(out, synth_dsp_block_size, increment);
}

} // namespace

void synth_dsp_osc_tressel_sync::process(synth_dsp_osc_process_param_t& param) {
  const float increment = tressel_increment(param);
  // The slave spans 5 1/3 octaves: x = 0 gives ratio 1, x = 0.5 about 6.3 and x = 1 about 40.3.
  const float ratio = dsp_fast_pow2(5.3333335f * tressel_unipolar(sync, param, b::sync));
  const float x5 = tressel_unipolar(balance, param, b::balance);
  const int32_t q = tressel_word(pwm, param, b::pwm);
  if (param.record[b::waveform] == 1)
    run(saw, ratio, x5, tressel_saw_width(q), param.out, increment);
  else
    run(square, ratio, x5, tressel_square_width(q), param.out, increment);
}
