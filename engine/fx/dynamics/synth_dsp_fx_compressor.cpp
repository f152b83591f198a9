/*
 * Runs the compressor core from the selected bus into scratch, then mixes the result back.
 * Threshold, ratio and makeup glide per block, while knee, attack and release take their new
 * values at once. The ring must be set up before a lookahead mode runs.
 */
#include "engine/fx/dynamics/synth_dsp_fx_compressor.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

static_assert(dsp_lookahead::buffer_bytes <= synth_dsp_fx_buffer_size);

void synth_dsp_fx_compressor::setup(uint8_t* data) {
  // The ring is cleared here and its pointer kept, so the data area must outlive the processing.
  compressor.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_compressor::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_compressor_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  // A float one-pole stalls a few steps short of its target; landing on it lets ratio 127 reach
  // the infinite ratio and the threshold its exact depth.
  auto smooth = [](float& s, float target) {
    const float next = target + (s - target) * dsp_one_pole_50ms_per_block;
    // An unchanged step means rounding has swallowed the remaining distance. The core treats only
    // a table value of 64 as infinite; just below it, the slope would be about 1/64 instead of 0.
    s = next == s ? target : next;
  };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  float* other = record[p::bus] ? param.main_bus : param.aux_bus;
  smooth(threshold, value(p::threshold));
  smooth(ratio, value(p::ratio));
  smooth(makeup, value(p::makeup_gain));
  float* result = param.scratch[0];
  // The result and the delayed audio need separate scratch blocks, and the bus stays untouched
  // because the mix below still needs it dry.
  compressor.process_with_time_constants(bus, record[p::sidechain] ? other : bus, param.scratch[1], result,
                                         synth_dsp_block_size, threshold, ratio, value(p::knee_width), makeup,
                                         dsp_compressor_attack_coefficient(value(p::attack)),
                                         dsp_compressor_release_coefficient(value(p::release)), record[p::lookahead],
                                         true, true);
  synth_dsp_gain_mix(bus, bus, result, synth_dsp_block_size, wet_gain, value(p::dry_wet), dsp_one_pole_100ms_per_sample);
}
