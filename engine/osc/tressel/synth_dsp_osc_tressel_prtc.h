#pragma once
// Tressel PRTC (ordinal 9): random particles strike three resonators 12, 15.125 and 19 semitones
// above the note. Byte 4 sets the particle density (about 6 to 193 per second), byte 5 how far
// each particle detunes the resonators.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_prtc {
  dsp_braids_peak_state resonator[3];
  int32_t gain[3] = {};
  int32_t coefficient[3] = {};
  uint32_t envelope = 0;
  uint32_t threshold = 1024;
  int32_t randomization = 0;
  uint32_t particles = 0; // particles started so far

  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_prtc final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_prtc core;
  dsp_tressel_smoother density;
  dsp_tressel_smoother randomization;
};
