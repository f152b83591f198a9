#include "engine/fx/tone/synth_dsp_fx_saturating_amplifier.h"

#include "engine/dsp/dsp_drive_tables.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

void synth_dsp_fx_saturating_amplifier::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_saturating_amplifier_param;
  constexpr float c = dsp_one_pole_100ms_per_sample;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  const dsp_drive_gains target = dsp_drive_lookup(synth_dsp_unipolar_byte(record[p::gain], param.slots));
  float* work = param.scratch[0];
  const uint8_t mode = record[p::oversampling];
  const float dry_wet = synth_dsp_unipolar_byte(record[p::dry_wet], param.slots);
  const bool settled = synth_dsp_gain_settled(send_gain, 1.0f, c) &&
                       synth_dsp_gain_settled(input_gain, target.drive, c) &&
                       synth_dsp_gain_settled(output_gain, target.makeup, c) &&
                       synth_dsp_gain_settled(wet_gain, dry_wet, c);
  if (mode != 1 && mode != 2 && !settled) {
    // At the engine rate with any gain moving, the send, drive, makeup and mix gains step side by
    // side in one pass, their four chains overlapping, each sample taking the operations of the
    // passes below in their order (a settled gain steps onto itself).
    float send = send_gain;
    float in = input_gain;
    float out = output_gain;
    float wet = wet_gain;
    for (size_t i = 0; i < synth_dsp_block_size; ++i) {
      send = synth_dsp_gain_step(send, 1.0f, c);
      in = synth_dsp_gain_step(in, target.drive, c);
      out = synth_dsp_gain_step(out, target.makeup, c);
      wet = synth_dsp_gain_step(wet, dry_wet, c);
      const float x = bus[i];
      const float y = out * dsp_soft_clip_limited(in * (x * send));
      work[i] = y;
      bus[i] = x + (y - x) * wet;
    }
    send_gain = send;
    input_gain = in;
    output_gain = out;
    wet_gain = wet;
    return;
  }
  synth_dsp_gain_set(work, bus, synth_dsp_block_size, send_gain, 1.0f, c);
  // At 4x the converter reads the bus itself, skipping the send ramp.
  oversampler.process(mode, mode == 2 ? bus : work, work, [&](float* x, size_t n) {
    // Gains at rest (a smoothing step leaves them as they are) stay constant over the block.
    if (synth_dsp_gain_settled(input_gain, target.drive, c) && synth_dsp_gain_settled(output_gain, target.makeup, c)) {
      const float in = input_gain;
      const float out = output_gain;
      for (size_t i = 0; i < n; ++i)
        x[i] = dsp_soft_clip_limit(in * x[i]);
      for (size_t i = 0; i < n; ++i)
        x[i] = out * dsp_soft_clip(x[i]);
      return;
    }
    // The gains step in locals, which the samples written cannot alias.
    float in = input_gain;
    float out = output_gain;
    for (size_t i = 0; i < n; ++i) {
      in = target.drive + (in - target.drive) * c;
      const float y = dsp_soft_clip_limited(in * x[i]);
      out = target.makeup + (out - target.makeup) * c;
      x[i] = out * y;
    }
    input_gain = in;
    output_gain = out;
  });
  synth_dsp_gain_mix(bus, bus, work, synth_dsp_block_size, wet_gain, dry_wet, c);
}
