#pragma once
// One voice: three oscillator slots, five effect slots and sixteen modulator slots built in fixed
// memory, the mapping matrix, the two voice buses with their smoothed gains, noise and audio
// input, the voice reverb, the output stage with pans, dry/wet, monitor points, volume and the
// anti-click fade, and the control path (clock, gates, pitch, note sources, velocity envelope,
// value sources, modulators). One call of `process` renders one block of 48 samples.
//
// The record has no constructor work beyond zeroing: its owner builds it zeroed, lends it an
// arena of at least synth_dsp::arena_size bytes and calls `setup` once.

#include "engine/voice/dsp_arpeggiator.h"
#include "engine/dsp/dsp_envelope.h"
#include "engine/dsp/dsp_reverb.h"
#include "engine/voice/synth_dsp_mapping.h"
#include "engine/voice/synth_dsp_module.h"
#include "engine/voice/synth_dsp_snapshot.h"
#include "engine/voice/synth_input.h"

#include <cstddef>
#include <cstdint>

// One more block on a counter that stops at its largest value instead of wrapping.
constexpr uint32_t synth_dsp_saturating_increment(uint32_t count) {
  return count == UINT32_MAX ? count : count + 1;
}

class synth_dsp {
public:
  static constexpr size_t arena_size = 0x248000;
  // Offsets of the slot buffers in the arena.
  static constexpr size_t osc_buffer_offset = 0;
  static constexpr size_t fx_buffer_offset = 0x18000;
  static constexpr size_t mod_buffer_offset = 0x1f8000;
  static constexpr size_t reverb_buffer_offset = 0x238000;

  // Carves the arena into slot buffers, prepares the fixed state and clears the transient state.
  // The arena may hold anything: the reverb clears its ring, and each module clears what it uses
  // of its slot buffer when it is built, so pages no module uses are never touched. Returns the
  // number of arena bytes used, arena_size.
  size_t setup(uint8_t* arena);

  // Clears the transient state and rebuilds the module of every slot whose ordinal is set.
  void reset(uint8_t* patch);

  // Renders one block into out_left and out_right (48 samples each). `patch` is the renderer's
  // working copy of the 960 parameter bytes: mapped bytes are rewritten during the block and
  // restored before the call returns. `snapshotter` is non-null only for the snapshot voice.
  // Returns true when the fade is below 0.0001 while fading out or during the muted blocks after
  // a fade-out (the signal that a soft reset may proceed).
  bool process(const synth_input_t& input, const float* in_left, const float* in_right, float* out_left,
               float* out_right, uint8_t* patch, float master, bool fade_out, int16_t detune, uint32_t time,
               const tuning_table_t& tuning, synth_dsp_audio_snapshotter* snapshotter,
               synth_dsp_monitor_point_t monitor);

  // The live-feedback head. The renderer attaches `mapping_outputs` and `meters` to the snapshot
  // voice; they are null otherwise.
  patch_snapshot_t head{};

  // Module of each slot (null when the slot has none) and other state, read by tests.
  synth_dsp_osc* oscillator(size_t slot) const { return osc_[slot]; }
  synth_dsp_fx* effect(size_t slot) const { return fx_[slot]; }
  synth_dsp_mod* modulator(size_t slot) const { return mod_[slot]; }
  uint8_t* oscillator_buffer(size_t slot) const { return osc_buffer_[slot]; }
  uint8_t* effect_buffer(size_t slot) const { return fx_buffer_[slot]; }
  uint8_t* modulator_buffer(size_t slot) const { return mod_buffer_[slot]; }
  const float* reverb_buffer() const { return reverb_.buffer; }
  const float* note_sources() const { return note_sources_; }
  const uint8_t* trigger_lanes() const { return trigger_lanes_; }
  const synth_dsp_smoother_t& mapping_smoother(size_t k) const { return mapping_smoothers_[k]; }
  uint32_t fade_counter() const { return fade_counter_; }

private:
  struct block_t; // the per-block buffers and tables, on the stack of `process`

  void clear_transient_state();
  void rebuild_osc(size_t i, uint8_t ordinal);
  void rebuild_fx(size_t i, uint8_t ordinal);
  void rebuild_mod(size_t i, uint8_t ordinal);

  void run_oscillators(block_t& b, const synth_input_t& input, uint8_t* patch);
  void step_gains(block_t& b, const uint8_t* patch, float master, bool fade_out);
  void mix_oscillators(block_t& b, synth_dsp_monitor_point_t monitor);
  void run_noise_and_input(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor);
  void run_effects(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor);
  void run_reverb(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor);
  void run_output(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor, float* out_left, float* out_right);
  void write_meters(block_t& b);

  // The control path, stage by stage in the order `run_control` calls them.
  struct gate_state_t;
  struct note_state_t;
  void run_control(block_t& b, const synth_input_t& input, uint8_t* patch, int16_t detune, uint32_t time,
                   const tuning_table_t& tuning);
  bool run_clock(const synth_input_t& input); // returns whether `arp_step` fired last block
  gate_state_t run_gates(const synth_input_t& input);
  void run_arpeggiator(const synth_input_t& input, const uint8_t* patch, const synth_dsp_slot_table_t& slots,
                       bool arp_step);
  note_state_t run_note(const synth_input_t& input, const uint8_t* patch, const gate_state_t& g, uint32_t time);
  // Returns the offset in semitones of the other note sources: bend, semitone and fine.
  float run_pitch(const synth_input_t& input, const uint8_t* patch, const synth_dsp_slot_table_t& slots,
                  const gate_state_t& g, uint8_t note, int16_t detune, const tuning_table_t& tuning);
  float run_glide(const uint8_t* patch, const synth_dsp_slot_table_t& slots, float target, bool restart);
  void run_note_lanes(const gate_state_t& g, const note_state_t& played);
  void run_velocity_envelope(const synth_input_t& input, const uint8_t* patch, const synth_dsp_slot_table_t& slots,
                             bool gate, bool retrigger_start);
  void run_input_values(const synth_input_t& input, const tuning_table_t& tuning, float offset);
  void run_macros(const uint8_t* patch, const synth_dsp_slot_table_t& slots);
  void run_modulators(block_t& b, uint8_t* patch);

  // Module memory: objects are built in place here and destroyed in place.
  alignas(synth_dsp_instance_alignment) uint8_t osc_instance_[patch_osc_slot_count][synth_dsp_osc_instance_size]{};
  alignas(synth_dsp_instance_alignment) uint8_t fx_instance_[patch_fx_slot_count][synth_dsp_fx_instance_size]{};
  alignas(synth_dsp_instance_alignment) uint8_t mod_instance_[patch_mod_slot_count][synth_dsp_mod_instance_size]{};
  synth_dsp_osc* osc_[patch_osc_slot_count]{};
  synth_dsp_fx* fx_[patch_fx_slot_count]{};
  synth_dsp_mod* mod_[patch_mod_slot_count]{};
  uint8_t* osc_buffer_[patch_osc_slot_count]{};
  uint8_t* fx_buffer_[patch_fx_slot_count]{};
  uint8_t* mod_buffer_[patch_mod_slot_count]{};
  uint8_t osc_effective_[patch_osc_slot_count]{};
  uint8_t osc_raw_[patch_osc_slot_count]{};
  uint8_t fx_ordinal_[patch_fx_slot_count]{};
  uint8_t mod_ordinal_[patch_mod_slot_count]{};

  // Audio smoothers.
  float osc_main_gain_[patch_osc_slot_count]{};
  float osc_aux_gain_[patch_osc_slot_count]{};
  float osc_monitor_[patch_osc_slot_count]{};
  float noise_main_gain_ = 0.0f;
  float noise_aux_gain_ = 0.0f;

  dsp_envelope velocity_envelope_{};
  dsp_reverb_elements reverb_{};
  synth_dsp_smoother_t mapping_smoothers_[synth_dsp_slot_count]{};
  synth_dsp_mapping_memo_t mapping_memo_[synth_dsp_slot_count]{};
  float note_sources_[synth_dsp_note_source_count]{};
  uint8_t trigger_lanes_[synth_dsp_trigger_lane_count]{};
  bool osc_previous_gate_[patch_osc_slot_count]{};
  dsp_arpeggiator arp_{};

  float bend_ = 0.0f;
  float bend_semitones_ = 0.0f;
  float reverb_send_main_ = 0.0f;
  float reverb_send_aux_ = 0.0f;
  float reverb_input_gain_ = 0.0f;
  float dry_wet_left_ = 0.0f;
  float dry_wet_right_ = 0.0f;
  float volume_ = 0.0f;
  float fade_ = 0.0f;
  float bus_level_main_ = 0.0f;
  float bus_level_aux_ = 0.0f;
  float pan_main_ = 0.0f;
  float pan_aux_ = 0.0f;

  // Gate delay of the expression mode: the gate opens `delay_threshold_` blocks after the raw gate.
  uint32_t delay_counter_ = 0;
  uint32_t delay_threshold_ = 0;
  bool delay_last_ = false;
  bool delay_gate_ = false;

  synth_dsp_smoother_t glide_ramp_{};
  float glide_exponential_ = 0.0f;
  float held_velocity_ = 0.0f;
  uint32_t division_stamps_[synth_dsp_division_count]{};
  uint32_t clock_ = 0;
  uint32_t clock_origin_ = 0;
  uint32_t fade_counter_ = 0; // blocks since the last fade-out, saturating
  uint8_t last_note_ = 0;
  uint8_t previous_note_ = 0;
  uint8_t penultimate_note_ = 0;
  bool previous_raw_gate_ = false;
  bool previous_gate_ = false;
  bool glide_active_ = false;
  bool clock_restart_ = false;
};
