/*
 * Renders a sine block by advancing a phase with a gliding increment and looking each sample up in
 * a table.
 */
#include "engine/osc/basic/synth_dsp_osc_sine.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_sine>);

void synth_dsp_osc_sine::process(synth_dsp_osc_process_param_t& param) {
  const float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    const float inc = ramp.next();
    ph += inc;
    if (ph > 1.0f) // a phase of exactly 1.0 stays; the sine table reads entry 1024 there
      ph -= 1.0f;
    out[k] = dsp_osc_sine(ph);
  }
  phase = ph;
  // The next ramp must start where this one ended; otherwise the pitch would jump at the block
  // boundary.
  increment = target;
}
