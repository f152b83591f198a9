#pragma once
// A family of iterated maps stepped by a trigger, morphing from the cubic map through the
// Duffing, gingerbread-man and quartering maps to the Henon map.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_chaotic_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // The next value from x and the previous value y for equation position E (0..5), folded into
  // 0..1.
  static float step(float e, float x, float y);

  float x = -1.0f; // negative until the first block loads the initial value
  float y = -1.0f; // the previous x
};
