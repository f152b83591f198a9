#pragma once
// Tressel SNAR (ordinal 33): two tuned resonant bodies and a noise band struck by timed pulses, in
// the manner of an analog snare drum. Byte 4 sets the tone (low body to high body), byte 5 the
// snappy noise; byte 6 triggers, the level at the trigger scaling the pulses.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_snare {
  // Left alone, high notes keep a limit cycle of periods 8 to 54 samples, low notes a constant of
  // up to -33 dBFS. The slowest body (note 16, full snappy) reaches that floor 32,000 samples after
  // the pulses rest; the rest waits 48,000.
  static constexpr uint32_t ring_down_blocks = 1000;

  // Pulses 0 and 1 strike the low body, 2 the high body, 3 and 4 gate the noise.
  dsp_braids_pulse pulse[5] = {{0, 1536}, {48, 3072}, {48, 1200}, {0, 4095}, {0, 4095}};
  dsp_braids_svf_state filter[3];
  dsp_braids_rest rest;
  int32_t tone = 0;
  int32_t snappy = 0;

  // `level` above 0 strikes the drum in this block.
  void process(float* out, size_t count, float pitch, float level);
};

class synth_dsp_osc_tressel_snar final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_snare core;
  dsp_tressel_smoother tone;
  dsp_tressel_smoother snappy;
};
