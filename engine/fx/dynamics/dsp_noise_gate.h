#pragma once
// Noise gate: a 10 ms level follower in dB opens the gate above the threshold and closes it below
// the threshold minus the hysteresis once the hold time has passed (the other way round when
// inverted); a gain envelope with attack and release attenuates the closed gate by up to 60 dB,
// which is silence.

#include "engine/fx/dynamics/dsp_compressor.h"

#include <cstddef>
#include <cstdint>

class dsp_noise_gate {
public:
  void setup(float* buffer) { lookahead.setup(buffer); }

  // threshold, hysteresis, attenuation, attack, hold and release are 0..1 positions; lookahead 1
  // delays the audio by 71 samples and 2 by 479 (else none), using `delayed` as scratch. out may
  // be in.
  void process(const float* in, const float* detector, float* delayed, float* out, size_t count, float threshold,
               float hysteresis, float attenuation, float attack, float hold, float release, uint8_t lookahead_mode,
               bool inverted);

  dsp_lookahead lookahead;
  float level = 0.0f;
  float envelope = 0.0f; // 0 closed .. 1 open
  int32_t hold_counter = 0;
  bool open = false;
};
