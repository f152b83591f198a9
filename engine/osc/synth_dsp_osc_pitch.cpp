// The pitch rule shared by every pitched oscillator model.

#include "engine/osc/synth_dsp_osc_factory.h"

#include "engine/dsp/dsp_math.h"

float synth_dsp_osc_pitch(const synth_dsp_osc_process_param_t& param) {
  const uint8_t* pitch_bytes = param.replicant_record ? param.replicant_record : param.record;
  const uint8_t source = pitch_bytes[1] < synth_dsp_note_source_count ? pitch_bytes[1] : synth_dsp_note_fixed;
  const float semitone = synth_dsp_param_value(pitch_bytes[2], param.slots);
  const float fine = synth_dsp_bipolar_byte(pitch_bytes[3], param.slots);
  float p = param.note_sources[source] - 64.0f + semitone + fine;
  if (param.tuning)
    p = tuning_table_pitch(*param.tuning, p);
  return dsp_clamp(p, 1.0f, 127.0f);
}
