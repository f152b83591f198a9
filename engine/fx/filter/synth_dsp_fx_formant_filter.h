#pragma once
// Dirty formant filter (ordinal 4): the send of the selected bus through the five 16-bit formant
// band-passes of the FOF generator, placed by the vowel and age controls (each smoothed per block
// over 50 ms), weighted by the formants' amplitudes and saturated, mixed back by the dry/wet gain.
// Without input the 16-bit filters never come to rest (their shifts round toward minus infinity and
// the damping bp >> 6 vanishes below 64): they keep a small limit cycle or offset. Once the send has
// reached them as 0 for longer than the lowest formant rings down from full scale, their states are
// cleared, so that silence in gives silence out.

#include "engine/fx/dsp_fx_slot.h"
#include "engine/osc/tressel/dsp_braids_vfof.h"
#include "engine/voice/synth_dsp_module.h"

#include <cstdint>

class synth_dsp_fx_formant_filter final : public synth_dsp_fx {
public:
  // The lowest formant (coefficient 2143) falls from full scale to its floor within 330 ms.
  static constexpr uint32_t ring_down_blocks = 400;

  void process(synth_dsp_fx_process_param_t& param) override;

  dsp_braids_vfof formants;
  dsp_fx_slot slot; // the send gain, then the wet gain
  float vowel = 0.0f; // smoothed per block
  float age = 0.0f;   // smoothed per block
  uint32_t quiet_blocks = 0; // blocks in a row whose send reached the filters as 0, up to ring_down_blocks
};
