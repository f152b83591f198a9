#include "engine/osc/basic/synth_dsp_osc_sine.h"

#include "engine/osc/synth_dsp_osc_factory.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_sine>);

void synth_dsp_osc_sine::process(synth_dsp_osc_process_param_t& param) {
  const float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  const float step = (target - increment) / static_cast<float>(synth_dsp_block_size);
  float inc = increment;
  float ph = phase;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    inc += step;
    ph += inc;
    if (ph > 1.0f) // a phase of exactly 1.0 stays; the sine table reads entry 1024 there
      ph -= 1.0f;
    out[k] = dsp_osc_sine(ph);
  }
  phase = ph;
  increment = target;
}
