#pragma once
// One effect slot driven directly: the module built by the effect factory from its ordinal with
// the catalogue's default bytes, a hand-filled argument record, and block loops over whole
// signals on the two buses.

#include "engine/fx/synth_dsp_fx_factory.h"
#include "tests/support/module_rig.h"
#include "patch/metapatch.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace fx_test {

constexpr size_t block = synth_dsp_block_size;

// The slot's buffer starts as 0xFF bytes: an effect must not rely on it being cleared.
struct fx_rig : module_rig::inputs {
  std::vector<uint8_t> data = std::vector<uint8_t>(synth_dsp_fx_buffer_size, 0xFF);
  alignas(16) uint8_t instance[synth_dsp_fx_instance_size] = {};
  synth_dsp_fx* fx = nullptr;
  uint8_t record[20] = {};
  float main_bus[block] = {}, aux_bus[block] = {};
  synth_dsp_fx_process_param_t param = {};

  explicit fx_rig(uint8_t ordinal) {
    const metapatch_module_t& m = metapatch_section_fx_module[ordinal];
    for (size_t i = 0; i < m.param_count; ++i)
      record[m.params[i].index] = m.params[i].default_value;
    record[0] = ordinal;
    fx = synth_dsp_make_fx(ordinal, instance, data.data());
    // The played pitch and the other note sources at middle C, the fixed note 64.
    for (size_t i = 1; i < synth_dsp_note_source_count; ++i)
      note_sources[i] = 60.0f;
    param = module_rig::fx_param(*this, record, main_bus, aux_bus);
  }
  ~fx_rig() {
    if (fx)
      fx->~synth_dsp_fx();
  }
  fx_rig(const fx_rig&) = delete;
  fx_rig& operator=(const fx_rig&) = delete;

  template <class T>
  T& as() {
    return *static_cast<T*>(fx);
  }

  // Runs whole blocks of `main` (and `aux`, else silence) and returns the main bus; the aux bus
  // comes back in `aux_out` when given.
  std::vector<float> run(const std::vector<float>& main, const std::vector<float>* aux = nullptr,
                         std::vector<float>* aux_out = nullptr) {
    std::vector<float> out(main.size());
    if (aux_out)
      aux_out->assign(main.size(), 0.0f);
    for (size_t i = 0; i + block <= main.size(); i += block) {
      std::memcpy(main_bus, &main[i], sizeof(main_bus));
      if (aux)
        std::memcpy(aux_bus, &(*aux)[i], sizeof(aux_bus));
      else
        std::memset(aux_bus, 0, sizeof(aux_bus));
      fx->process(param);
      std::memcpy(&out[i], main_bus, sizeof(main_bus));
      if (aux_out)
        std::memcpy(&(*aux_out)[i], aux_bus, sizeof(aux_bus));
    }
    return out;
  }

  // `blocks` blocks of a constant on the main bus; returns the last main sample.
  float settle(float value, size_t blocks) {
    return run(std::vector<float>(blocks * block, value)).back();
  }
};

inline std::vector<float> sine(double hz, size_t n, float amplitude = 1.0f) {
  std::vector<float> x(n);
  for (size_t i = 0; i < n; ++i)
    x[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * hz * static_cast<double>(i) / 48000.0));
  return x;
}

inline std::vector<float> impulse(size_t n, size_t at, float height = 1.0f) {
  std::vector<float> x(n, 0.0f);
  x[at] = height;
  return x;
}

inline size_t argmax_abs(const std::vector<float>& x, size_t from = 0) {
  size_t best = from;
  for (size_t i = from; i < x.size(); ++i)
    if (std::fabs(x[i]) > std::fabs(x[best]))
      best = i;
  return best;
}

inline double db(double ratio) {
  return 20.0 * std::log10(ratio);
}

} // namespace fx_test
