/*
 * Prepares one block for the resonators: each start function computes the frequency, advances the
 * note counter on a trigger and smooths the four controls through follow. The bank reads those
 * members afterwards, so the start function must run first. Counter and controls persist, so it
 * runs once per block.
 */
#include "engine/fx/resonator/synth_dsp_resonator_controls.h"

#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/synth_dsp_osc_trigger.h"

float synth_dsp_resonator_controls::begin_fx(const synth_dsp_fx_process_param_t& param) {
  const uint8_t* record = param.record;
  // Bytes 9..11: pitch source, semitone, fine.
  const float f = dsp_osc_pitch_increment(synth_dsp_fx_pitch(record[9], record[10], record[11], param));
  if (param.trigger_lanes[synth_dsp_trigger_mono])
    ++counter;
  follow(record, param.slots, 0.9727385f);
  return f;
}

float synth_dsp_resonator_controls::begin_osc(const synth_dsp_osc_process_param_t& param, uint8_t trigger_byte,
                                              float position_coefficient, float& excitation) {
  const float f = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  // Cleared first so that a block without a trigger passes no excitation on.
  excitation = 0.0f;
  if (synth_dsp_osc_triggered(param, trigger_byte)) {
    ++counter;
    excitation = param.level;
  }
  follow(param.record, param.slots, position_coefficient);
  return f;
}

void synth_dsp_resonator_controls::follow(const uint8_t* record, const synth_dsp_slot_table_t* slots,
                                          float position_coefficient) {
  constexpr float c = 0.8709245f;
  const float s = synth_dsp_unipolar_byte(record[4], slots);
  const float b = synth_dsp_unipolar_byte(record[5], slots);
  const float d = synth_dsp_unipolar_byte(record[6], slots);
  const float p = synth_dsp_unipolar_byte(record[7], slots);
  // Each block keeps c of the old distance to the target: from 0 towards 1 the values run 0.129,
  // 0.241.
  structure = s + (structure - s) * c;
  brightness = b + (brightness - b) * c;
  damping = d + (damping - d) * c;
  position = p + (position - p) * position_coefficient;
}
