/*
 * Blends four neighbouring waves of a grid at a point that locate fixes before process renders the
 * block. All four waves are read at one phase, so moving the point changes the timbre and not the
 * pitch.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_wmap.h"

#include "engine/osc/tressel/dsp_braids_wavetable.h"
#include "patch/metapatch_modules.h"

namespace b = metapatch_osc_tressel_wmap_param;

void dsp_braids_wmap::locate(int32_t x, int32_t y) {
  // Sixteen grid points leave 15 cells: x = 16384 gives 7.5 cells, so cell 7 and fraction 32768.
  const uint32_t sx = static_cast<uint32_t>(x) * 15, sy = static_cast<uint32_t>(y) * 15;
  x_cell = static_cast<uint16_t>((sx >> 15) & 31);
  y_cell = static_cast<uint16_t>((sy >> 15) & 31);
  x_fraction = static_cast<uint16_t>((2 * sx) & 0xFFE0);
  y_fraction = static_cast<uint16_t>((2 * sy) & 0xFFE0);
}

void dsp_braids_wmap::process(float* out, size_t count, float increment) {
  // Cells stop at 14, so n is at most 238 and n + 17 at most 255, the last of the 256 grid
  // entries.
  const uint32_t n = y_cell + 16u * x_cell;
  const uint8_t* w00 = dsp_braids_wave(dsp_braids_wavetable_map[n]);
  const uint8_t* w01 = dsp_braids_wave(dsp_braids_wavetable_map[n + 1]);
  const uint8_t* w10 = dsp_braids_wave(dsp_braids_wavetable_map[n + 16]);
  const uint8_t* w11 = dsp_braids_wave(dsp_braids_wavetable_map[n + 17]);
  const uint32_t inc = dsp_braids_increment(increment) & ~1u;
  for (size_t k = 0; k < count; ++k) {
    phase += inc;
    const int64_t a = dsp_braids_wave_fade(w00, w01, phase, y_fraction);
    const int64_t c = dsp_braids_wave_fade(w10, w11, phase, y_fraction);
    // Shifting by 17 after 16-bit weights halves the blend.
    out[k] = static_cast<float>(((65535 - x_fraction) * a + x_fraction * c) >> 17) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_wmap::process(synth_dsp_osc_process_param_t& param) {
  core.locate(tressel_word(x, param, b::xpos), tressel_word(y, param, b::ypos));
  core.process(param.out, synth_dsp_block_size, tressel_increment(param));
}
