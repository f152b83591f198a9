#include "engine/osc/basic/synth_dsp_osc_va.h"

#include "engine/osc/synth_dsp_osc_factory.h"

namespace {

// Per-sample one-pole of the waveform control: 0.001^(1 / (0.1 s x 48000)).
constexpr float waveform_smoothing = 0.99856144f;

} // namespace

static_assert(synth_dsp_osc_fits<synth_dsp_osc_va>);

void synth_dsp_osc_va::process(synth_dsp_osc_process_param_t& param) {
  float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  if (target > 1.0f)
    target = 1.0f;
  const float w = synth_dsp_unipolar_byte(param.record[4], param.slots);
  const float step = (target - previous_increment) / static_cast<float>(synth_dsp_block_size);
  float increment = previous_increment;

  for (size_t n = 0; n < synth_dsp_block_size; ++n) {
    smoothed_waveform = (smoothed_waveform - w) * waveform_smoothing + w;
    increment += step;
    // The control stays within 0..1 (a blend of values there); the limit guards the conversion.
    float x = 4.0f * smoothed_waveform;
    if (!(x > 0.0f))
      x = 0.0f;
    if (x > 4.0f)
      x = 4.0f;
    const int32_t shape = static_cast<int32_t>(x);
    param.out[n] = va.process<false>(increment, {shape, x - static_cast<float>(shape)});
  }
  previous_increment = target;
}
