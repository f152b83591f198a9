#pragma once
// Snare drum effect (ordinal 3): the bus rings a drum head with a snare rattle (dsp_snare_drum),
// behind the send and dry/wet stage. The network's lines lie at the start of the slot's data area.
// Bytes: 1 bus, 2 send, 3 dry/wet, 4 tuning, 5 buzz, 6 damping (below 64 damps highs, above
// damps lows), 7 distance.

#include "engine/dsp/dsp_snare_drum.h"
#include "engine/fx/dsp_fx_slot.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_snare_drum final : public synth_dsp_fx {
public:
  void setup(uint8_t* data) override;
  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_snare_drum drum;
  dsp_fx_slot slot;
};
