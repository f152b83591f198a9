#include "engine/osc/resonator/synth_dsp_osc_string_resonator.h"

#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_string_resonator>);
static_assert(dsp_resonator_strings::buffer_bytes <= synth_dsp_osc_buffer_size);

void synth_dsp_osc_string_resonator::setup(uint8_t* data) {
  bank.bind(data);
}

void synth_dsp_osc_string_resonator::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_string_resonator_param;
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
                  synth_dsp_unipolar_byte(record[b::position], slots), 0.9332334f);
  const uint64_t voices = dsp_resonator_string_voice_count(record[b::voices]);
  if (voices != bank.voice_count) {
    bank.set_voice_count(voices);
    for (auto& v : bank.voices)
      v.string.clear_filters();
  }
  bank.process(param.zeros, param.zeros, param.scratch[0], param.scratch[1], param.out, synth_dsp_block_size, f,
               controls.structure, controls.brightness, 1.0f - controls.damping, controls.position, excitation,
               counter);
}
