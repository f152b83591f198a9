#pragma once
// The trigger rule of oscillator models with a trigger byte: the voice onset, or the event lane
// the byte names when it is at most 25 (larger bytes leave only the onset).

#include "engine/voice/synth_dsp_module.h"

inline bool synth_dsp_osc_triggered(const synth_dsp_osc_process_param_t& param, uint8_t trigger_byte) {
  return param.onset || (trigger_byte < synth_dsp_trigger_lane_count && param.trigger_lanes[trigger_byte]);
}
