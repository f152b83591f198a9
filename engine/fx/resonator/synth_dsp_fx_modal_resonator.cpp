#include "engine/fx/resonator/synth_dsp_fx_modal_resonator.h"

#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/metapatch_modules.h"

#include <algorithm>

static_assert(synth_dsp_fx_fits<synth_dsp_fx_modal_resonator>);

void synth_dsp_fx_modal_resonator::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_modal_resonator_param;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  const float f = dsp_osc_pitch_increment(synth_dsp_fx_pitch(record[b::pitch_source], record[b::semitone],
                                                             record[b::fine], param));
  if (param.trigger_lanes[synth_dsp_trigger_mono])
    ++counter;
  controls.follow(synth_dsp_unipolar_byte(record[b::structure], slots),
                  synth_dsp_unipolar_byte(record[b::brightness], slots),
                  synth_dsp_unipolar_byte(record[b::damping], slots),
                  synth_dsp_unipolar_byte(record[b::position], slots), 0.9727385f);
  const uint8_t quality = record[b::quality];
  const dsp_resonator_modal_resolution_t resolution = quality < 5 ? static_cast<uint8_t>(4 - quality) : 3;
  const uint8_t v = record[b::voices];
  const uint64_t voices = v < 1 ? 1 : v > 3 ? 3 : v;
  if (voices != bank.voice_count)
    bank.set_voice_count(voices);

  float* bus = record[b::bus] ? param.aux_bus : param.main_bus;
  const float send = synth_dsp_unipolar_byte(record[b::send], slots);
  const float wet = synth_dsp_unipolar_byte(record[b::dry_wet], slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, send, wet, [&](float* work) {
    std::copy(work, work + synth_dsp_block_size, param.scratch[1]);
    bank.process(param.scratch[1], param.zeros, param.scratch[2], param.scratch[3], work, synth_dsp_block_size, f,
                 controls.structure, controls.brightness, controls.damping, controls.position, 0.0f, resolution,
                 counter);
  });
}
