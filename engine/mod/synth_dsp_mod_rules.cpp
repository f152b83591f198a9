#include "engine/mod/synth_dsp_mod_rules.h"

#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"

float synth_dsp_mod_linear_glide::process(float x, float time_value) {
  if (time_value != time || x != target) {
    time = time_value;
    target = x;
    // The time value is a decoded byte (0..127), so the duration is finite and at most 5000.
    remaining = static_cast<uint32_t>(dsp_lut_interpolate(dsp_lut_glide_time, dsp_lut_glide_time_size, time_value));
    step = remaining > 0
               ? dsp_lut_interpolate(synth_dsp_smoothing_reciprocal, synth_dsp_smoothing_size, time_value) * (x - current)
               : 0.0f;
  }
  if (remaining > 0) {
    current += step;
    --remaining;
  } else {
    current = x;
  }
  return current;
}
