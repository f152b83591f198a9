// The by-value copy of a voice's head.

#include "engine/voice/synth_dsp_snapshot.h"

#include <cstring>

// Copies field by field because the layouts differ: two of the head's members are pointers where
// the result holds whole arrays.
void patch_snapshot_copy(const patch_snapshot_t& head, patch_snapshot_values_t& out) {
  std::memcpy(out.target_offset, head.target_offset, sizeof(out.target_offset));
  std::memcpy(out.target_value, head.target_value, sizeof(out.target_value));
  // Sized by the destination, since sizeof the head's member would give a pointer's size.
  if (head.mapping_outputs)
    std::memcpy(out.mapping_outputs, head.mapping_outputs, sizeof(out.mapping_outputs));
  else
    std::memset(out.mapping_outputs, 0, sizeof(out.mapping_outputs));
  // Without the zero fill, a reused `out` would keep an earlier copy's meters.
  if (head.meters)
    std::memcpy(out.meters, head.meters, sizeof(out.meters));
  else
    std::memset(out.meters, 0, sizeof(out.meters));
  std::memcpy(out.value_sources, head.value_sources, sizeof(out.value_sources));
  std::memcpy(out.lane_time, head.lane_time, sizeof(out.lane_time));
  std::memcpy(out.gate_lanes, head.gate_lanes, sizeof(out.gate_lanes));
  out.time = head.time;
}
