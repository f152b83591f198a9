#pragma once
// Which MIDI controllers drive the engine: the record the processor owns and saves, and the voice
// manager reads at every message.

#include <cstdint>

// Controller numbers 0..127 are MIDI controllers; these two stand for the rest.
inline constexpr uint8_t synth_mapping_aftertouch = 128; // channel pressure (and where polyphonic pressure goes)
inline constexpr uint8_t synth_mapping_none = 129;

// Targets of MPE pressure and slide.
inline constexpr int32_t synth_mapping_target_expression = 1;
inline constexpr int32_t synth_mapping_target_control_a = 2; // 2..5: controls A..D

inline constexpr uint8_t synth_mapping_all_channels = 16;

struct synth_mapping_t {
  uint8_t expression[3];   // controllers feeding the expression
  uint8_t controls[4][2];  // two controllers for each of the controls A..D
  uint8_t volume;          // master volume controller
  uint8_t hold_pedal;      // hold pedal controller
  uint8_t bend_range;      // semitones
  uint8_t channel;         // 0..15: MIDI channel 1..16 only; 16: all channels
  uint8_t mpe_bend_range;  // per-note bend range in semitones
  int32_t mpe_pressure;    // 1 expression, 2..5 controls A..D, anything else none
  int32_t mpe_slide;       // target of controller 74 in MPE mode, same coding
};
static_assert(sizeof(synth_mapping_t) == 24);

// The processor's default: expression from controllers 2 and 11, control A from the modulation
// wheel, B from 75 and 74, C from 76 and aftertouch, D from 12 and 84, volume 7, hold pedal 64,
// bend range 2, all channels, MPE bend range 48, MPE pressure to the expression, MPE slide to
// control B.
constexpr synth_mapping_t synth_mapping_default() {
  return {{2, 11, synth_mapping_none},
          {{1, synth_mapping_none}, {75, 74}, {76, synth_mapping_aftertouch}, {12, 84}},
          7,
          64,
          2,
          synth_mapping_all_channels,
          48,
          synth_mapping_target_expression,
          3};
}
