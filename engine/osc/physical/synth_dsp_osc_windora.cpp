/*
 * Picks a reed preset from the record, smooths four control bytes and runs the reed engine for one
 * block. The smoothed values and the chosen preset persist between blocks.
 */
#include "engine/osc/physical/synth_dsp_osc_windora.h"

#include "engine/dsp/dsp_math.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_windora>);

void synth_dsp_osc_windora::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_windora_param;
  const uint8_t* record = param.record;
  // 1 flute, 2 duduk, 3 brisainet; every other byte (modulation references too) Reed One.
  const uint8_t selected = record[b::preset] >= 1 && record[b::preset] <= 3 ? record[b::preset] : 0;
  // Storing the choice limits the clearing to the block in which the preset changes; otherwise the
  // lines would be emptied every block.
  if (selected != preset) {
    engine.clear_lines();
    preset = selected;
  }
  constexpr float c = dsp_one_pole_50ms_per_block;
  dsp_one_pole_step(loss_filter, synth_dsp_unipolar_byte(record[b::loss_filter], param.slots), c);
  dsp_one_pole_step(noise, synth_dsp_unipolar_byte(record[b::noise], param.slots), c);
  dsp_one_pole_step(growl, synth_dsp_unipolar_byte(record[b::growl], param.slots), c);
  dsp_one_pole_step(am_depth, synth_dsp_unipolar_byte(record[b::am_depth], param.slots), c);
  const float p = synth_dsp_osc_pitch(param);
  // A trigger during a glide does not restart the engine, so the sounding note carries on to the
  // new pitch.
  const bool restart = param.trigger_lanes[synth_dsp_trigger_mono] && !param.glide_active;
  const dsp_phy_saxofony_t r =
      dsp_phy_reed_one(dsp_phy_reed_presets[preset], p, param.level, loss_filter, noise, growl, am_depth);
  engine.process(param.out, synth_dsp_block_size, param.level > 0.0f, restart, r);
}
