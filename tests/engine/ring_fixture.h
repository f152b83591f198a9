#pragma once
// Argument records for one oscillator or one effect of the ringing family, built through the
// registries in slot-sized memory with the slot's external buffer, and the measurements their
// tests share.

#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "tests/engine/voice_fixture.h"
#include "tests/support/module_rig.h"

#include <memory>
#include <vector>

namespace ring_test {

constexpr size_t block = synth_dsp_block_size;

// Every rig reseeds the shared random pool: its module's noise is the same on every run.
struct common_inputs : module_rig::inputs {
  common_inputs() { dsp_random_seed(0x51A6); }
};

struct osc_rig : common_inputs {
  uint8_t record[20] = {};
  float out[block] = {};
  synth_dsp_osc_process_param_t param = {};
  module_rig::osc_slot slot;

  explicit osc_rig(uint8_t ordinal, float note = 69.0f) {
    record[0] = ordinal;
    record[1] = 1; // played pitch
    record[2] = 64;
    record[3] = 64;
    note_sources[1] = note;
    param = module_rig::osc_param(*this, record, out);
    slot.module = synth_dsp_make_osc(ordinal, slot.obj(), slot.data());
  }

  template <class T>
  T& as() {
    return *static_cast<T*>(slot.module);
  }

  // Runs `blocks` blocks, the first with an onset when `strike` is set.
  std::vector<float> render(size_t blocks, bool strike = false) {
    std::vector<float> x;
    x.reserve(blocks * block);
    for (size_t b = 0; b < blocks; ++b) {
      param.onset = strike && b == 0;
      slot.module->process(param);
      x.insert(x.end(), out, out + block);
    }
    param.onset = false;
    return x;
  }
};

struct fx_rig : common_inputs {
  uint8_t record[20] = {};
  float main_bus[block] = {};
  float aux_bus[block] = {};
  synth_dsp_fx_process_param_t param = {};
  module_rig::fx_slot slot;

  explicit fx_rig(uint8_t ordinal) {
    record[0] = ordinal;
    param = module_rig::fx_param(*this, record, main_bus, aux_bus);
    slot.module = synth_dsp_make_fx(ordinal, slot.obj(), slot.data());
  }

  template <class T>
  T& as() {
    return *static_cast<T*>(slot.module);
  }

  // Runs the main bus through the effect, block by block; `in` is padded to whole blocks.
  std::vector<float> run(const std::vector<float>& in) {
    std::vector<float> out;
    out.reserve(in.size() + block);
    for (size_t i = 0; i < in.size(); i += block) {
      for (size_t k = 0; k < block; ++k)
        main_bus[k] = i + k < in.size() ? in[i + k] : 0.0f;
      slot.module->process(param);
      out.insert(out.end(), main_bus, main_bus + block);
    }
    return out;
  }
};

// Period in samples of the strongest autocorrelation peak between lags lo and hi, refined by a
// parabola through its neighbours.
inline double period_samples(const std::vector<float>& x, size_t from, size_t lo, size_t hi) {
  std::vector<double> c(hi + 2, 0.0);
  for (size_t lag = lo - 1; lag <= hi + 1; ++lag)
    for (size_t i = from; i + lag < x.size(); ++i)
      c[lag] += static_cast<double>(x[i]) * x[i + lag];
  size_t best = lo;
  for (size_t lag = lo; lag <= hi; ++lag)
    if (c[lag] > c[best])
      best = lag;
  const double a = c[best - 1], b = c[best], d = c[best + 1];
  const double denominator = a - 2.0 * b + d;
  return static_cast<double>(best) + (denominator != 0.0 ? 0.5 * (a - d) / denominator : 0.0);
}

// Frequency of the strongest component between lo and hi Hz, scanned in `step` Hz (Goertzel).
inline double peak_hz(const std::vector<float>& x, double lo, double hi, double step, size_t from = 0) {
  double best_hz = lo;
  float best = -1.0f;
  for (double hz = lo; hz <= hi; hz += step) {
    const float a = voice_test::amplitude_at(x, hz, from);
    if (a > best) {
      best = a;
      best_hz = hz;
    }
  }
  return best_hz;
}

inline std::vector<float> sine(double hz, double amplitude, size_t n) {
  std::vector<float> x(n);
  for (size_t i = 0; i < n; ++i)
    x[i] = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) /
                                                   48000.0));
  return x;
}

} // namespace ring_test
