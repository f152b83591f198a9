#pragma once
// Live feedback of one voice: the head of the voice's state that the editor reads, the meter
// followers lent to the snapshot voice, and the monitor point.

#include "engine/voice/synth_dsp_module.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t synth_dsp_meter_count = 27;

// The head of a voice, written every block on the audio thread. `mapping_outputs` and `meters`
// point into the renderer's memory (null in every voice but the snapshot voice), so a reader on
// another thread takes a patch_snapshot_values_t instead.
struct patch_snapshot_t {
  int16_t target_offset[synth_dsp_slot_count]; // patch byte a slot stood for, -1 when free or extra target
  uint8_t target_value[synth_dsp_slot_count];  // the byte's modulated value, 0..127 (truncated)
  float* mapping_outputs;                      // 32 floats
  float* meters;                               // 27 floats
  float value_sources[synth_dsp_value_source_count];
  uint32_t lane_time[synth_dsp_trigger_lane_count]; // block time (ms) of each trigger lane's last firing
  uint8_t gate_lanes[synth_dsp_gate_lane_count];
  uint32_t time; // ms of the last block
};
static_assert(sizeof(patch_snapshot_t) == 440);

// A snapshot by value, for threads other than the renderer's: the head's values plus copies of
// the meters and mapping outputs it pointed at (zeros where it pointed at nothing).
struct patch_snapshot_values_t {
  int16_t target_offset[synth_dsp_slot_count];
  uint8_t target_value[synth_dsp_slot_count];
  float mapping_outputs[synth_dsp_slot_count];
  float meters[synth_dsp_meter_count];
  float value_sources[synth_dsp_value_source_count];
  uint32_t lane_time[synth_dsp_trigger_lane_count];
  uint8_t gate_lanes[synth_dsp_gate_lane_count];
  uint32_t time;
};

// Copies a head and the arrays it points at. Runs where the head is written (the audio thread),
// between blocks; the result holds no pointer into the renderer.
void patch_snapshot_copy(const patch_snapshot_t& head, patch_snapshot_values_t& out);

// Level followers of the snapshot voice's meters (entries 10 and 21 have none and stay 0).
struct synth_dsp_audio_snapshotter {
  float follower[synth_dsp_meter_count];
};

// Which signal every voice sends to its output instead of its normal output.
enum synth_dsp_monitor_point_t : uint8_t {
  synth_dsp_monitor_osc1 = 0, // 0..2 oscillator slots
  synth_dsp_monitor_fx1 = 3,  // 3..7 effect slots
  synth_dsp_monitor_main_bus = 8,
  synth_dsp_monitor_aux_bus = 9,
  synth_dsp_monitor_reverb = 10,
  synth_dsp_monitor_none = 11, // any value above 10 means none
};
