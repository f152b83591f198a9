#include "engine/fx/filter/dsp_filter_ladder.h"

namespace {

float tap(const dsp_filter_ladder_multimode& f, dsp_filter_ladder_mode_t mode) {
  switch (mode) {
  case dsp_filter_ladder_lp1: return f.lp1;
  case dsp_filter_ladder_lp2: return f.lp2;
  case dsp_filter_ladder_lp3: return f.lp3;
  case dsp_filter_ladder_hp1: return f.hp1();
  case dsp_filter_ladder_hp2: return f.hp2();
  case dsp_filter_ladder_hp3: return f.hp3();
  case dsp_filter_ladder_hp4: return f.hp4();
  case dsp_filter_ladder_bp1: return f.bp1();
  case dsp_filter_ladder_bp2: return f.bp2();
  case dsp_filter_ladder_notch: return f.notch();
  case dsp_filter_ladder_phaser: return f.phaser();
  default: return f.lp4;
  }
}

} // namespace

void dsp_filter_ladder::process(const float* in, float* out, size_t n, dsp_filter_ladder_mode_t mode, float cutoff,
                                float resonance, bool saturate) {
  ramp.run(n, cutoff, resonance, [&](size_t i, float c, float q) {
    filter.set_coefficients(c, q);
    filter.process(in[i], saturate);
    out[i] = tap(filter, mode);
  });
}
