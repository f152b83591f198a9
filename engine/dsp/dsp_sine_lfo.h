#pragma once
// A sine LFO at audio rate whose rate and depth follow their targets per sample over 100 ms, as
// the tremolo and the rotary speakers use it.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_sine_tables.h"

class dsp_sine_lfo {
public:
  // Next value, sin(2 pi phase) x depth, for a rate in cycles per sample and a depth 0..1. A phase
  // reaching 1 is reduced by 1, so the sine table is read within its cycle.
  float step(float rate, float amount) {
    constexpr float c = dsp_one_pole_100ms_per_sample;
    increment = rate + (increment - rate) * c;
    depth = amount + (depth - amount) * c;
    phase += increment;
    if (phase >= 1.0f)
      phase -= 1.0f;
    return dsp_osc_sine(phase) * depth;
  }

  float depth = 0.0f;
  float increment = 0.0f;
  float phase = 0.0f;
};
