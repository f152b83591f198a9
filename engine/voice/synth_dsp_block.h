#pragma once
// The working state of one voice block, shared by the audio and control stages of synth_dsp.

#include "engine/voice/synth_dsp.h"
#include "engine/voice/synth_dsp_gain.h"

#include <cstddef>
#include <cstdint>

struct synth_dsp::block_t {
  static constexpr size_t n = synth_dsp_block_size;

  synth_dsp_slot_table_t slots;
  size_t slots_used; // slots 0..slots_used-1 were given out by the mapping matrix
  float expression_levels[5]; // 0, general expression g, then E0..E2
  float osc_level[3];
  const float* in_left;
  const float* in_right;
  float* meters; // null unless this is the snapshot voice
  synth_dsp_audio_snapshotter* snapshotter;
  bool osc_ran[3];        // the oscillator slots whose module ran this block
  float osc_mix_level[3]; // the level that scales each of those slots' mix gains
  bool faded;             // what `process` returns

  alignas(16) float main[n];
  alignas(16) float aux[n];
  alignas(16) float monitor[n];
  alignas(16) float noise[n];
  alignas(16) float input_mix[n];
  alignas(16) float reverb[n];
  alignas(16) float osc_out[3][n]; // each oscillator slot's own output
  alignas(16) float scratch[4][n];
  // The gain of every sample from each of the voice's smoothers, in synth_dsp.cpp's lane order;
  // while all of them are at rest only the first sample's, constant over the block.
  alignas(16) float gains[synth_dsp_gain_lane_count][n];
  bool gains_moving;

  // Calls body with, for each lane, the accessor gain(k) of sample k's gain from that smoother.
  template <class Body, class... Lane>
  void with_gains(Body&& body, Lane... lane) const {
    if (gains_moving)
      body([this, lane](size_t k) { return gains[lane][k]; }...);
    else
      body([g = gains[lane][0]](size_t) { return g; }...);
  }

  // Level meters of the snapshot voice (`meters` set). Each stage copies the block it meters into
  // that meter's column of `meter_taps`; the followers of all tapped meters then run side by side
  // once the audio path is done (they are independent one-poles, so the order changes nothing)
  // and the meters are written from them.
  static constexpr size_t meter_columns = 28; // the 27 meters, padded to whole vectors
  alignas(16) float meter_taps[n][meter_columns];
  uint32_t meter_tapped; // bit m: follower m runs this block
  float osc_main_mix[3]; // the main and aux gains of each oscillator slot that ran
  float osc_aux_mix[3];
  float reverb_send_main;
  float reverb_send_aux;

  void tap(size_t m, const float* x) {
    for (size_t i = 0; i < n; ++i)
      meter_taps[i][m] = x[i];
    meter_tapped |= uint32_t{1} << m;
  }
};

// A constant block of zeros shared by all voices.
inline constexpr float synth_dsp_zeros[synth_dsp_block_size] = {};
