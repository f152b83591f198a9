#pragma once
// Audio followers: level (envelope follower), brightness (timbre follower: high-pass energy over
// total energy) and onsets (drum trigger, with a trigger output). Each reads one of the five
// audio blocks of the voice and processes all 48 samples per block.

#include "engine/dsp_ladder.h"
#include "engine/mod/dsp_envelope_follower.h"
#include "engine/synth_dsp_module.h"

class synth_dsp_mod_envelope_follower : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  float value = 0.0f;
};

class synth_dsp_mod_timbre_follower : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // Normalised cutoff (2 fc / fs) of the high-pass for a decoded sensitivity 0..127: 0.75 times
  // the frequency of pitch 120.65 - 0.59531254 x (about 6.5 kHz at 0, 80 Hz at 127).
  static float cutoff(float sensitivity);

  dsp_filter_ladder_multimode ladder;
  float input_power = 0.0f;
  float highpass_power = 0.0f;
  float ratio = 0.0f; // smoothed
};

class synth_dsp_mod_drum_trigger : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  dsp_envelope_follower follower;
  float previous = 0.0f;
};
