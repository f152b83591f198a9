#pragma once
// The working state of one voice block, shared by the audio and control stages of synth_dsp.

#include "engine/synth_dsp.h"

#include <cstddef>

struct synth_dsp::block_t {
  static constexpr size_t n = synth_dsp_block_size;

  synth_dsp_slot_table_t slots;
  float expression_levels[5]; // 0, general expression g, then E0..E2
  float osc_level[3];
  const float* in_left;
  const float* in_right;
  float* meters; // null unless this is the snapshot voice
  synth_dsp_audio_snapshotter* snapshotter;

  alignas(16) float main[n];
  alignas(16) float aux[n];
  alignas(16) float monitor[n];
  alignas(16) float noise[n];
  alignas(16) float input_mix[n];
  alignas(16) float reverb[n];
  alignas(16) float osc_out[n];
  alignas(16) float scratch[4][n];
};

// A constant block of zeros shared by all voices.
inline constexpr float synth_dsp_zeros[synth_dsp_block_size] = {};
