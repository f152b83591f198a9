/*
 * Renders a band-limited saw one block at a time, holding each sample back by one so that a phase
 * wrap can still correct the value before it.
 */
#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_sawtooth>);

void synth_dsp_osc_sawtooth::process(synth_dsp_osc_process_param_t& param) {
  const float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float next = next_sample;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    const float inc = ramp.next();
    float this_sample = next;
    ph += inc;
    if (ph >= 1.0f) {
      ph -= 1.0f;
      // A wrap needs inc above 0, so the division has a nonzero divisor. The quotient is the time
      // since the wrap in samples, and it weights the corrections on both sides.
      const float t = ph / inc;
      this_sample -= t * t * 0.5f;
      next = ph + (1.0f - t) * (1.0f - t) * 0.5f;
    } else {
      next = ph;
    }
    out[k] = 2.0f * this_sample - 1.0f;
  }
  phase = ph;
  next_sample = next;
  increment = target;
}
