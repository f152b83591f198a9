#include "engine/osc/basic/synth_dsp_osc_square.h"

#include "engine/osc/synth_dsp_osc_factory.h"

namespace {

// Per-block one-pole of the pulse-width control: about 50 ms to -60 dB at 1 ms per block.
constexpr float parameter_smoothing = 0.8709245f;

} // namespace

static_assert(synth_dsp_osc_fits<synth_dsp_osc_square>);

void synth_dsp_osc_square::process(synth_dsp_osc_process_param_t& param) {
  const float x = synth_dsp_unipolar_byte(param.record[4], param.slots);
  width = x + parameter_smoothing * (width - x);
  core.process(param.out, synth_dsp_block_size, dsp_osc_pitch_increment(synth_dsp_osc_pitch(param)), width);
}
