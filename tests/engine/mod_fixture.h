#pragma once
// One modulator built by the factory in a slot's memory, with the per-voice arrays that a voice
// lends it: value sources, trigger and gate lanes, the mapping slot table, the five audio blocks
// and the clock word. `run` processes one block the way the voice does: the trigger lanes are
// cleared first, then the lanes a test fires are set.

#include "engine/mod/synth_dsp_mod_factory.h"
#include "patch/metapatch_modules.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace mod_test {

constexpr size_t block = synth_dsp_block_size;

struct mod_rig {
  alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_mod_instance_size]{};
  std::unique_ptr<uint8_t[]> data = std::make_unique<uint8_t[]>(synth_dsp_mod_buffer_size);
  synth_dsp_mod* mod = nullptr;
  uint8_t record[patch_mod_slot_size]{};
  float value_sources[synth_dsp_value_source_count]{};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count]{};
  uint8_t gate_lanes[synth_dsp_gate_lane_count]{};
  float note_sources[synth_dsp_note_source_count]{};
  synth_dsp_slot_table_t slots{};
  float zeros[block]{};
  float in_left[block]{};
  float in_right[block]{};
  float main_bus[block]{};
  float aux_bus[block]{};
  uint32_t clock = 0;
  float out = 0.0f;

  explicit mod_rig(uint8_t ordinal) {
    std::memset(data.get(), 0xA5, synth_dsp_mod_buffer_size); // setup must clear what it uses
    value_sources[synth_dsp_vs_constant] = 1.0f;
    for (uint8_t& m : slots.module)
      m = synth_dsp_slot_no_module;
    make(ordinal);
  }
  ~mod_rig() { destroy(); }
  mod_rig(const mod_rig&) = delete;
  mod_rig& operator=(const mod_rig&) = delete;

  void destroy() {
    if (mod)
      mod->~synth_dsp_mod();
    mod = nullptr;
  }

  // Rebuilds the slot with another ordinal; the record keeps its other bytes.
  void make(uint8_t ordinal) {
    destroy();
    record[0] = ordinal;
    mod = synth_dsp_make_mod(ordinal, instance, data.get());
  }

  float run(std::initializer_list<uint8_t> fired = {}) {
    std::memset(trigger_lanes, 0, sizeof(trigger_lanes));
    for (uint8_t lane : fired)
      trigger_lanes[lane] = 1;
    const synth_dsp_mod_voice_t voice = {.audio = {zeros, in_left, in_right, main_bus, aux_bus},
                                         .value_sources = value_sources,
                                         .trigger_lanes = trigger_lanes,
                                         .gate_lanes = gate_lanes,
                                         .note_sources = note_sources,
                                         .slots = &slots,
                                         .clock = clock};
    synth_dsp_mod_process_param_t p = synth_dsp_mod_param(voice, record, 0);
    p.out = -12345.0f; // every modulator must write it
    mod->process(p);
    out = p.out;
    return out;
  }

  // Outputs of `n` blocks without events.
  std::vector<float> run_blocks(size_t n) {
    std::vector<float> v;
    for (size_t i = 0; i < n; ++i)
      v.push_back(run());
    return v;
  }

  bool fired(uint8_t lane) const { return trigger_lanes[lane] == 1; }
};

// Trigger lanes and outputs by name.
constexpr uint8_t lane_mono = synth_dsp_trigger_mono;
constexpr uint8_t lane_legato = synth_dsp_trigger_legato;
constexpr uint8_t lane_trig1 = synth_dsp_trigger_trig1;
constexpr uint8_t out_trig1 = 1; // trigger-output byte for trig1 (lane 20)
constexpr uint8_t gate_out1 = 1; // gate-output byte for gate1 (lane 7)

} // namespace mod_test
