// Cost of the processor's block around the engine: processBlock at a host rate of 44.1 kHz
// (rate conversion in and out, MIDI hand-over, state views, snapshot) against the bare engine at
// its own 48 kHz, both with 16 voices holding notes of the default patch. Both report the CPU time
// per millisecond of audio ("cpu_per_audio_ms"); the adapter's overhead is the difference over the
// engine's figure.

#include "engine/poly/synth_poly.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/patch_default.h"
#include "processor/VelorProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr size_t engineBlock = synth_dsp_block_size;
constexpr uint8_t masterVolume = 160;

// CPU seconds per millisecond of audio (shown with an SI prefix: 24u is 24 microseconds).
void reportPerAudioMs(benchmark::State& state, double audioMsPerIteration) {
  state.counters["cpu_per_audio_ms"] = benchmark::Counter(audioMsPerIteration * static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BareEngine48kHzSixteenVoices(benchmark::State& state) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  synth_mapping_t mapping = synth_mapping_default();
  auto poly = std::make_unique<synth_poly>(mapping);
  poly->set_polyphonic(true);
  poly->set_polyphony(16);
  poly->set_master(masterVolume * (1.0f / 255.0f));
  const patch_t patch = patch_default();
  float inLeft[engineBlock]{}, inRight[engineBlock]{}, outLeft[engineBlock], outRight[engineBlock];
  uint32_t now = 0;
  auto run = [&] {
    poly->process(patch.data, now, static_cast<double>(now), nullptr, 0, inLeft, inRight, outLeft, outRight);
    ++now;
  };
  run();
  for (uint8_t i = 0; i < 16; ++i) {
    const uint8_t noteOn[] = {0x90, static_cast<uint8_t>(48 + 2 * i), 100};
    poly->process_midi(noteOn, sizeof(noteOn), now);
  }
  for (int b = 0; b < 600; ++b)
    run();
  for (auto _ : state) {
    run();
    benchmark::DoNotOptimize(outLeft[0]);
  }
  reportPerAudioMs(state, 1.0);
}
BENCHMARK(BM_BareEngine48kHzSixteenVoices)->Unit(benchmark::kMicrosecond);

// Arguments: the host rate, and whether the host's input is silent (1, the usual case for an
// instrument) or carries sound that has to be converted as well (0).
void BM_ProcessBlockSixteenVoices(benchmark::State& state) {
  const juce::ScopedJuceInitialiser_GUI framework;
  dsp_random_seed(1);
  const double rate = static_cast<double>(state.range(0));
  const bool silentInput = state.range(1) != 0;
  constexpr int block = 512;
  auto processor = std::make_unique<VelorProcessor>();
  processor->resetCurrentPatch(patch_default());
  processor->setPolyphonic(true);
  processor->prepareToPlay(rate, block);
  juce::AudioBuffer<float> buffer(2, block);
  juce::MidiBuffer midi;
  for (int i = 0; i < 16; ++i)
    midi.addEvent(juce::MidiMessage::noteOn(1, 48 + 2 * i, static_cast<juce::uint8>(100)), 0);
  auto fillInput = [&] {
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < block; ++i)
        buffer.setSample(c, i, silentInput ? 0.0f : 0.01f * static_cast<float>((i * 7919) % 255 - 127) / 127.0f);
  };
  for (int b = 0; b < 100; ++b) {
    fillInput();
    processor->processBlock(buffer, midi);
  }
  for (auto _ : state) {
    fillInput();
    processor->processBlock(buffer, midi);
    benchmark::DoNotOptimize(buffer.getReadPointer(0)[0]);
  }
  reportPerAudioMs(state, 1000.0 * block / rate);
}
BENCHMARK(BM_ProcessBlockSixteenVoices)
    ->Args({44100, 1})
    ->Args({44100, 0})
    ->Args({48000, 1})
    ->ArgNames({"rate", "silent_input"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
