#pragma once
// What the two ping-pong delays share: both buses in through send gains set by the balance
// (-1 main only, 0 both, +1 aux only), the cross-coupled delay, both buses out through their own
// wet gains. The lines are the first 384000 bytes of the slot's data area.

#include "engine/dsp/dsp_math.h"
#include "engine/fx/delay/dsp_delay_pingpong.h"
#include "engine/voice/synth_dsp_gain.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_fx_pingpong_stage {
public:
  void setup(uint8_t* data) { delay.setup(reinterpret_cast<float*>(data)); }

  void process(synth_dsp_fx_process_param_t& param, float send, float wet, float balance, float time, float feedback,
               float damping) {
    constexpr size_t n = synth_dsp_block_size;
    constexpr float send_coefficient = 0.99712497f; // 50 ms
    float* a = param.scratch[2];
    float* b = param.scratch[3];
    synth_dsp_gain_set(a, param.main_bus, n, send_main, send * (1.0f - dsp_clamp(balance, 0.0f, 1.0f)), send_coefficient);
    synth_dsp_gain_set(b, param.aux_bus, n, send_aux, send * dsp_clamp(balance + 1.0f, 0.0f, 1.0f), send_coefficient);
    delay.process(a, b, a, b, n, time, feedback, damping);
    synth_dsp_gain_mix(param.main_bus, param.main_bus, a, n, wet_main, wet, dsp_one_pole_100ms_per_sample);
    synth_dsp_gain_mix(param.aux_bus, param.aux_bus, b, n, wet_aux, wet, dsp_one_pole_100ms_per_sample);
  }

  float wet_main = 0.0f;
  float wet_aux = 0.0f;
  float send_main = 0.0f;
  float send_aux = 0.0f;
  dsp_delay_pingpong delay;
};
