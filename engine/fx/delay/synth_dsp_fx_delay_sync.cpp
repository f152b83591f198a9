#include "engine/fx/delay/synth_dsp_fx_delay_sync.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_delay_sync::setup(uint8_t* data) {
  delay.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_delay_sync::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_delay_sync_param;
  const uint8_t* record = param.record;
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  // A steady tempo measures the same period, give or take one block, at every boundary: those
  // updates are skipped. A real change moves the read head at once, and the feedback keeps
  // gliding, so nothing pumps on the beat.
  if (tempo.update(record[p::time], param.clock)) {
    const float change = tempo.measured - time;
    if (change > 0.0015f || change < -0.0015f) {
      time = tempo.measured;
      delay.jump_time = true;
    }
  }
  const float feedback = synth_dsp_unipolar_byte(record[p::feedback], param.slots);
  const float damping = synth_dsp_unipolar_byte(record[p::damping], param.slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, synth_dsp_unipolar_byte(record[p::send], param.slots),
               synth_dsp_unipolar_byte(record[p::dry_wet], param.slots),
               [&](float* work) { delay.process(work, work, synth_dsp_block_size, time, feedback, damping); });
  tempo.advance();
}
