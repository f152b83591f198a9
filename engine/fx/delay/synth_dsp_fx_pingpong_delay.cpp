/*
 * Decodes the record on each call, balance as bipolar and the rest as unipolar, and leaves audio
 * and state to the shared stage.
 */
#include "engine/fx/delay/synth_dsp_fx_pingpong_delay.h"

#include "patch/metapatch_modules.h"

// The stage lays its delay lines over the slot's data area, so they must fit.
static_assert(dsp_delay_pingpong::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_pingpong_delay::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_pingpong_delay_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  stage.process(param, value(p::send), value(p::dry_wet), synth_dsp_bipolar_byte(record[p::balance], param.slots),
                value(p::time), value(p::feedback), value(p::damping));
}
