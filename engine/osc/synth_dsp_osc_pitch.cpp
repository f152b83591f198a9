// The pitch rule shared by every pitched oscillator model.

#include "engine/osc/synth_dsp_osc_factory.h"

#include "engine/dsp/dsp_math.h"
#include "patch/metapatch_modules.h"

float synth_dsp_osc_pitch(const synth_dsp_osc_process_param_t& param) {
  const uint8_t* pitch_bytes = param.replicant_record ? param.replicant_record : param.record;
  // Every pitched model has the replicant's bytes first: type, pitch source, semitone, fine.
  namespace b = metapatch_osc_replicant_param;
  const uint8_t source =
      pitch_bytes[b::pitch_source] < synth_dsp_note_source_count ? pitch_bytes[b::pitch_source] : synth_dsp_note_fixed;
  const float semitone = synth_dsp_param_value(pitch_bytes[b::semitone], param.slots);
  const float fine = synth_dsp_bipolar_byte(pitch_bytes[b::fine], param.slots);
  float p = param.note_sources[source] - 64.0f + semitone + fine;
  if (param.tuning)
    p = tuning_table_pitch(*param.tuning, p);
  return dsp_clamp(p, 1.0f, 127.0f);
}
