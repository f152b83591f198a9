#pragma once
// The timbre follower: the brightness of one of the five audio blocks of the voice, high-pass
// energy over total energy, all 48 samples per block. Output 0..1.

#include "engine/voice/synth_dsp_module.h"

// The timbre follower's per-sample part: samples below the threshold are gated to 0, the gated
// signal passes a soft clip and a four-pole high-pass (the 4th-order high-pass tap of the
// resonance-free ladder: four trapezoidal one-poles of gain G, each stage's high-pass feeding the
// next), and one-poles of 100 ms (dsp_one_pole_100ms_per_sample) follow the powers of the gated
// input and of the high-pass output.
struct synth_dsp_mod_timbre_powers {
  // One block of synth_dsp_block_size samples with the ladder's one-pole gain G (0..0.5, cutoffs
  // up to half the Nyquist frequency; the follower's reach below a third of it). Samples beyond
  // 1e4 in size, or not numbers, read as silence.
  void process(const float* x, float G, float threshold);

  float stage[4] = {}; // one-pole states (s' = s + 2 G (in - s))
  float input_power = 0.0f;
  float highpass_power = 0.0f;
};

class synth_dsp_mod_timbre_follower : public synth_dsp_mod {
public:
  void process(synth_dsp_mod_process_param_t& p) override;

  // Normalised cutoff (2 fc / fs) of the high-pass for a decoded sensitivity 0..127: 0.75 times
  // the frequency of pitch 120.65 - 0.59531254 x (about 6.5 kHz at 0, 80 Hz at 127).
  static float cutoff(float sensitivity);

  synth_dsp_mod_timbre_powers powers;
  float ratio = 0.0f; // smoothed
  float last_sensitivity = -1.0f; // decoded sensitivity of `last_gain` (none yet)
  float last_gain = 0.0f;         // the ladder's one-pole gain G
};
