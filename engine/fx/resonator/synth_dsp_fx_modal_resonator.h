#pragma once
// Modal resonator effect (ordinal 1): the bus excites a modal bank tuned to a pitch source, behind
// the send and dry/wet stage; each new note or note change (trigger lane 1) moves to the next of
// up to three ringing voices.
// Bytes: 1 bus, 2 send, 3 dry/wet, 4 structure, 5 brightness, 6 damping, 7 position, 8 voices
// (1..3), 9 pitch source, 10 semitone, 11 fine, 12 quality (0 lowest, 4 modes .. 4 highest, 24).

#include "engine/dsp/dsp_modal_bank.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/fx/resonator/synth_dsp_resonator_controls.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_modal_resonator final : public synth_dsp_fx {
public:
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_resonator_modals bank;
  dsp_fx_slot slot;
  synth_dsp_resonator_controls controls;
};
