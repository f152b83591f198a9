#pragma once
// What the resonator effects and oscillators share: the four smoothed controls of bytes 4..7
// (structure, brightness, damping, position), the note counter that rotates the bank's voices,
// the start of their blocks and the voice and quality bytes.

#include "engine/dsp/dsp_modal_bank.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

#include <algorithm>

struct synth_dsp_resonator_controls {
  // Effect block start (pitch bytes 9..11): a new note or note change (trigger lane 1) advances
  // the counter; bytes 4..7 are followed, position over 250 ms. Returns the frequency in cycles
  // per sample.
  float begin_fx(const synth_dsp_fx_process_param_t& param);
  // Oscillator block start (pitch bytes 1..3): a trigger by `trigger_byte` advances the counter
  // and makes the voice level the excitation (else 0); bytes 4..7 are followed. Returns the
  // frequency in cycles per sample.
  float begin_osc(const synth_dsp_osc_process_param_t& param, uint8_t trigger_byte, float position_coefficient,
                  float& excitation);
  // Bytes 4..7 as unipolar values, followed once per block: structure, brightness and damping with
  // 0.8709245 (50 ms), position with `position_coefficient`.
  void follow(const uint8_t* record, const synth_dsp_slot_table_t* slots, float position_coefficient);

  float structure = 0.0f;
  float brightness = 0.0f;
  float damping = 0.0f;
  float position = 0.0f;
  uint64_t counter = 0;
};

// Runs `bank(in, work)` on the selected bus (byte 1) behind the send (byte 2) and dry/wet
// (byte 3) stage; `in` is a copy of the send signal in the second scratch buffer.
template <class F>
void synth_dsp_resonator_fx_run(synth_dsp_fx_process_param_t& param, dsp_fx_slot& slot, F&& bank) {
  const uint8_t* record = param.record;
  float* bus = record[1] ? param.aux_bus : param.main_bus;
  const float send = synth_dsp_unipolar_byte(record[2], param.slots);
  const float wet = synth_dsp_unipolar_byte(record[3], param.slots);
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, send, wet, [&](float* work) {
    std::copy(work, work + synth_dsp_block_size, param.scratch[1]);
    bank(param.scratch[1], work);
  });
}

// Quality byte 0 (lowest, 4 modes) .. 4 (highest, 24 modes); any other byte gives 8 modes.
inline dsp_resonator_modal_resolution_t synth_dsp_resonator_resolution(uint8_t quality) {
  return quality < 5 ? static_cast<dsp_resonator_modal_resolution_t>(4 - quality) : 3;
}

// Voice count of a modal `voices` byte: 0 and 1 give 1, above 3 gives 3.
inline uint64_t synth_dsp_resonator_modal_voices(uint8_t v) {
  return v < 2 ? 1 : v > 3 ? 3 : v;
}

// Voice count of a string `voices` byte: 0 and 1 give 1, 2 and 3 stand, above 3 gives 2.
inline uint64_t synth_dsp_resonator_string_voices(uint8_t v) {
  return v < 2 ? 1 : v > 3 ? 2 : v;
}
