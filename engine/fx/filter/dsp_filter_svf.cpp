#include "engine/fx/filter/dsp_filter_svf.h"

void dsp_filter_svf::process(const float* in, float* out, size_t n, dsp_filter_svf_mode_t mode, float cutoff,
                             float resonance, bool clip) {
  // The tap is chosen once per call, outside the sample loop.
  auto run = [&](auto tap) {
    ramp.run(
        n, cutoff, resonance, [&](float c, float q) { filter.set_coefficients(c, q); },
        [&](size_t i) {
          filter.process(in[i], clip);
          out[i] = tap(filter);
        });
  };
  using f_t = const dsp_filter_svf_multimode&;
  switch (mode) {
  case dsp_filter_svf_hp2: return run([](f_t f) { return f.hp2(); });
  case dsp_filter_svf_bp2: return run([](f_t f) { return f.bp2(); });
  case dsp_filter_svf_notch: return run([](f_t f) { return f.notch(); });
  default: return run([](f_t f) { return f.lp2(); });
  }
}
