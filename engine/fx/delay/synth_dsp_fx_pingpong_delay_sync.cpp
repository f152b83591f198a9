/*
 * Turns the clock into a delay time and runs the shared ping-pong stage with it.
 */
#include "engine/fx/delay/synth_dsp_fx_pingpong_delay_sync.h"

#include "patch/metapatch_modules.h"

void synth_dsp_fx_pingpong_delay_sync::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_pingpong_delay_sync_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  // The time byte goes in raw, as it picks a division; update must precede the read of measured,
  // and advance follows the block.
  tempo.update(record[p::time], param.clock);
  stage.process(param, value(p::send), value(p::dry_wet), synth_dsp_bipolar_byte(record[p::balance], param.slots),
                tempo.measured, value(p::feedback), value(p::damping));
  tempo.advance();
}
