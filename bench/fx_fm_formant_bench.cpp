// Time of one 48-sample block of the FM operator (sine and saw, at 1x, 2x and 4x, its level
// mapped so that it sounds), the formant filter and the filter bank (at the default resonance and
// at full resonance), each on a noisy tone.

#include "engine/fx/synth_dsp_fx_factory.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr size_t block = synth_dsp_block_size;

// One effect slot at the catalogue defaults of `ordinal`, `edit` applied to its record.
struct fx_bench_rig {
  std::vector<uint8_t> data = std::vector<uint8_t>(synth_dsp_fx_buffer_size);
  alignas(16) uint8_t instance[synth_dsp_fx_instance_size];
  synth_dsp_fx* fx = nullptr;
  uint8_t record[20] = {};
  float main_bus[block], aux_bus[block], scratch[4][block], zeros[block] = {};
  float notes[synth_dsp_note_source_count] = {64, 57, 57, 57, 57, 57, 57, 57, 57, 57};
  float expression[5] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  synth_dsp_slot_table_t slots = {};
  synth_dsp_fx_process_param_t param = {};
  std::vector<float> input = std::vector<float>(block * 64);

  explicit fx_bench_rig(uint8_t ordinal) {
    const metapatch_module_t& m = metapatch_section_fx_module[ordinal];
    for (size_t i = 0; i < m.param_count; ++i)
      record[m.params[i].index] = m.params[i].default_value;
    record[0] = ordinal;
    for (uint8_t& module : slots.module)
      module = synth_dsp_slot_no_module;
    fx = synth_dsp_make_fx(ordinal, instance, data.data());
    param.main_bus = main_bus;
    param.aux_bus = aux_bus;
    for (int i = 0; i < 4; ++i)
      param.scratch[i] = scratch[i];
    param.zeros = param.in_left = param.in_right = zeros;
    param.record = record;
    param.module_index = 11;
    param.note_sources = notes;
    param.expression_levels = expression; // the general expression g = 1: the operator sounds
    param.slots = &slots;
    param.keyfollow_reference = 0.375f;
    dsp_random_seed(4);
    for (size_t i = 0; i < input.size(); ++i)
      input[i] = 0.4f * std::sin(0.0287979f * static_cast<float>(i)) +
                 0.1f * (static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f);
  }
  ~fx_bench_rig() { fx->~synth_dsp_fx(); }
  fx_bench_rig(const fx_bench_rig&) = delete;
  fx_bench_rig& operator=(const fx_bench_rig&) = delete;

  void run(benchmark::State& state) {
    size_t n = 0;
    for (auto _ : state) {
      std::memcpy(main_bus, &input[(n % 64) * block], sizeof(main_bus));
      std::memcpy(aux_bus, &input[((n + 7) % 64) * block], sizeof(aux_bus));
      fx->process(param);
      ++n;
      benchmark::DoNotOptimize(main_bus);
    }
  }
};

// Argument 0: oversampling byte; argument 1: waveform byte.
void BM_FmOperator(benchmark::State& state) {
  dsp_denormal_guard denormals;
  fx_bench_rig r(metapatch_fx::fm_operator);
  r.record[metapatch_fx_fm_operator_param::oversampling] = static_cast<uint8_t>(state.range(0));
  r.record[metapatch_fx_fm_operator_param::waveform] = static_cast<uint8_t>(state.range(1));
  r.record[metapatch_fx_fm_operator_param::selfmod] = 40;
  r.record[metapatch_fx_fm_operator_param::damping] = 90;
  r.run(state);
}
BENCHMARK(BM_FmOperator)
    ->ArgNames({"oversampling", "waveform"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 64})
    ->Args({1, 64})
    ->Args({2, 64})
    ->Unit(benchmark::kMicrosecond);

void BM_FormantFilter(benchmark::State& state) {
  dsp_denormal_guard denormals;
  fx_bench_rig r(metapatch_fx::formant_filter);
  r.record[metapatch_fx_formant_filter_param::dry_wet] = 100;
  r.run(state);
}
BENCHMARK(BM_FormantFilter)->Unit(benchmark::kMicrosecond);

// Argument: the resonance byte of all four filters (32 the default, Q 100; 127 gives Q 100,000).
void BM_FilterBank(benchmark::State& state) {
  dsp_denormal_guard denormals;
  fx_bench_rig r(metapatch_fx::filter_bank);
  namespace p = metapatch_fx_filter_bank_param;
  const uint8_t offsets[4] = {64, 71, 76, 83};
  for (size_t k = 0; k < 4; ++k) {
    r.record[p::semitone_1 + k] = offsets[k];
    r.record[p::resonance_1 + k] = static_cast<uint8_t>(state.range(0));
    r.record[p::level_1 + k] = 100;
  }
  r.run(state);
}
BENCHMARK(BM_FilterBank)->ArgName("resonance")->Arg(32)->Arg(127)->Unit(benchmark::kMicrosecond);

} // namespace
