// Time of one 48-sample block of each physical and composite oscillator model at its catalogue
// defaults on a held note (A3), the parameters settled. A voice runs at most three oscillators;
// sixteen voices of one waveguide model take 16 blocks' time per millisecond.

#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

namespace o = metapatch_osc;

// Catalogue defaults of bytes 4.. per model (the rest 0).
struct defaults_t {
  uint8_t ordinal;
  // Copied to record bytes 4 to 19, so the size must stay at 16 to fit the 20-byte record. Shorter
  // lists end in zeros: the 64 of meow lands in record byte 6.
  uint8_t bytes[16];
};
// A model missing from this table still runs, but with bytes 4 onwards at zero, so a model added
// to the benchmark's arguments needs a row here too.
constexpr defaults_t defaults[] = {
    {o::tonewheel_organ, {95, 32, 95, 64, 0, 0, 0, 127, 0, 0, 64, 0, 0, 0}},
    {o::meow, {0, 0, 64}},
    {o::melodica, {64, 64, 1, 1}},
    {o::corroboree, {0, 0}},
    {o::bagpipe, {76, 102, 0, 2}},
    {o::electrofuse, {0, 0, 0, 0}},
    {o::brass, {0, 0, 0, 0}},
    {o::bass_brass, {0, 0, 0, 0}},
    {o::flute, {0}},
    {o::pocketsax, {0, 0, 0, 0}},
    {o::cylysax, {0, 0, 0, 0}},
    {o::windora, {64, 0, 0, 64, 0}},
};

// One oscillator with all the memory it works on. The parameter block points into this same
// object, so the rig has to stay where it was built.
struct bench_osc {
  alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_osc_instance_size];
  std::unique_ptr<uint8_t[]> data = std::make_unique<uint8_t[]>(synth_dsp_osc_buffer_size);
  uint8_t record[20] = {};
  // Only entry 1 differs: 57 is the held A3.
  float note_sources[synth_dsp_note_source_count] = {64, 57, 64, 64, 64, 64, 64, 64, 64, 64};
  float value_sources[synth_dsp_value_source_count]{};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count]{};
  synth_dsp_slot_table_t slots{};
  float out[synth_dsp_block_size]{};
  float scratch[4][synth_dsp_block_size]{};
  float zeros[synth_dsp_block_size]{};
  synth_dsp_osc_process_param_t param{};
  synth_dsp_osc* osc;

  explicit bench_osc(uint8_t ordinal) {
    dsp_random_seed(1);
    record[0] = ordinal;
    record[1] = 1; // played pitch
    record[2] = 64;
    record[3] = 64;
    for (const defaults_t& d : defaults)
      if (d.ordinal == ordinal)
        std::memcpy(record + 4, d.bytes, sizeof(d.bytes));
    param.out = out;
    for (size_t i = 0; i < 4; ++i)
      param.scratch[i] = scratch[i];
    // The three inputs share one array, which has to stay at zero for the model to hear silence.
    param.in_left = param.in_right = param.zeros = zeros;
    param.record = record;
    param.module_index = 8;
    param.value_sources = value_sources;
    param.trigger_lanes = trigger_lanes;
    param.note_sources = note_sources;
    param.slots = &slots;
    // Set once and never cleared, so the note is held through the warm-up and the timing.
    param.gate = true;
    osc = synth_dsp_make_osc(ordinal, instance, data.get());
  }
  // The object sits in the instance bytes, so its destructor is called by hand, while the buffer
  // it was given still exists.
  ~bench_osc() { osc->~synth_dsp_osc(); }

  void block() {
    param.level = 1.0f;
    osc->process(param);
  }
};

void BM_PhysicalBlock(benchmark::State& state) {
  const dsp_denormal_guard guard;
  bench_osc b(static_cast<uint8_t>(state.range(0)));
  // About 0.4 s of sound at 48 kHz, left out of the timing.
  for (int i = 0; i < 400; ++i)
    b.block();
  for (auto _ : state) {
    b.block();
    benchmark::DoNotOptimize(b.out);
  }
}

// A block lasts 1000 microseconds of audio, so a reading of 5 would mean 0.5% of real time for one
// oscillator, or 8% for sixteen.
BENCHMARK(BM_PhysicalBlock)
    ->ArgName("ordinal")
    ->Arg(o::tonewheel_organ)
    ->Arg(o::meow)
    ->Arg(o::melodica)
    ->Arg(o::corroboree)
    ->Arg(o::bagpipe)
    ->Arg(o::electrofuse)
    ->Arg(o::brass)
    ->Arg(o::bass_brass)
    ->Arg(o::flute)
    ->Arg(o::pocketsax)
    ->Arg(o::cylysax)
    ->Arg(o::windora)
    ->Unit(benchmark::kMicrosecond);

} // namespace
