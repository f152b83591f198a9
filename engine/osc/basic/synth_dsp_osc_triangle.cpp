/*
 * Renders a triangle block by stepping a shared slope generator whose state is held in locals and
 * stored back after the loop.
 */
#include "engine/osc/basic/synth_dsp_osc_triangle.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_plaits_slope.h"
#include "engine/osc/synth_dsp_osc_factory.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_triangle>);

void synth_dsp_osc_triangle::process(synth_dsp_osc_process_param_t& param) {
  const float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  dsp_parameter_ramp ramp(increment, target, synth_dsp_block_size);
  float ph = phase;
  float next = next_sample;
  bool up = rising;
  float* const out = param.out;
  for (size_t k = 0; k < synth_dsp_block_size; ++k) {
    // Equal flanks of half a cycle each give the slopes of 2; moving the corner from 0.5 would
    // need both slopes changed with it.
    out[k] = dsp_plaits_slope_process<false>(ph, next, up, ramp.next(), 0.5f, 2.0f, 2.0f);
  }
  phase = ph;
  next_sample = next;
  rising = up;
  increment = target;
}
