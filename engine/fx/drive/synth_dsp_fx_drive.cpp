#include "engine/fx/drive/synth_dsp_fx_drive.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

#include <bit>
#include <cstdint>

void synth_dsp_fx_drive::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_drive_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const float target = synth_dsp_unipolar_byte(record[p::drive], param.slots);
  dsp_one_pole_step(drive, target, dsp_one_pole_100ms_per_block);
  const float k = 20.0f * drive;
  // 2^(-1.660964 D) = 10^(-D/2); the makeup settles at 1000 times its step.
  const float t = 0.001f * dsp_pow2(-1.660964f * drive);
  float* wet = param.scratch[0];
  oversampler.process(record[p::oversampling], bus, wet, [&](float* x, size_t n) {
    // A makeup at rest (its step leaves it as it is, to the bit) is a constant over the block, and
    // the loop vectorises.
    if (std::bit_cast<uint32_t>(step_makeup(makeup, t)) == std::bit_cast<uint32_t>(makeup)) {
      const float m = makeup;
      for (size_t i = 0; i < n; ++i)
        x[i] = curve(x[i], k, m);
      return;
    }
    for (size_t i = 0; i < n; ++i)
      x[i] = shape(x[i], k, t, makeup);
  });
  synth_dsp_gain_mix(bus, bus, wet, synth_dsp_block_size, wet_gain,
                     synth_dsp_unipolar_byte(record[p::dry_wet], param.slots), dsp_one_pole_100ms_per_sample);
}
