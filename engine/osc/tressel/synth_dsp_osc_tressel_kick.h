#pragma once
// Tressel KICK (ordinal 31): a resonant filter pinged by timed pulses, in the manner of an analog
// bass drum. Byte 4 sets the resonant decay, byte 5 the tone; byte 6 triggers, the level at the
// trigger scaling the pulses.

#include "engine/osc/tressel/dsp_braids_svf16.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_kick {
  // Left alone, the filter and the output low-pass keep a limit cycle or a constant. At damping D
  // the filter reaches that floor within 1.4e8 / D samples of the pulses' rest, whatever the note
  // (9.3 s at the longest decay, 1.9 s at one half); the rest waits 2^28 / D.
  static constexpr uint32_t ring_down_scale = 1u << 28;

  // A click at once, a negative kick 48 samples later, and a timer holding the filter 17
  // semitones up for 192 samples.
  dsp_braids_pulse pulse[3] = {{0, 3340}, {48, 3072}, {192, 4095}};
  dsp_braids_svf_state filter;
  int32_t y = 0; // output low-pass
  dsp_braids_rest rest;
  int32_t decay = 0;
  int32_t tone = 0;
  int32_t drive = 64;

  void trigger(float level);
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_kick final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_kick core;
  dsp_tressel_smoother decay;
  dsp_tressel_smoother tone;
};
