/*
 * Gates the selected bus into scratch and mixes the result back over the dry signal. Threshold,
 * hysteresis and attenuation glide per block; the times and switches apply at once. Setup must
 * come before a lookahead mode is used.
 */
#include "engine/fx/dynamics/synth_dsp_fx_noise_gate.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

void synth_dsp_fx_noise_gate::setup(uint8_t* data) {
  gate.setup(reinterpret_cast<float*>(data));
}

void synth_dsp_fx_noise_gate::process(synth_dsp_fx_process_param_t& param) {
  namespace p = metapatch_fx_noise_gate_param;
  const uint8_t* record = param.record;
  auto value = [&](uint8_t key) { return synth_dsp_unipolar_byte(record[key], param.slots); };
  float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
  float* other = record[p::bus] ? param.main_bus : param.aux_bus;
  // The smoothed threshold starts at 0, which the gate reads as -60 dB, and moves to its setting
  // from there.
  dsp_one_pole_step(threshold, value(p::threshold), dsp_one_pole_50ms_per_block);
  dsp_one_pole_step(hysteresis, value(p::hysteresis), dsp_one_pole_50ms_per_block);
  dsp_one_pole_step(attenuation, value(p::attenuation), dsp_one_pole_50ms_per_block);
  float* result = param.scratch[0];
  // The sidechain changes only what the gate listens to; the audio it attenuates is still the
  // selected bus.
  gate.process(bus, record[p::sidechain] ? other : bus, param.scratch[1], result, synth_dsp_block_size, threshold,
               hysteresis, attenuation, value(p::attack), value(p::hold), value(p::release), record[p::lookahead],
               record[p::inverted] != 0);
  synth_dsp_gain_mix(bus, bus, result, synth_dsp_block_size, wet_gain, value(p::dry_wet), dsp_one_pole_100ms_per_sample);
}
