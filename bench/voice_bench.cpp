// Time of one voice-block (48 samples) for typical and heavy patches.

#include "engine/voice/synth_dsp.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

namespace mp = metapatch_mappings_mapping_param;

// Measures a complete voice, from patch bytes to stereo output, under patches of different weight.
// Each benchmark creates a bench_voice, edits its patch through slot(), which returns a pointer to
// a slot's first byte, and hands it to run(). That seeds the random generator, lets start() load
// the patch and settle the voice, and only then times block(). Edits to the patch or the snapshot
// flag therefore belong before run().
uint8_t* slot(uint8_t* d, uint8_t section, size_t i) {
  return d + synth_dsp_slot_offset(section, i);
}

struct bench_voice {
  std::unique_ptr<synth_dsp> voice = std::make_unique<synth_dsp>();
  std::unique_ptr<uint8_t[]> arena = std::make_unique<uint8_t[]>(synth_dsp::arena_size);
  patch_t patch = patch_default();
  uint8_t notes[3][32]{};
  uint8_t velocities[3][32]{};
  synth_input_t input{};
  float in_left[48]{};
  float in_right[48]{};
  float out_left[48]{};
  float out_right[48]{};
  synth_dsp_audio_snapshotter snapshotter{};
  float meters[27]{};
  float outputs[32]{};
  uint32_t time = 0;
  bool snapshot = true; // the snapshot voice: meters and mapping outputs attached

  // The three note lists point into this object's own arrays, each with one entry, so the object
  // must not be moved once built.
  bench_voice() {
    voice->setup(arena.get());
    input.held = {notes[0], velocities[0], 1};
    input.phrase = {notes[1], velocities[1], 1};
    input.chord = {notes[2], velocities[2], 1};
    notes[0][0] = notes[1][0] = notes[2][0] = 57;
    velocities[0][0] = velocities[1][0] = velocities[2][0] = 100;
    input.last_note = 57;
    input.velocity = 100.0f / 127.0f;
    input.note_on = true;
  }

  // The meter and output pointers are set from the snapshot flag before the reset and the first
  // block. The 50 blocks, 50 ms of audio, take in the note's start, so the timed loop sees only
  // the held note.
  void start() {
    voice->head.meters = snapshot ? meters : nullptr;
    voice->head.mapping_outputs = snapshot ? outputs : nullptr;
    voice->reset(patch.data);
    for (int i = 0; i < 50; ++i)
      block();
  }

  void block() {
    voice->process(input, in_left, in_right, out_left, out_right, patch.data, 1.0f, false, 0, time++,
                   tuning_table_equal, snapshot ? &snapshotter : nullptr, synth_dsp_monitor_none);
    // The note start is signalled for one block only; left set, it would be signalled again on
    // every block.
    input.note_on = false;
  }
};

void run(benchmark::State& state, bench_voice& v) {
  dsp_denormal_guard denormals;
  dsp_random_seed(1);
  v.start();
  for (auto _ : state) {
    v.block();
    benchmark::DoNotOptimize(v.out_left[0]);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VoiceBlockDefaultPatch(benchmark::State& state) {
  bench_voice v;
  run(state, v);
}

// The same voice without the snapshot attachments (no meters, no mapping outputs): what each of
// the voices but one costs.
void BM_VoiceBlockDefaultPatchWithoutSnapshot(benchmark::State& state) {
  bench_voice v;
  v.snapshot = false;
  run(state, v);
}

void BM_VoiceBlockThreeOscillatorsAndReverb(benchmark::State& state) {
  bench_voice v;
  uint8_t* d = v.patch.data;
  const uint8_t kinds[3] = {metapatch_osc::sawtooth, metapatch_osc::square, metapatch_osc::triangle};
  // The index also selects from kinds, so the slot count must not exceed its three entries. The
  // semitone bytes become 64, 71 and 78, a step of 7 per slot.
  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    namespace op = metapatch_osc_square_param; // the first four bytes are the same for all three
    uint8_t* o = slot(d, patch_section_osc, i);
    o[op::type] = kinds[i];
    o[op::pitch_source] = 1;
    o[op::semitone] = static_cast<uint8_t>(64 + 7 * i);
    o[op::fine] = 64;
    o[op::pulse_width] = 64;
  }
  uint8_t* fx = slot(d, patch_section_fx, 0);
  const uint8_t reverb[7] = {metapatch_fx::reverb, 0, 127, 64, 38, 64, 64};
  // Only these seven bytes are replaced; the rest of the slot keeps what the default patch holds.
  std::copy(reverb, reverb + 7, fx);
  run(state, v);
}

// Every mapping active, each to its own byte (all targets of the velocity envelope, both mixes,
// the reverb and two of the arpeggiator), with a curve, smoothing and a sidechain.
void BM_VoiceBlockThirtyTwoMappings(benchmark::State& state) {
  bench_voice v;
  uint8_t* d = v.patch.data;
  const uint8_t destinations[] = {1, 2, 3, 4, 7};
  // The counts add up to 11 + 7 + 7 + 5 + 2 = 32, one per mapping slot. k runs on across both
  // loops: slots 0 to 10 go to module 1, and slot 11 is the first for module 2. A larger sum would
  // write past the mapping slots.
  const uint8_t target_counts[] = {11, 7, 7, 5, 2};
  size_t k = 0;
  for (size_t i = 0; i < 5; ++i) {
    for (uint8_t t = 0; t < target_counts[i]; ++t, ++k) {
      uint8_t* m = slot(d, patch_section_mappings, k);
      m[mp::source] = static_cast<uint8_t>(2 + k % 4); // controls A..D
      m[mp::destination_module] = destinations[i];
      m[mp::destination_param] = t;
    }
  }
  // k restarts at 0 for a second pass, which gives every slot the same shaping values and leaves
  // the source and destination set above untouched.
  for (k = 0; k < patch_mapping_slot_count; ++k) {
    uint8_t* m = slot(d, patch_section_mappings, k);
    m[mp::amount] = 100;
    m[mp::min] = 10;
    m[mp::max] = 120;
    m[mp::curve] = 30;
    m[mp::smoothing] = 40;
    m[mp::scale] = 127;
    m[mp::sidechain] = 45;
    m[mp::sidechain_amount] = 80;
  }
  for (float& c : v.input.controls)
    c = 0.5f;
  run(state, v);
}

BENCHMARK(BM_VoiceBlockDefaultPatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoiceBlockDefaultPatchWithoutSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoiceBlockThreeOscillatorsAndReverb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VoiceBlockThirtyTwoMappings)->Unit(benchmark::kMicrosecond);

} // namespace
