/*
 * Drives the comb from the patch record: each block it smooths pitch and feedback position by one
 * step, converts the position to a Q15 factor and runs the comb in place inside the send and
 * dry/wet stage. setup must bind the line first.
 */
#include "engine/fx/delay/synth_dsp_fx_comb_filter.h"

#include "engine/dsp/dsp_math.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "patch/metapatch_modules.h"

#include <cstring>

// The slot's data area must hold the whole ring, since setup clears and the comb addresses all of
// it.
static_assert(dsp_comb_filter::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_comb_filter::setup(uint8_t* data) {
  line = reinterpret_cast<int16_t*>(data);
  std::memset(line, 0, dsp_comb_filter::buffer_bytes);
}

void synth_dsp_fx_comb_filter::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_comb_filter_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float target_pitch = synth_dsp_fx_pitch(record[p::pitch_source], record[p::semitone], record[p::fine], param);
  dsp_one_pole_step(pitch, target_pitch, dsp_one_pole_5ms_per_block);
  // The feedback curve at 63 x the byte's unipolar value.
  const float x = 63.0f * synth_dsp_unipolar_byte(record[p::feedback], param.slots);
  // A unipolar value of 0.5 gives x = 31.5, halfway between entries 31 and 32; the index guard
  // below keeps the neighbour within the 65 entries.
  const size_t i = static_cast<size_t>(x);
  const float* curve = dsp_comb_filter_feedback_curve;
  const float e = curve[i] + (x - static_cast<float>(i)) * (curve[i < 64 ? i + 1 : 64] - curve[i]);
  dsp_one_pole_step(feedback_position, e, dsp_one_pole_50ms_per_block);
  // Set before the slot runs, because the comb reads this factor for each sample of the block.
  comb.feedback = dsp_comb_filter::feedback_q15(feedback_position);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, synth_dsp_unipolar_byte(record[p::send], param.slots),
               synth_dsp_unipolar_byte(record[p::dry_wet], param.slots),
               [&](float* work) { comb.process(line, work, work, synth_dsp_block_size, pitch); });
}
