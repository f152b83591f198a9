#pragma once
// String resonator effect (ordinal 2): the bus excites a string bank tuned to a pitch source,
// behind the send and dry/wet stage; each new note or note change (trigger lane 1) moves to the
// next of up to three strings. The strings' lines lie at the start of the slot's data area.
// Bytes: 1 bus, 2 send, 3 dry/wet, 4 structure, 5 brightness, 6 damping, 7 position, 8 voices
// (1..3; above 3 gives 2), 9 pitch source, 10 semitone, 11 fine.

#include "engine/dsp/dsp_string_bank.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/resonator/synth_dsp_resonator_controls.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_string_resonator final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_resonator_strings bank;
  dsp_fx_slot slot;
  synth_dsp_resonator_controls controls;
};
