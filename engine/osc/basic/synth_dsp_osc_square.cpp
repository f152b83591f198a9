/*
 * Smooths the pulse-width control once per block and hands it with the pitch increment to the
 * pulse core, which holds the phase and does the gliding and limiting.
 */
#include "engine/osc/basic/synth_dsp_osc_square.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_square>);

void synth_dsp_osc_square::process(synth_dsp_osc_process_param_t& param) {
  const float x = synth_dsp_unipolar_byte(param.record[metapatch_osc_square_param::pulse_width], param.slots);
  width = x + dsp_one_pole_50ms_per_block * (width - x);
  core.process(param.out, synth_dsp_block_size, dsp_osc_pitch_increment(synth_dsp_osc_pitch(param)), width);
}
