// Cost of the engine's DSP primitives and of the modules built on them, per 48-sample block.

#include "engine/dsp/dsp_envelope.h"
#include "engine/dsp/dsp_reverb.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/fx/reverb/synth_dsp_fx_reverb.h"
#include "engine/dsp/dsp_plaits_slope.h"
#include "engine/dsp/dsp_va.h"
#include "engine/osc/basic/synth_dsp_osc_sawtooth.h"
#include "engine/osc/basic/synth_dsp_osc_sine.h"
#include "engine/osc/basic/synth_dsp_osc_square.h"
#include "engine/osc/basic/synth_dsp_osc_triangle.h"
#include "engine/osc/basic/synth_dsp_osc_va.h"

#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Times single DSP building blocks, and the oscillator and reverb modules, in isolation. Objects
// and buffers are set up before the timed loop, so the loop holds little beyond the processing
// calls, and the objects keep their state from one iteration to the next. The oscillators are
// created directly as the template's type and take their input from osc_args. Both reverbs are
// handed their working memory before the first block.
constexpr size_t block = 48;

void BM_Envelope(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_envelope env;
  env.segments[0] = {0.0f, 0.2f, 0.2f};
  env.segments[1] = {1.0f, 0.3f, 0.5f};
  env.segments[2] = {0.6f, 0.4f, 0.8f};
  env.count = 3;
  env.sustain_index = 2;
  uint32_t n = 0;
  for (auto _ : state) {
    // The first argument is true for 700 calls and false for the next 324, then the pattern
    // repeats every 1024. One iteration is a single call, without a loop over the block.
    benchmark::DoNotOptimize(env.process((n++ & 1023) < 700, false, nullptr));
  }
}
BENCHMARK(BM_Envelope);

void BM_SlopeTriangle(benchmark::State& state) {
  dsp_denormal_guard denormals;
  float phase = 0.0f, next = 0.0f, out[block];
  bool rising = true;
  for (auto _ : state) {
    for (float& v : out)
      v = dsp_plaits_slope_process<false>(phase, next, rising, 0.0123f, 0.5f, 2.0f, 2.0f);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SlopeTriangle);

template <bool through_zero>
void BM_Va(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_va va;
  float out[block];
  float w = 0.0f;
  for (auto _ : state) {
    // w climbs by 0.001 per block and restarts at 0, so the run sweeps through the shapes. At w =
    // 0.3, x is 1.2, which passes shape 1 with fraction 0.2. The restart keeps x below 4 and the
    // shape within 0 to 3.
    w = w < 0.999f ? w + 0.001f : 0.0f;
    const float x = 4.0f * w;
    const int32_t shape = static_cast<int32_t>(x);
    for (float& v : out)
      v = va.process<through_zero>(through_zero ? -0.0123f : 0.0123f, {shape, x - static_cast<float>(shape)});
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Va<false>);
BENCHMARK(BM_Va<true>);

void BM_Reverb(benchmark::State& state) {
  dsp_denormal_guard denormals;
  std::vector<float> ring(dsp_reverb_elements::buffer_floats);
  dsp_reverb_elements reverb;
  reverb.reset(ring.data());
  dsp_random_seed(3);
  float in[block];
  // Scales a 32-bit draw to the range -1 to 1; a draw of 2^31 gives 0. The same noise block is fed
  // in on every iteration.
  for (float& x : in)
    x = static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f;
  float out[block];
  for (auto _ : state) {
    reverb.process(in, out, block, 0.7f, 0.6f, 0.3f);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Reverb);

// param points into this same object, so a copy would still refer to the original's buffers. Byte
// 0 of the record stays 0 for all five oscillators, because the template argument picks the class.
struct osc_args {
  uint8_t record[patch_osc_slot_size] = {0, 1, 64, 64, 80};
  float notes[10] = {64, 57, 64, 64, 64, 64, 64, 64, 64, 64};
  synth_dsp_slot_table_t slots = {};
  float out[block] = {};
  synth_dsp_osc_process_param_t param = {};
  osc_args() {
    param.out = out;
    param.record = record;
    param.note_sources = notes;
    param.slots = &slots;
    param.level = 1.0f;
    param.gate = true;
  }
};

template <class T>
void BM_Osc(benchmark::State& state) {
  dsp_denormal_guard denormals;
  osc_args args;
  T osc;
  for (auto _ : state) {
    osc.process(args.param);
    benchmark::DoNotOptimize(args.out);
  }
}
BENCHMARK(BM_Osc<synth_dsp_osc_sine>);
BENCHMARK(BM_Osc<synth_dsp_osc_triangle>);
BENCHMARK(BM_Osc<synth_dsp_osc_square>);
BENCHMARK(BM_Osc<synth_dsp_osc_sawtooth>);
BENCHMARK(BM_Osc<synth_dsp_osc_va>);

void BM_ReverbEffect(benchmark::State& state) {
  dsp_denormal_guard denormals;
  std::vector<uint8_t> data(synth_dsp_fx_buffer_size);
  synth_dsp_fx_reverb fx;
  fx.setup(data.data());
  uint8_t record[patch_fx_slot_size] = {metapatch_fx::reverb, 0, 127, 64, 38, 64, 64};
  float main_bus[block], aux_bus[block] = {}, scratch[4][block];
  synth_dsp_slot_table_t slots = {};
  synth_dsp_fx_process_param_t param = {};
  param.main_bus = main_bus;
  param.aux_bus = aux_bus;
  for (int i = 0; i < 4; ++i)
    param.scratch[i] = scratch[i];
  param.record = record;
  param.slots = &slots;
  dsp_random_seed(4);
  float input[block];
  for (float& x : input)
    x = static_cast<float>(dsp_random()) * 0x1p-32f - 0.5f;
  for (auto _ : state) {
    // The effect works on main_bus in place, so the input is restored before each call; otherwise
    // the reverb would process its own last output. The copy is part of the measured time.
    std::copy(input, input + block, main_bus);
    fx.process(param);
    benchmark::DoNotOptimize(main_bus);
  }
}
BENCHMARK(BM_ReverbEffect);

} // namespace
