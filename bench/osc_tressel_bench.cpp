// Time of one 48-sample block of each Tressel model at its catalogue defaults (bytes 4.. at 64)
// on a held note, the parameters settled.

#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Times process calls on one oscillator that the factory builds, by ordinal, in the struct's own
// aligned storage. The constructor seeds the random generator, fills the parameter record and
// points param at sibling members, so an object has to stay at its address. Each benchmark run
// makes a fresh object, calls block() until the held note has settled, and then times further
// block() calls on that same state.
struct bench_osc {
  alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_osc_instance_size];
  std::unique_ptr<uint8_t[]> data = std::make_unique<uint8_t[]>(synth_dsp_osc_buffer_size);
  uint8_t record[20];
  float note_sources[synth_dsp_note_source_count] = {64, 57, 64, 64, 64, 64, 64, 64, 64, 64};
  float value_sources[synth_dsp_value_source_count]{};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count]{};
  synth_dsp_slot_table_t slots{};
  float out[synth_dsp_block_size]{};
  float zeros[synth_dsp_block_size]{};
  synth_dsp_osc_process_param_t param{};
  synth_dsp_osc* osc;

  explicit bench_osc(uint8_t ordinal) {
    dsp_random_seed(1);
    std::memset(record, 64, sizeof(record));
    record[0] = ordinal;
    record[1] = 1; // played pitch
    param.out = out;
    param.in_left = param.in_right = param.zeros = zeros;
    param.record = record;
    param.module_index = 8;
    param.value_sources = value_sources;
    param.trigger_lanes = trigger_lanes;
    param.note_sources = note_sources;
    param.slots = &slots;
    param.gate = true;
    osc = synth_dsp_make_osc(ordinal, instance, data.get());
  }
  // The oscillator is built in instance, so it gets an explicit destructor call and no delete.
  // This body runs before the members are destroyed, while data is still allocated.
  ~bench_osc() { osc->~synth_dsp_osc(); }

  void block() {
    param.level = 1.0f;
    osc->process(param);
  }
};

void BM_TresselBlock(benchmark::State& state) {
  const dsp_denormal_guard guard;
  bench_osc b(static_cast<uint8_t>(state.range(0)));
  // 400 blocks of 48 samples are 19200 samples, or 0.4 s at 48 kHz, and all of them pass before
  // timing starts.
  for (int i = 0; i < 400; ++i)
    b.block();
  for (auto _ : state) {
    b.block();
    benchmark::DoNotOptimize(b.out);
  }
}

namespace o = metapatch_osc;

BENCHMARK(BM_TresselBlock)
    ->ArgName("ordinal")
    ->Arg(o::tressel_sub)
    ->Arg(o::tressel_csaw)
    ->Arg(o::tressel_morph)
    ->Arg(o::tressel_sawsqr)
    ->Arg(o::tressel_fold)
    ->Arg(o::tressel_sync)
    ->Arg(o::tressel_x3)
    ->Arg(o::tressel_sawswarm)
    ->Arg(o::tressel_sawcomb)
    ->Arg(o::tressel_buzz)
    ->Arg(o::tressel_vosm)
    ->Arg(o::tressel_vowl)
    ->Arg(o::tressel_vfof)
    ->Arg(o::tressel_harm)
    ->Arg(o::tressel_fm)
    ->Arg(o::tressel_zpdf)
    ->Unit(benchmark::kMicrosecond);

} // namespace
