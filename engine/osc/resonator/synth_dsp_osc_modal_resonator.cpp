#include "engine/osc/resonator/synth_dsp_osc_modal_resonator.h"

#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_modal_resonator>);

void synth_dsp_osc_modal_resonator::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_modal_resonator_param;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  const float f = dsp_osc_pitch_increment(synth_dsp_osc_pitch(param));
  float excitation = 0.0f;
  if (synth_dsp_osc_triggered(param, record[b::trigger])) {
    ++counter;
    excitation = param.level;
  }
  controls.follow(synth_dsp_unipolar_byte(record[b::structure], slots),
                  synth_dsp_unipolar_byte(record[b::brightness], slots),
                  synth_dsp_unipolar_byte(record[b::damping], slots),
                  synth_dsp_unipolar_byte(record[b::position], slots), 0.9727385f);
  const uint8_t v = record[b::voices];
  const uint64_t voices = v < 2 ? 1 : v > 3 ? 3 : v;
  if (voices != bank.voice_count)
    bank.set_voice_count(voices);
  const uint8_t quality = record[b::quality];
  const dsp_resonator_modal_resolution_t resolution = quality < 5 ? static_cast<uint8_t>(4 - quality) : 3;
  bank.process(param.zeros, param.zeros, param.scratch[0], param.scratch[1], param.out, synth_dsp_block_size, f,
               controls.structure, controls.brightness, controls.damping, controls.position, excitation, resolution,
               counter);
}
