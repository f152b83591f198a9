#pragma once
// Windora (ordinal 15): the breath-driven reed waveguide with four presets. Bytes 1..3 give the
// pitch, 4 the loss filter, 5 the noise, 6 the growl, 7 the AM depth (each smoothed per block), 8
// the preset (1 flute, 2 duduk, 3 brisainet, any other value Reed One). The level is the breath;
// a new note without glide (the `mono` event lane) crossfades to the idle core. Its four 1024-
// sample delay lines live in the slot's buffer.

#include "engine/osc/physical/dsp_phy_saxofony.h"
#include "engine/voice/synth_dsp_module.h"

static_assert(4 * dsp_phy_reed_line_size * sizeof(float) <= synth_dsp_osc_buffer_size);

class synth_dsp_osc_windora final : public synth_dsp_osc {
public:
  void setup(uint8_t* data) override { engine.setup(reinterpret_cast<float*>(data)); }
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_phy_saxofony engine;
  float loss_filter = 0.0f;
  float noise = 0.0f;
  float growl = 0.0f;
  float am_depth = 0.0f;
  uint8_t preset = 255; // none loaded: the first block loads one
};
