/*
 * Simulates a bowed string one sample at a time. Each pass reads both delay lines, filters the
 * bridge side, finds the bow's force from the relative velocity, and writes that force less each
 * side's incoming wave into the opposite line. The bridge sample also drives a resonator that
 * makes the output. The lines share one write position, and all state carries over between blocks.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_bowd.h"

#include "engine/osc/tressel/dsp_braids_waveguide.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_bowd_param;

void dsp_braids_bowd::process(float* out, size_t count, float pitch, float friction, float position,
                              float level) {
  const float l = dsp_clamp(level, 0.0f, 1.0f);
  // The loop is the two lines and the bow's one-pole filter (pole 0.55), which delays it by about a
  // sample: the bow splits the period less that sample into 6/256 to 69/256 on the bridge side.
  // Delays longer than the lines are halved, an octave up.
  int32_t d = dsp_braids_period(dsp_braids_pitch(pitch)) - 65536;
  int32_t bridge = (d >> 8) * ((dsp_braids_word(position) >> 9) + 6);
  int32_t neck = d - bridge;
  while (bridge > (1023 << 16) || neck > (4095 << 16)) {
    d >>= 1;
    bridge >>= 1;
    // Taken from d again rather than halved, so the two delays still add up to d after the shifts
    // round.
    neck = d - bridge;
  }
  const int32_t k = static_cast<uint16_t>(172 - (dsp_braids_word(friction) >> 8));
  const int32_t speed = static_cast<int32_t>(l * 5242.0f);
  uint32_t w = write;
  for (size_t i = 0; i < count; ++i, ++w) {
    const int32_t bb = static_cast<int32_t>(dsp_braids_delay_read(bridge_line, 1023, w, bridge) >> 16);
    const int32_t n = static_cast<int32_t>(dsp_braids_delay_read(neck_line, 4095, w, neck) >> 16);
    // Lifts the eight-bit bridge sample to the 16-bit scale with a loss: the filter's gain at DC
    // is about 0.95, so the string dies away without the bow.
    bow = static_cast<int32_t>((static_cast<int64_t>(bow) * 18022 + static_cast<int64_t>(bb) * 3586048) >> 15);
    const int32_t v = speed + 256 * n + bow;
    const int32_t x = dsp_braids_mul_shift(v, k, 5);
    // Negated in 64 bits, because the most negative 32-bit value has no positive counterpart. The
    // clamp below then keeps the table index within 0 to 255.
    const uint32_t ax = static_cast<uint32_t>(x < 0 ? -static_cast<int64_t>(x) : x);
    const int32_t force = dsp_braids_mul_shift(dsp_braids_bowd_friction[(ax < 131071 ? ax : 131071) >> 9], v, 15);
    neck_line[w & 4095] = static_cast<int8_t>((force - bow) >> 8);
    bridge_line[w & 1023] = static_cast<int8_t>((force - 256 * n) >> 8);
    // Body resonance.
    const int32_t y = dsp_braids_mul_shift(y2, -2959, 12) + dsp_braids_mul_shift(y1, 6948, 12) +
                      dsp_braids_mul_shift(bb, 1677568, 15);
    // Subtracting the output of two samples ago removes DC, so this must come before the history
    // shifts.
    out[i] = static_cast<float>(dsp_clamp16(static_cast<int64_t>(y) - y2)) * l * dsp_braids_sample_scale;
    y2 = y1;
    y1 = y;
  }
  // 4096 is a multiple of 1024, so wrapping here keeps the shorter bridge line in step too.
  write = static_cast<uint16_t>(w & 4095);
}

void synth_dsp_osc_tressel_bowd::process(synth_dsp_osc_process_param_t& param) {
  const float f = tressel_unipolar(friction, param, b::friction);
  const float x = tressel_unipolar(position, param, b::position);
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param), f, x, param.level);
}
