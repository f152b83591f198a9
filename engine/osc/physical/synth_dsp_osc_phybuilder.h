#pragma once
// What the five waveguide oscillators share: the engine with its two delay lines in the slot's
// buffer, the pitch bytes, the level as breath and the bend. The models differ in their table and
// in which bytes feed the four macros.

#include "engine/osc/physical/dsp_phybuilder.h"
#include "engine/voice/synth_dsp_module.h"

static_assert(2 * dsp_phybuilder_line_size * sizeof(float) <= synth_dsp_osc_buffer_size);

class synth_dsp_osc_phybuilder : public synth_dsp_osc {
public:
  void setup(uint8_t* data) override { core.reset(reinterpret_cast<float*>(data)); }
  bool uses_level_internally() const override { return true; }

  dsp_phybuilder_core core;

protected:
  // One block of `model` with macros 1..4 (macro 5 is 0).
  void render(synth_dsp_osc_process_param_t& param, const dsp_phybuilder_model_t& model, const float* macros);

  // Byte `index` as a continuous value.
  static float byte(const synth_dsp_osc_process_param_t& param, uint8_t index) {
    return synth_dsp_unipolar_byte(param.record[index], param.slots);
  }
};

// Brass and bass brass: timbre, drive, growl and reflection; the reflection glides per block.
class synth_dsp_osc_brass_family : public synth_dsp_osc_phybuilder {
protected:
  void render_brass(synth_dsp_osc_process_param_t& param, const dsp_phybuilder_model_t& model);

public:
  float reflection = 0.0f;
};

// Pocket sax and cylysax: timbre, noise, growl and colour, stepwise per block.
class synth_dsp_osc_reed_family : public synth_dsp_osc_phybuilder {
protected:
  void render_reed(synth_dsp_osc_process_param_t& param, const dsp_phybuilder_model_t& model);
};
