#pragma once
// Iterated maps stepped by a trigger: the logistic map, the tent map, Arnold's circle map and a
// family that morphs from the cubic map through the Duffing, gingerbread-man and quartering maps
// to the Henon map.

#include "engine/voice/synth_dsp_module.h"

class synth_dsp_mod_logistic_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

class synth_dsp_mod_tent_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

class synth_dsp_mod_circle_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float x = 0.5f;
};

class synth_dsp_mod_chaotic_map : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // The next value from x and the previous value y for equation position E (0..5), folded into
  // 0..1.
  static float step(float e, float x, float y);

  float x = -1.0f; // negative until the first block loads the initial value
  float y = -1.0f; // the previous x
};
