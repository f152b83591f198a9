#pragma once
// What the two-input effects with drive share: each bus through its own drive and makeup gains
// (from the drive tables, smoothed per sample) into a soft clip, a per-sample combining curve of
// the two shaped signals at 1x, 2x or 4x the engine rate, and a dry/wet mix into the selected bus.
// The other bus is read, never written.

#include "engine/dsp/dsp_drive_tables.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_sample_rate_converter.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/voice/synth_dsp_gain.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_two_input {
public:
  // combine(s1, s2) gives one output sample from the shaped samples of this bus and the other.
  template <class Combine>
  void process(synth_dsp_fx_process_param_t& param, uint8_t bus, float gain1, float gain2, float wet,
               uint8_t oversampling, Combine&& combine) {
    constexpr float c = dsp_one_pole_100ms_per_sample;
    float* self = bus ? param.aux_bus : param.main_bus;
    const float* other = bus ? param.main_bus : param.aux_bus;
    const dsp_drive_gains g1 = dsp_drive_lookup(gain1);
    const dsp_drive_gains g2 = dsp_drive_lookup(gain2);
    oversampler.process(oversampling, self, other, param.scratch[0], param.scratch[1], [&](float* a, float* b, size_t n) {
      for (size_t i = 0; i < n; ++i) {
        drive1 = g1.drive + (drive1 - g1.drive) * c;
        makeup1 = g1.makeup + (makeup1 - g1.makeup) * c;
        drive2 = g2.drive + (drive2 - g2.drive) * c;
        makeup2 = g2.makeup + (makeup2 - g2.makeup) * c;
        a[i] = combine(makeup1 * dsp_soft_clip_limited(drive1 * a[i]), makeup2 * dsp_soft_clip_limited(drive2 * b[i]));
      }
    });
    synth_dsp_gain_mix(self, self, param.scratch[0], synth_dsp_block_size, wet_gain, wet, c);
  }

  dsp_oversampler2 oversampler;
  float drive1 = 0.0f;
  float makeup1 = 0.0f;
  float drive2 = 0.0f;
  float makeup2 = 0.0f;
  float wet_gain = 0.0f;
};

// One-pole step of a per-sample amount smoother.
inline float synth_dsp_fx_two_input_step(float& q, float target) {
  q = target + (q - target) * dsp_one_pole_100ms_per_sample;
  return q;
}
