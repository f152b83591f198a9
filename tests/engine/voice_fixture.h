#pragma once
// A single voice with its arena, a patch, an input record with note storage and the snapshot
// attachments, plus the random patches and input of the fuzz tests. The measurements come from
// tests/support under their old names here.

#include "engine/voice/synth_dsp.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "tests/support/random_draws.h"
#include "tests/support/block_render.h"
#include "tests/support/sound_measure.h"

#include <cstring>
#include <memory>
#include <vector>

namespace voice_test {

constexpr size_t block = synth_dsp_block_size;

struct voice_rig {
  std::unique_ptr<synth_dsp> voice = std::make_unique<synth_dsp>();
  std::unique_ptr<uint8_t[]> arena = std::make_unique<uint8_t[]>(synth_dsp::arena_size);
  patch_t patch = patch_default();
  uint8_t notes[3][32]{};
  uint8_t velocities[3][32]{};
  synth_input_t input{};
  float in_left[block]{};
  float in_right[block]{};
  float out_left[block]{};
  float out_right[block]{};
  uint32_t time = 1000;
  synth_dsp_audio_snapshotter snapshotter{};
  float meters[synth_dsp_meter_count]{};
  float mapping_outputs[synth_dsp_slot_count]{};
  synth_dsp_monitor_point_t monitor = synth_dsp_monitor_none;
  const tuning_table_t* tuning = &tuning_table_equal;
  float master = 1.0f;
  bool snapshot = false;
  bool last_result = false;

  voice_rig(const voice_rig&) = delete;
  voice_rig& operator=(const voice_rig&) = delete;

  voice_rig() {
    voice->setup(arena.get());
    synth_note_list_t* lists[3] = {&input.held, &input.phrase, &input.chord};
    for (size_t i = 0; i < 3; ++i)
      *lists[i] = {notes[i], velocities[i], 0};
    input.last_note = 64;
  }

  uint8_t* bytes() { return patch.data; }
  void reset() { voice->reset(patch.data); }

  void press(uint8_t note, uint8_t velocity = 100) {
    input.held.notes[input.held.count] = note;
    input.held.velocities[input.held.count] = velocity;
    ++input.held.count;
    if (input.chord.count < 3) {
      input.chord.notes[input.chord.count] = note;
      input.chord.velocities[input.chord.count] = velocity;
      ++input.chord.count;
    }
    input.last_note = note;
    input.velocity = static_cast<float>(velocity) / 127.0f;
    input.note_on_time = time;
    input.note_on = true;
  }

  void release_all() {
    input.held.count = 0;
    for (size_t i = 0; i < input.chord.count; ++i)
      input.chord.velocities[i] = 0;
  }

  // One block; the attachments of the snapshot voice when `snapshot` is set.
  void run(bool fade_out = false) {
    voice->head.meters = snapshot ? meters : nullptr;
    voice->head.mapping_outputs = snapshot ? mapping_outputs : nullptr;
    last_result = voice->process(input, in_left, in_right, out_left, out_right, patch.data, master, fade_out, 0, time,
                                 *tuning, snapshot ? &snapshotter : nullptr, monitor);
    input.note_on = false;
    ++time;
  }

  // Runs `blocks` blocks and returns the left channel.
  std::vector<float> render(size_t blocks) { return sound::render_left(*this, blocks); }
};

using random_draws::random_below;
using random_draws::random_param_byte;
using random_draws::random_unit;
using sound::amplitude_at;
using sound::rms;
using sound::zero_crossing_hz;

// A patch of random bytes whose module slots favour the models of this build and whose mappings
// mostly reach real destinations.
inline void randomise_patch(uint8_t* d) {
  for (size_t i = 0; i < patch_param_bytes; ++i)
    d[i] = random_param_byte();
  namespace osc = metapatch_osc;
  namespace mapping = metapatch_mappings_mapping_param;
  // The models of this build, and two ordinals the catalogue does not list.
  const uint8_t osc_kinds[] = {osc::none, osc::sine, osc::triangle, osc::square, osc::sawtooth, osc::va,
                               osc::replicant, 61, 200};
  for (size_t i = 0; i < patch_osc_slot_count; ++i)
    d[patch_section_offset[patch_section_osc] + patch_osc_slot_size * i] =
        random_below(4) == 0 ? static_cast<uint8_t>(random_below(256)) : osc_kinds[random_below(9)];
  for (size_t i = 0; i < patch_fx_slot_count; ++i)
    d[patch_section_offset[patch_section_fx] + patch_fx_slot_size * i] =
        random_below(3) == 0 ? metapatch_fx::reverb : static_cast<uint8_t>(random_below(256));
  for (size_t i = 0; i < patch_mod_slot_count; ++i)
    d[patch_section_offset[patch_section_mod] + patch_mod_slot_size * i] = static_cast<uint8_t>(random_below(256));
  for (size_t k = 0; k < patch_mapping_slot_count; ++k) {
    uint8_t* m = d + patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * k;
    m[mapping::source] = static_cast<uint8_t>(random_below(48));
    m[mapping::destination_module] = static_cast<uint8_t>(random_below(70));
    m[mapping::destination_param] = static_cast<uint8_t>(random_below(12));
    m[mapping::sidechain] = static_cast<uint8_t>(random_below(48));
  }
}

// New input for a block: notes from -50..200 clamped to MIDI, levels 0..1, bend -1..1.
inline void randomise_input(voice_rig& r) {
  auto note = [] {
    const int n = static_cast<int>(random_below(251)) - 50;
    return static_cast<uint8_t>(n < 0 ? 0 : n > 127 ? 127 : n);
  };
  r.input.held.count = 0;
  r.input.chord.count = 0;
  const uint32_t held = random_below(5);
  for (uint32_t i = 0; i < held; ++i)
    r.press(note(), static_cast<uint8_t>(random_below(128)));
  r.input.note_on = random_below(2) == 0;
  r.input.note_on_time = r.time - random_below(40) + 2;
  r.input.expression = random_unit();
  r.input.expression_active = random_below(3) == 0;
  for (float& c : r.input.controls)
    c = random_unit();
  r.input.bend = random_unit() * 2.0f - 1.0f;
  r.input.bend_semitones = r.input.bend * 48.0f;
  r.input.hold = random_below(4) == 0;
  r.input.clock_restart = random_below(50) == 0;
  r.input.clock_ticks += random_below(3);
  r.master = random_unit() * 1.25f;
  r.monitor = static_cast<synth_dsp_monitor_point_t>(random_below(14));
}

} // namespace voice_test
