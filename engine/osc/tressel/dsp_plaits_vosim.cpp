/*
 * Mixes two sine formants under a window that falls over each carrier cycle. The ramps start from
 * the previous block's targets, so those and the phases have to persist between calls.
 */
#include "engine/osc/tressel/dsp_plaits_vosim.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/osc/tressel/dsp_braids_shape.h"

#include <cstdint>

namespace {

// Sine of a phase in cycles of any sign, its whole cycles dropped.
float cycle_sine(float q) {
  // The cast truncates toward zero, so -0.25 stays -0.25 and the next line lifts it to 0.75.
  const float f = q - static_cast<float>(static_cast<int32_t>(dsp_clamp(q, -1e6f, 1e6f)));
  return dsp_osc_sine(f < 0.0f ? f + 1.0f : f);
}

} // namespace

void dsp_plaits_vosim::process(float* out, size_t count, float carrier, float formant1, float formant2, float shape) {
  dsp_parameter_ramp carrier_ramp(previous_carrier, carrier, count);
  dsp_parameter_ramp formant1_ramp(previous_formant[0], formant1, count);
  dsp_parameter_ramp formant2_ramp(previous_formant[1], formant2, count);
  dsp_parameter_ramp shape_ramp(previous_shape, shape, count);
  for (size_t k = 0; k < count; ++k) {
    const float c = carrier_ramp.next();
    const float f1 = formant1_ramp.next();
    const float f2 = formant2_ramp.next();
    const float s = shape_ramp.next();
    carrier_phase += c;
    if (carrier_phase >= 1.0f) {
      carrier_phase -= 1.0f;
      // The formants restart where they would be had they started at the carrier's wrap.
      const float r = carrier_phase / c;
      // With c = 0.01 and carrier_phase = 0.004, r is 0.4 samples, so f1 = 0.05 restarts at 0.02.
      formant_phase[0] = r * f1;
      formant_phase[1] = r * f2;
    } else {
      formant_phase[0] += f1;
      if (formant_phase[0] > 1.0f)
        formant_phase[0] -= 1.0f;
      formant_phase[1] += f2;
      if (formant_phase[1] > 1.0f)
        formant_phase[1] -= 1.0f;
    }
    const float reset = 0.75f - 0.25f * s;
    const float a = cycle_sine(reset);
    const float window = cycle_sine(0.5f * carrier_phase + 0.25f) + 1.0f;
    // The window falls from 2 to 0 over the cycle, and at phase 0 the formants cancel 2a. The
    // output therefore meets a on both sides of the wrap, which keeps the restart from jumping.
    out[k] =
        window * 0.25f * (cycle_sine(formant_phase[0] + reset) + cycle_sine(formant_phase[1] + reset) - 2.0f * a) + a;
  }
  previous_carrier = carrier;
  previous_formant[0] = formant1;
  previous_formant[1] = formant2;
  previous_shape = shape;
}
