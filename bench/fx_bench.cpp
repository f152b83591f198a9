// Time of one 48-sample block of each effect at its catalogue defaults (and at 4x where it offers
// oversampling), and of a voice-block with five heavy effects in its slots.

#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/voice/synth_dsp.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "tests/support/module_rig.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t block = synth_dsp_block_size;

// Catalogue defaults of effect `ordinal` into its 20-byte record; `oversampling` into the byte of
// that name when the effect has one. Returns whether it has one.
bool default_record(uint8_t ordinal, uint8_t* record, uint8_t oversampling) {
  const metapatch_module_t& m = metapatch_section_fx_module[ordinal];
  bool found = false;
  for (size_t i = 0; i < m.param_count; ++i) {
    record[m.params[i].index] = m.params[i].default_value;
    if (std::string(m.params[i].key) == "oversampling") {
      record[m.params[i].index] = oversampling;
      found = true;
    }
  }
  record[0] = ordinal;
  return found;
}

void BM_Effect(benchmark::State& state) {
  dsp_denormal_guard denormals;
  const uint8_t ordinal = static_cast<uint8_t>(state.range(0));
  const uint8_t oversampling = static_cast<uint8_t>(state.range(1));
  std::vector<uint8_t> data(synth_dsp_fx_buffer_size);
  alignas(16) uint8_t instance[synth_dsp_fx_instance_size];
  uint8_t record[20] = {};
  if (!default_record(ordinal, record, oversampling) && oversampling) {
    state.SkipWithError("no oversampling byte");
    return;
  }
  synth_dsp_fx* fx = synth_dsp_make_fx(ordinal, instance, data.data());
  float main_bus[block], aux_bus[block];
  // Every array a voice lends its effects (some effects read the trigger lanes or the expression
  // levels), with the played pitch at note 57.
  module_rig::inputs inputs;
  for (size_t i = 1; i < synth_dsp_note_source_count; ++i)
    inputs.note_sources[i] = 57.0f;
  synth_dsp_fx_process_param_t param = module_rig::fx_param(inputs, record, main_bus, aux_bus);
  dsp_random_seed(4);
  float input[2][block];
  for (auto& channel : input)
    for (float& x : channel)
      x = static_cast<float>(dsp_random()) * 0x1p-32f - 0.5f;
  for (auto _ : state) {
    std::memcpy(main_bus, input[0], sizeof(main_bus));
    std::memcpy(aux_bus, input[1], sizeof(aux_bus));
    fx->process(param);
    ++param.clock;
    benchmark::DoNotOptimize(main_bus);
    benchmark::DoNotOptimize(aux_bus);
  }
  state.SetLabel(std::string(metapatch_section_fx_module[ordinal].key) + (oversampling ? " 4x" : ""));
  fx->~synth_dsp_fx();
}

void effect_args(benchmark::internal::Benchmark* b) {
  for (int ordinal = 1; ordinal <= 35; ++ordinal) {
    alignas(16) uint8_t instance[synth_dsp_fx_instance_size];
    std::vector<uint8_t> data(synth_dsp_fx_buffer_size);
    synth_dsp_fx* fx = synth_dsp_make_fx(static_cast<uint32_t>(ordinal), instance, data.data());
    if (!fx)
      continue;
    fx->~synth_dsp_fx();
    uint8_t record[20] = {};
    b->Args({ordinal, 0});
    if (default_record(static_cast<uint8_t>(ordinal), record, 2))
      b->Args({ordinal, 2});
  }
}

BENCHMARK(BM_Effect)->Apply(effect_args)->Unit(benchmark::kMicrosecond);

// A sawtooth voice through a 4x cross-folder (the other bus carrying a square), the pitch
// shifter, the ladder filter, a compressor with 10 ms lookahead and the ping-pong delay.
void BM_VoiceBlockFiveHeavyEffects(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  constexpr size_t osc0 = 128, fx0 = 188;
  auto voice = std::make_unique<synth_dsp>();
  auto arena = std::make_unique<uint8_t[]>(synth_dsp::arena_size);
  voice->setup(arena.get());
  patch_t patch = patch_default();
  uint8_t* d = patch.data;
  d[osc0] = metapatch_osc::sawtooth;
  d[osc0 + 20] = metapatch_osc::square;
  uint8_t* mix_aux = d + 16 * metapatch_general::mix_aux;
  mix_aux[metapatch_general_mix_aux_param::osc2] = 127;
  mix_aux[metapatch_general_mix_aux_param::level] = 127;
  const uint8_t effects[5] = {metapatch_fx::crossfolder, metapatch_fx::pitch_shifter, metapatch_fx::filter_ladder,
                              metapatch_fx::compressor, metapatch_fx::pingpong_delay};
  for (size_t i = 0; i < 5; ++i)
    default_record(effects[i], d + fx0 + 20 * i, 2);
  d[fx0 + 60 + metapatch_fx_compressor_param::lookahead] = 2;
  uint8_t notes[3][32]{}, velocities[3][32]{};
  synth_input_t input{};
  input.held = {notes[0], velocities[0], 1};
  input.phrase = {notes[1], velocities[1], 1};
  input.chord = {notes[2], velocities[2], 1};
  notes[0][0] = notes[1][0] = notes[2][0] = 57;
  velocities[0][0] = velocities[1][0] = velocities[2][0] = 100;
  input.last_note = 57;
  input.velocity = 100.0f / 127.0f;
  input.note_on = true;
  float in_left[block]{}, in_right[block]{}, out_left[block]{}, out_right[block]{};
  uint32_t time = 0;
  voice->reset(d);
  auto run = [&] {
    voice->process(input, in_left, in_right, out_left, out_right, d, 1.0f, false, 0, time++, tuning_table_equal,
                   nullptr, synth_dsp_monitor_none);
    input.note_on = false;
  };
  for (int i = 0; i < 50; ++i)
    run();
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out_left[0]);
  }
}
BENCHMARK(BM_VoiceBlockFiveHeavyEffects)->Unit(benchmark::kMicrosecond);

} // namespace
