// Cost of the ringing modules per 48-sample block: the resonator banks at their dearest settings,
// the granular processor at full density, the snare drum and the exciters.

#include "engine/dsp/dsp_granular.h"
#include "engine/dsp/dsp_modal_bank.h"
#include "engine/dsp/dsp_snare_drum.h"
#include "engine/dsp/dsp_string_bank.h"
#include "engine/osc/exciter/dsp_exciter.h"

#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times resonators, a granular processor, a snare drum and a strike exciter, each kept busy so
// that its cost does not fade with a dying sound. All but the exciter read a looped second of
// prepared bus signal, one block per iteration. The random generator is seeded before that signal
// is made, since the signal draws its noise from it. Objects that need outside memory are given it
// before their first block.
constexpr size_t block = 48;

// A 220 Hz tone with a little noise, as a bus signal.
std::vector<float> bus_signal(size_t n) {
  std::vector<float> x(n);
  // 0.0287979 is 2 pi * 220 / 48000, the phase step per sample. The callers ask for 48000 samples,
  // which hold 220 whole cycles, so the tone joins up when the loop returns to the start.
  for (size_t i = 0; i < n; ++i)
    x[i] = 0.3f * std::sin(0.0287979f * static_cast<float>(i)) +
           0.05f * (static_cast<float>(dsp_random()) * 0x1p-31f - 1.0f);
  return x;
}

// Modal bank, resolution 0 (24 modes), all three voices ringing; a new note every 250 blocks.
void BM_ModalHighestThreeVoices(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  auto bank = std::make_unique<dsp_resonator_modals>();
  bank->set_voice_count(3);
  const std::vector<float> in = bus_signal(block * 1000);
  float silence[block] = {}, s1[block], s2[block], out[block];
  uint64_t n = 0;
  for (auto _ : state) {
    // Blocks 0 to 249 give counter 0 and block 250 gives 1. The frequency follows it through
    // 0.005, 0.006 and 0.007, so consecutive notes differ in pitch.
    const uint64_t counter = n / 250;
    const float f = 0.005f + 0.001f * static_cast<float>(counter % 3);
    bank->process(&in[(n % 1000) * block], silence, s1, s2, out, block, f,
                  0.5f, 0.7f, 0.6f, 0.3f, 0.0f, 0, counter);
    benchmark::DoNotOptimize(out);
    ++n;
  }
}
BENCHMARK(BM_ModalHighestThreeVoices);

void BM_StringThreeVoices(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  // Allocating floats gives the memory float alignment, although bind() takes a byte pointer. The
  // division rounds down, so buffer_bytes has to be a multiple of sizeof(float) for the whole size
  // to be covered.
  std::vector<float> memory(dsp_resonator_strings::buffer_bytes / sizeof(float));
  auto bank = std::make_unique<dsp_resonator_strings>();
  bank->bind(reinterpret_cast<uint8_t*>(memory.data()));
  bank->set_voice_count(3);
  const std::vector<float> in = bus_signal(block * 1000);
  float silence[block] = {}, s1[block], s2[block], out[block];
  uint64_t n = 0;
  for (auto _ : state) {
    const uint64_t counter = n / 250;
    const float f = 0.005f + 0.001f * static_cast<float>(counter % 3);
    bank->process(&in[(n % 1000) * block], silence, s1, s2, out, block, f,
                  0.9f, 0.7f, 0.8f, 0.3f, 0.0f, counter);
    benchmark::DoNotOptimize(out);
    ++n;
  }
}
BENCHMARK(BM_StringThreeVoices);

void BM_GranularDensityOne(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  namespace g = dsp_granular_processor_private;
  std::vector<float> memory(g::GranularProcessor::buffer_bytes / sizeof(float));
  auto processor = std::make_unique<g::GranularProcessor>();
  processor->Init(reinterpret_cast<uint8_t*>(memory.data()));
  const g::Parameters p{0.5f, 0.5f, 7.0f, 1.0f, 0.5f, 0.3f, 0.5f, 0, 0};
  const std::vector<float> in = bus_signal(block * 1000);
  float out[block];
  uint64_t n = 0;
  for (auto _ : state) {
    // The start index runs from 0 to 999 * 48 = 47952, so the last block ends exactly at the end
    // of the signal.
    processor->Process(&in[(n++ % 1000) * block], out, p);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_GranularDensityOne);

void BM_SnareDrum(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  std::vector<float> memory(dsp_snare_drum::buffer_bytes / sizeof(float));
  auto drum = std::make_unique<dsp_snare_drum>();
  drum->setup(reinterpret_cast<uint8_t*>(memory.data()));
  const std::vector<float> in = bus_signal(block * 1000);
  float out[block];
  uint64_t n = 0;
  for (auto _ : state) {
    drum->process(&in[(n++ % 1000) * block], out, block, 0.5f, 0.8f, 0.9f, 0.0f);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SnareDrum);

void BM_StrikeParticles(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  dsp_exciter_elements_strike strike;
  float out[block];
  uint64_t n = 0;
  for (auto _ : state) {
    // The fourth argument is true on blocks 0, 500, 1000 and so on, which restarts the strike
    // regularly during the run.
    strike.process(out, block, true, n++ % 500 == 0, 1.0f, 0.5f, 0.9f);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_StrikeParticles);

} // namespace
