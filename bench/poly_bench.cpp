// The engine front end at full polyphony: 16 voices holding notes with the default patch.
// Reports microseconds per engine block (1 ms of audio), per voice-block, and the real-time
// factor (share of one core).

#include "engine/poly/synth_poly.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/patch_default.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr size_t block = synth_dsp_block_size;

void BM_PolySixteenHeldVoices(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  const patch_t patch = patch_default();
  float in_left[block]{}, in_right[block]{}, out_left[block], out_right[block];
  uint32_t now = 0;
  auto run = [&] {
    poly->process(patch.data, now, static_cast<double>(now), nullptr, 0, in_left, in_right, out_left, out_right);
    ++now;
  };
  run();
  for (uint8_t i = 0; i < 16; ++i) {
    const uint8_t note_on[] = {0x90, static_cast<uint8_t>(48 + 2 * i), 100};
    poly->process_midi(note_on, sizeof(note_on), now);
  }
  for (int b = 0; b < 300; ++b)
    run();

  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(out_left[0]);
  }
  // Seconds per block over the one millisecond a block lasts.
  state.counters["rt_factor"] = benchmark::Counter(1.0e-3 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["us_per_voice_block"] =
      benchmark::Counter(16.0e-6 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PolySixteenHeldVoices)->Unit(benchmark::kMicrosecond);

// MIDI input alone: a dense stream of notes, controllers, bend and pressure with running status.
void BM_PolyMidiInput(benchmark::State& state) {
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  std::vector<uint8_t> stream;
  for (uint8_t i = 0; i < 64; ++i) {
    const uint8_t note = static_cast<uint8_t>(36 + (i * 7) % 48);
    stream.insert(stream.end(), {0x90, note, 100, 0xB0, 1, i, 74, static_cast<uint8_t>(127 - i), 0xE0, 0, i,
                                 0xD0, i, 0x80, note, 0});
  }
  uint32_t now = 0;
  for (auto _ : state) {
    poly->process_midi(stream.data(), stream.size(), ++now);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 64 * 7)); // messages
}
BENCHMARK(BM_PolyMidiInput)->Unit(benchmark::kMicrosecond);

} // namespace
