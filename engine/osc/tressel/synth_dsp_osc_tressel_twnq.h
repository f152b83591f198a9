#pragma once
// Tressel TWNQ (ordinal 6): white noise through two resonant peaks, the first at the note, the
// second from 64 semitones below to 64 above it (byte 5); byte 4 sets the resonance.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_twnq {
  dsp_braids_peak_state peak[2];
  int32_t resonance = 0;
  int32_t distance = 0;

  // Pitches of the two peaks in 1/128 semitone for the played pitch P.
  void pitches(int32_t p, int32_t q[2]) const;
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_twnq final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_twnq core;
  dsp_tressel_smoother resonance;
  dsp_tressel_smoother distance;
};
