#include "engine/osc/basic/synth_dsp_osc_va.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

#include <type_traits>

static_assert(synth_dsp_osc_fits<synth_dsp_osc_va>);

void synth_dsp_osc_va::process(synth_dsp_osc_process_param_t& param) {
  float target = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  if (target > 1.0f)
    target = 1.0f;
  const float w = synth_dsp_unipolar_byte(param.record[metapatch_osc_va_param::waveform], param.slots);
  dsp_parameter_ramp increment(previous_increment, target, synth_dsp_block_size);

  if (synth_dsp_gain_settled(smoothed_waveform, w, dsp_one_pole_100ms_per_sample)) {
    // The control at rest: one shape and blend for the whole block, and a loop for each shape
    // that computes only the waveforms it outputs.
    const float x = dsp_clamp(4.0f * smoothed_waveform, 0.0f, 4.0f);
    const int32_t shape = static_cast<int32_t>(x);
    const float blend = x - static_cast<float>(shape);
    auto run = [&](auto fixed) {
      va.process_block<decltype(fixed)::value>(param.out, synth_dsp_block_size, [&] { return increment.next(); },
                                               blend);
    };
    switch (shape) {
    case 0: run(std::integral_constant<int32_t, 0>{}); break;
    case 1: run(std::integral_constant<int32_t, 1>{}); break;
    case 2: run(std::integral_constant<int32_t, 2>{}); break;
    case 3: run(std::integral_constant<int32_t, 3>{}); break;
    default: run(std::integral_constant<int32_t, 4>{}); break;
    }
    previous_increment = target;
    return;
  }
  for (size_t n = 0; n < synth_dsp_block_size; ++n) {
    smoothed_waveform = (smoothed_waveform - w) * dsp_one_pole_100ms_per_sample + w;
    // The control stays within 0..1 (a blend of values there); the limit guards the conversion.
    const float x = dsp_clamp(4.0f * smoothed_waveform, 0.0f, 4.0f);
    const int32_t shape = static_cast<int32_t>(x);
    param.out[n] = va.process<false>(increment.next(), {shape, x - static_cast<float>(shape)});
  }
  previous_increment = target;
}
