// Every designed factory patch held on the engine as a new instance runs it: one note, and sixteen
// notes with the patch made polyphonic so that all voices play. Reports microseconds per engine
// block (1 ms of audio) and the real-time factor; the heaviest patches lead the cost of the bank.

#include "patch/dsp_denormals.h"
#include "patch/factory_bank.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_bank.h"
#include "tools/factory_bank/bank_make.h"
#include "tools/factory_bank/build_patch.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace factory_bank;

constexpr size_t warm_up_blocks = 100; // past the new voices' muted blocks and the attacks
constexpr uint8_t sixteen_voices = 16;

void render_patch(benchmark::State& state, const patch_t& designed, uint8_t root, uint8_t voices) {
  const dsp_denormal_guard denormals;
  patch_t patch = designed;
  if (voices > 1)
    set_param(patch, {patch_section_general, metapatch_general::general, metapatch_general_general_param::polyphony_mode},
              1);
  std::vector<uint8_t> notes;
  for (uint8_t v = 0; v < voices; ++v)
    notes.push_back(static_cast<uint8_t>(root + 3 * v));
  audition_engine engine;
  engine.start(patch, notes, audition_velocity);
  stereo_t out;
  engine.run(patch, warm_up_blocks, out);
  for (auto _ : state) {
    out.left.clear();
    out.right.clear();
    engine.run(patch, 1, out);
    benchmark::DoNotOptimize(out.left.data());
  }
  state.counters["rt_factor"] = benchmark::Counter(1.0e-3 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One benchmark per designed patch and voice count, named after the slot and the patch.
const bool registered = [] {
  static std::vector<patch_t> bank(patch_bank_capacity);
  patch_bank_read(bank.data(), factory_bank_data, factory_bank_data_size);
  static const bank_plan_t plan = plan_bank();
  for (size_t slot = 0; slot < plan.slots.size(); ++slot) {
    if (!plan.slots[slot].recipe)
      continue;
    const category_t& category = categories()[static_cast<size_t>(plan.slots[slot].category)];
    const uint8_t root = audition_notes(category, plan.slots[slot].recipe).front();
    for (const uint8_t voices : {uint8_t{1}, sixteen_voices}) {
      const std::string name = "BM_FactoryPatch/" + std::to_string(slot + 1) + " " + bank[slot].name + "/voices:" +
                               std::to_string(voices);
      benchmark::RegisterBenchmark(name.c_str(), [slot, root, voices](benchmark::State& state) {
        render_patch(state, bank[slot], root, voices);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

} // namespace
