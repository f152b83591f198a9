// Time of the sixteen modulator slots of one voice-block (one iteration), filled with the
// costliest kinds (the audio followers, all sixteen on audio), and with a typical mix.

#include "engine/mod/synth_dsp_mod_factory.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Holds its own copy of what a voice lends its modulators, so the slots run without a voice. The
// constructor builds one modulator inside each slot's bytes, block() runs them all, and the
// destructor ends them before the members that hold their memory are freed. The vector must keep
// its size, as growing it would move the bytes under live objects.
struct bench_modulators {
  struct slot_t {
    alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_mod_instance_size];
    uint8_t record[patch_mod_slot_size];
    synth_dsp_mod* mod;
  };
  std::vector<slot_t> slot = std::vector<slot_t>(patch_mod_slot_count);
  std::unique_ptr<uint8_t[]> data = std::make_unique<uint8_t[]>(patch_mod_slot_count * synth_dsp_mod_buffer_size);
  float value_sources[synth_dsp_value_source_count]{};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count]{};
  uint8_t gate_lanes[synth_dsp_gate_lane_count]{};
  float note_sources[synth_dsp_note_source_count]{};
  synth_dsp_slot_table_t slots{};
  float audio[5][synth_dsp_block_size]{};
  uint32_t clock = 0;

  explicit bench_modulators(const std::vector<uint8_t>& kinds) {
    dsp_random_seed(1);
    // Every block replays these samples. In 48 samples the 2000 Hz sine makes two whole cycles and
    // repeats without a seam; the 440 Hz one stops after 0.44 of a cycle and jumps back. Row 0
    // stays silent.
    for (size_t k = 0; k < synth_dsp_block_size; ++k) {
      const float t = static_cast<float>(k) / 48000.0f;
      audio[1][k] = audio[2][k] = 0.3f * std::sin(6.2831853f * 440.0f * t);
      audio[3][k] = audio[4][k] = 0.5f * std::sin(6.2831853f * 2000.0f * t);
    }
    value_sources[synth_dsp_vs_constant] = 1.0f;
    gate_lanes[synth_dsp_gate_controller] = 1;
    for (size_t i = 0; i < patch_mod_slot_count; ++i) {
      slot_t& s = slot[i];
      std::memset(s.record, 0, sizeof(s.record));
      // The list repeats over the slots and must not be empty, as its size is the divisor. Three
      // kinds over sixteen slots give the first six slots and the others five.
      s.record[0] = kinds[i % kinds.size()];
      s.record[1] = static_cast<uint8_t>(1 + i % 4); // audio source, or a rate, gate or input
      // Keeps settings within 0 to 127 and varies them between slots: byte 4 of slot 15 gives 68 +
      // 75 = 143, masked to 15.
      for (size_t b = 2; b < patch_mod_slot_size; ++b)
        s.record[b] = static_cast<uint8_t>(17 * b + 5 * i) & 0x7F;
      s.mod = synth_dsp_make_mod(s.record[0], s.instance, data.get() + i * synth_dsp_mod_buffer_size);
    }
  }
  ~bench_modulators() {
    for (slot_t& s : slot)
      if (s.mod)
        s.mod->~synth_dsp_mod();
  }

  void block() {
    std::memset(trigger_lanes, 0, sizeof(trigger_lanes));
    // One of fourteen neighbouring lanes fires per block, so each comes round every 14 blocks.
    trigger_lanes[synth_dsp_trigger_div4_1 + (clock % 14)] = 1;
    const synth_dsp_mod_voice_t voice = {.audio = {audio[0], audio[1], audio[2], audio[3], audio[4]},
                                         .value_sources = value_sources,
                                         .trigger_lanes = trigger_lanes,
                                         .gate_lanes = gate_lanes,
                                         .note_sources = note_sources,
                                         .slots = &slots,
                                         .clock = clock};
    for (size_t i = 0; i < patch_mod_slot_count; ++i) {
      synth_dsp_mod_process_param_t p = synth_dsp_mod_param(voice, slot[i].record, i);
      slot[i].mod->process(p);
      // A later slot that reads this source gets this block's value, an earlier one the previous
      // block's, so slot order affects the signals measured.
      value_sources[synth_dsp_vs_mod1 + i] = p.out;
    }
    ++clock;
  }
};

void run(benchmark::State& state, const std::vector<uint8_t>& kinds) {
  const dsp_denormal_guard guard;
  bench_modulators m(kinds);
  for (int i = 0; i < 100; ++i)
    m.block();
  for (auto _ : state) {
    m.block();
    benchmark::DoNotOptimize(m.value_sources);
  }
}

namespace m = metapatch_mod;

void BM_ModulatorsDrumTriggers(benchmark::State& state) { run(state, {m::drum_trigger}); }
void BM_ModulatorsTimbreFollowers(benchmark::State& state) { run(state, {m::timbre_follower}); }
void BM_ModulatorsEnvelopeFollowers(benchmark::State& state) { run(state, {m::envelope_follower}); }
void BM_ModulatorsAudioFollowers(benchmark::State& state) {
  run(state, {m::drum_trigger, m::timbre_follower, m::envelope_follower});
}
void BM_ModulatorsTypical(benchmark::State& state) {
  run(state, {m::env, m::lfo, m::lfo_simple, m::env_simple, m::stepsequencer, m::xform, m::smooth, m::lfo_sync,
              m::slow_env, m::chaotic_map, m::compare, m::calculate, m::cellular_automaton, m::bouncing_balls,
              m::morph, m::delay});
}

// With no unit given, times are in nanoseconds, for all sixteen slots together.
BENCHMARK(BM_ModulatorsDrumTriggers);
BENCHMARK(BM_ModulatorsTimbreFollowers);
BENCHMARK(BM_ModulatorsEnvelopeFollowers);
BENCHMARK(BM_ModulatorsAudioFollowers);
BENCHMARK(BM_ModulatorsTypical);

} // namespace
