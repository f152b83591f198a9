#pragma once
// What the module tests share when they drive one oscillator or effect directly: the per-voice
// inputs a voice would lend, the argument records over them, and slot-sized memory with the
// module built in it through its registry.

#include "engine/voice/synth_dsp_module.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace module_rig {

constexpr size_t block = synth_dsp_block_size;

// The arrays a voice lends its modules, all silent; note sources at 64 but the played pitch.
struct inputs {
  float note_sources[synth_dsp_note_source_count] = {64, 69, 64, 64, 64, 64, 64, 64, 64, 64};
  float value_sources[synth_dsp_value_source_count] = {};
  uint8_t trigger_lanes[synth_dsp_trigger_lane_count] = {};
  uint8_t gate_lanes[synth_dsp_gate_lane_count] = {};
  float expression_levels[5] = {};
  synth_dsp_slot_table_t slots = {};
  float scratch[4][block] = {};
  float zeros[block] = {};
};

// An oscillator's argument record over `in`: level 1, gate open, no tuning, no replicant.
inline synth_dsp_osc_process_param_t osc_param(inputs& in, uint8_t* record, float* out,
                                               uint8_t module_index = synth_dsp_flat_osc1) {
  synth_dsp_osc_process_param_t p{};
  p.out = out;
  for (int i = 0; i < 4; ++i)
    p.scratch[i] = in.scratch[i];
  p.in_left = in.zeros;
  p.in_right = in.zeros;
  p.zeros = in.zeros;
  p.record = record;
  p.module_index = module_index;
  p.value_sources = in.value_sources;
  p.trigger_lanes = in.trigger_lanes;
  p.note_sources = in.note_sources;
  p.slots = &in.slots;
  p.level = 1.0f;
  p.gate = true;
  return p;
}

// An effect's argument record over `in`, with the voice's key-follow reference.
inline synth_dsp_fx_process_param_t fx_param(inputs& in, uint8_t* record, float* main_bus, float* aux_bus,
                                             uint8_t module_index = synth_dsp_flat_fx1) {
  synth_dsp_fx_process_param_t p{};
  p.main_bus = main_bus;
  p.aux_bus = aux_bus;
  for (int i = 0; i < 4; ++i)
    p.scratch[i] = in.scratch[i];
  p.zeros = in.zeros;
  p.in_left = in.zeros;
  p.in_right = in.zeros;
  p.record = record;
  p.module_index = module_index;
  p.value_sources = in.value_sources;
  p.trigger_lanes = in.trigger_lanes;
  p.gate_lanes = in.gate_lanes;
  p.note_sources = in.note_sources;
  p.expression_levels = in.expression_levels;
  p.slots = &in.slots;
  p.keyfollow_reference = 0.375f;
  return p;
}

// Slot-sized, suitably aligned memory (on the heap: the buffers are large) and the module built
// in it; the module is destroyed in place with the memory.
template <class Base, size_t instance_size, size_t buffer_size>
struct slot_memory {
  struct alignas(synth_dsp_instance_alignment) instance_t {
    uint8_t bytes[instance_size];
  };
  std::unique_ptr<instance_t> instance = std::make_unique<instance_t>();
  std::unique_ptr<float[]> buffer = std::make_unique<float[]>(buffer_size / sizeof(float));
  Base* module = nullptr;

  slot_memory() = default;
  slot_memory(const slot_memory&) = delete;
  slot_memory& operator=(const slot_memory&) = delete;
  ~slot_memory() { destroy(); }

  uint8_t* obj() { return instance->bytes; }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(buffer.get()); }
  void destroy() {
    if (module)
      module->~Base();
    module = nullptr;
  }
};

using osc_slot = slot_memory<synth_dsp_osc, synth_dsp_osc_instance_size, synth_dsp_osc_buffer_size>;
using fx_slot = slot_memory<synth_dsp_fx, synth_dsp_fx_instance_size, synth_dsp_fx_buffer_size>;

} // namespace module_rig
