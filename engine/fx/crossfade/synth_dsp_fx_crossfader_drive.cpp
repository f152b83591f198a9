/*
 * Balances the two driven buses with equal-power gains: the mix byte sets two targets per block,
 * and the shared stage applies drive, clipping, this weighted sum and dry/wet.
 */
#include "engine/fx/crossfade/synth_dsp_fx_crossfader_drive.h"

#include "engine/fx/crossfade/synth_dsp_fx_crossfade_tables.h"
#include "patch/metapatch_modules.h"

void synth_dsp_fx_crossfader_drive::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_crossfader_drive_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  const synth_dsp_fx_crossfade_gains g = synth_dsp_fx_crossfade(value(p::mix));
  stage.process(param, record[p::bus], value(p::gain), value(p::gain2), value(p::dry_wet), record[p::oversampling],
                [&](float s1, float s2) {
                  // Both gains step once in each call, so they move together, and they persist
                  // between blocks.
                  return synth_dsp_fx_two_input_step(this_gain, g.this_bus) * s1 +
                         synth_dsp_fx_two_input_step(other_gain, g.other) * s2;
                });
}
