#pragma once
// What the two filter effects share: the key-tracked cutoff smoothed per block over 50 ms, the
// mode byte (any byte past the catalogue's modes selects mode 0) and the dry/wet mix.

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_math.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/metapatch_modules.h"

class synth_dsp_fx_filter_control {
public:
  // run(in, out, mode, cutoff, resonance) filters the selected bus into the first scratch block.
  template <class F>
  void process(synth_dsp_fx_process_param_t& param, uint8_t mode_count, F&& run) {
    namespace p = metapatch_fx_filter_svf_param; // the ladder's bytes are the same
    const uint8_t* record = param.record;
    float* bus = record[p::bus] ? param.aux_bus : param.main_bus;
    const float target = synth_dsp_fx_cutoff(record[p::cutoff], record[p::keyfollow], param);
    dsp_one_pole_step(cutoff, target, dsp_one_pole_50ms_per_block);
    const uint8_t mode = record[p::mode] < mode_count ? record[p::mode] : 0;
    run(bus, param.scratch[0], mode, cutoff, synth_dsp_unipolar_byte(record[p::resonance], param.slots));
    synth_dsp_gain_mix(bus, bus, param.scratch[0], synth_dsp_block_size, wet_gain,
                       synth_dsp_unipolar_byte(record[p::dry_wet], param.slots), dsp_one_pole_100ms_per_sample);
  }

  float cutoff = 0.0f; // smoothed
  float wet_gain = 0.0f;
};
