#include "engine/fx/filter/dsp_filter_ladder.h"

void dsp_filter_ladder::process(const float* in, float* out, size_t n, dsp_filter_ladder_mode_t mode, float cutoff,
                                float resonance, bool saturate) {
  // The tap is chosen once per call, outside the sample loop.
  auto run = [&](auto tap) {
    ramp.run(
        n, cutoff, resonance, [&](float c, float q) { filter.set_coefficients(c, q); },
        [&](size_t i) {
          filter.process(in[i], saturate);
          out[i] = tap(filter);
        });
  };
  using f_t = const dsp_filter_ladder_multimode&;
  switch (mode) {
  case dsp_filter_ladder_lp1: return run([](f_t f) { return f.lp1; });
  case dsp_filter_ladder_lp2: return run([](f_t f) { return f.lp2; });
  case dsp_filter_ladder_lp3: return run([](f_t f) { return f.lp3; });
  case dsp_filter_ladder_hp1: return run([](f_t f) { return f.hp1(); });
  case dsp_filter_ladder_hp2: return run([](f_t f) { return f.hp2(); });
  case dsp_filter_ladder_hp3: return run([](f_t f) { return f.hp3(); });
  case dsp_filter_ladder_hp4: return run([](f_t f) { return f.hp4(); });
  case dsp_filter_ladder_bp1: return run([](f_t f) { return f.bp1(); });
  case dsp_filter_ladder_bp2: return run([](f_t f) { return f.bp2(); });
  case dsp_filter_ladder_notch: return run([](f_t f) { return f.notch(); });
  case dsp_filter_ladder_phaser: return run([](f_t f) { return f.phaser(); });
  default: return run([](f_t f) { return f.lp4; });
  }
}
