#pragma once
// Tressel DRUM (ordinal 30): six sine partials of a metallic drum rung by a strike (byte 6), two
// of them ring-modulating filtered noise. Byte 4 sets the damping, byte 5 the brightness (noise
// colour and mix). The level at the strike sets the partial amplitudes.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_drum {
  static constexpr int partial_count = 6;

  uint32_t phase[partial_count] = {};
  int32_t amplitude[partial_count] = {};
  int32_t target[partial_count] = {};
  uint32_t increment[partial_count] = {};
  int32_t noise[3] = {}; // three one-pole low-pass stages
  int32_t brightness = 0;
  int32_t damping = 0;
  uint8_t strike_flag = 0;

  // New targets from `level`; the phases restart only when the drum has nearly died away.
  void strike(float level);
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_drum final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_drum core;
  dsp_tressel_smoother damping;
  dsp_tressel_smoother brightness;
};
