// The voice's control path: clock and trigger lanes, gates, pitch with tuning, glide and bend,
// note sources, velocity envelope, value sources, macros and the modulators.

#include "engine/dsp/dsp_math.h"
#include "engine/mod/synth_dsp_mod_factory.h"
#include "engine/voice/synth_dsp.h"
#include "engine/voice/synth_dsp_block.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch_modules.h"
#include "patch/patch.h"

#include <cmath>
#include <cstring>

namespace {

// General-section bytes read by the control path.
namespace g = metapatch_general;
namespace velenv = metapatch_general_velocity_envelope_param;
namespace macros = metapatch_general_macros_param;
constexpr size_t general_byte(uint8_t param) {
  return synth_dsp_general_byte(g::general, param);
}
constexpr size_t velenv_byte(uint8_t param) {
  return synth_dsp_general_byte(g::velocity_envelope, param);
}
constexpr size_t byte_semitone = general_byte(metapatch_general_general_param::semitone);
constexpr size_t byte_fine = general_byte(metapatch_general_general_param::fine);
constexpr size_t byte_glide_time = general_byte(metapatch_general_general_param::glide_time);
constexpr size_t byte_glide_type = general_byte(metapatch_general_general_param::glide_type);
constexpr size_t byte_arp = synth_dsp_general_byte(g::arp, metapatch_general_arp_param::mode); // its eight bytes
constexpr size_t byte_arp_enabled = synth_dsp_general_byte(g::arp, metapatch_general_arp_param::enabled);
// Macros 1..11, the morph, macros 12..14; then the second settings of macros 1..14.
constexpr size_t byte_macro1 = synth_dsp_general_byte(g::macros, macros::macro1);
constexpr size_t byte_morph = synth_dsp_general_byte(g::macros, macros::morph);
constexpr size_t byte_macro12 = synth_dsp_general_byte(g::macros, macros::macro12);
constexpr size_t byte_macros2 = synth_dsp_general_byte(g::macros2, metapatch_general_macros2_param::macro1);
constexpr size_t macro_count = metapatch_general_macros2_param::macro14 + 1;
constexpr size_t macros_before_morph = macros::morph;

constexpr uint8_t mod_ordinal_max = metapatch_mod::calculate;

} // namespace

// The gates of one block: the raw gate G from the held notes, the voice gate D that the
// envelopes follow, and their edges.
struct synth_dsp::gate_state_t {
  float controller;     // expression, or the velocity without an expression controller
  uint32_t note_window; // blocks after a note-on within which a retrigger fires the note-on lane
  bool raw_gate;
  bool previous_raw_gate;
  bool onset; // G rose, or a note-on came (O)
  bool voice_gate;
  bool gate_fall;
  bool retrigger_start; // R0: D rose, or a note-on without an expression controller
};

// The note in use after the arpeggiator, with its gate.
struct synth_dsp::note_state_t {
  uint8_t note;
  bool gate;
  bool note_changed;
  bool retrigger; // R0, or a new note while the gate is open
};

void synth_dsp::run_control(block_t& b, const synth_input_t& input, uint8_t* patch, int16_t detune, uint32_t time,
                            const tuning_table_t& tuning) {
  const bool arp_step = run_clock(input);
  const gate_state_t g = run_gates(input);
  run_arpeggiator(input, patch, b.slots, arp_step);
  const note_state_t played = run_note(input, patch, g, time);
  const float offset = run_pitch(input, patch, b.slots, g, played.note, detune, tuning);
  run_note_lanes(g, played);
  run_velocity_envelope(input, patch, b.slots, played.gate, g.retrigger_start);
  run_input_values(input, tuning, offset);
  run_macros(patch, b.slots);
  run_modulators(b, patch);
}

bool synth_dsp::run_clock(const synth_input_t& input) {
  // The lanes modulators set last block have been seen by this block's oscillators and effects;
  // `arp_step` and `sync_reset` still act here.
  const bool arp_step = trigger_lanes_[synth_dsp_trigger_arp_step] != 0;
  const bool sync_reset = trigger_lanes_[synth_dsp_trigger_sync_reset] != 0;
  std::memset(trigger_lanes_, 0, sizeof(trigger_lanes_));
  if (sync_reset || input.clock_restart || clock_restart_) {
    clock_restart_ = false;
    clock_origin_ = input.clock_ticks;
    std::memset(division_stamps_, 0, sizeof(division_stamps_));
  }
  clock_ = input.clock_ticks - clock_origin_;
  for (size_t l = 0; l < synth_dsp_division_count; ++l) {
    if (clock_ - division_stamps_[l] >= synth_dsp_division_ticks[l]) {
      trigger_lanes_[synth_dsp_trigger_div4_1 + l] = 1;
      division_stamps_[l] = clock_;
    }
  }
  return arp_step;
}

synth_dsp::gate_state_t synth_dsp::run_gates(const synth_input_t& input) {
  gate_state_t g;
  g.controller = input.expression_active ? input.expression : input.velocity;
  g.raw_gate = input.held.count > 0 && g.controller > 0.0f;
  g.onset = (g.raw_gate && !previous_raw_gate_) || input.note_on;
  g.previous_raw_gate = previous_raw_gate_;
  previous_raw_gate_ = g.raw_gate;

  // With an expression controller D opens `delay_threshold_` blocks after G.
  bool note_trigger;
  if (!input.expression_active) {
    g.voice_gate = g.raw_gate;
    note_trigger = input.note_on;
    delay_counter_ = 0;
    delay_last_ = delay_gate_ = g.raw_gate;
    g.note_window = 0;
  } else {
    if (g.raw_gate != delay_last_) {
      delay_counter_ = g.raw_gate ? 1 : 0;
      if (!g.raw_gate)
        delay_gate_ = false;
      delay_last_ = g.raw_gate;
    } else if (delay_counter_ != 0) {
      if (delay_counter_ >= delay_threshold_) {
        delay_counter_ = 0;
        delay_gate_ = true;
      } else {
        ++delay_counter_;
      }
    }
    g.voice_gate = delay_gate_;
    note_trigger = false;
    g.note_window = delay_threshold_;
  }
  g.gate_fall = !g.voice_gate && previous_gate_;
  g.retrigger_start = (g.voice_gate && !previous_gate_) || note_trigger;
  previous_gate_ = g.voice_gate;
  return g;
}

void synth_dsp::run_arpeggiator(const synth_input_t& input, const uint8_t* patch, const synth_dsp_slot_table_t& slots,
                                bool arp_step) {
  // On its own clock, or stepped by the `arp_step` lane of the previous block.
  const dsp_arpeggiator_settings_t arp = dsp_arpeggiator_settings(patch + byte_arp, &slots);
  if (!arp.triggered || arp_step) {
    const synth_note_list_t& list = arp.latch ? input.phrase : input.held;
    const bool stepped = arp_.process(list.notes, list.velocities, list.count, clock_, arp.mode, arp.step_ticks,
                                      arp.gate_ticks, arp.repeats, arp.distance, arp.offset, arp.swing);
    if (stepped && !arp.triggered)
      trigger_lanes_[synth_dsp_trigger_arp_step] = 1;
  }
  head.gate_lanes[synth_dsp_gate_arp] = arp_.gate ? 1 : 0;
  head.value_sources[synth_dsp_vs_arp] = arp_.gate ? static_cast<float>(arp_.velocity) / 127.0f : 0.0f;
}

synth_dsp::note_state_t synth_dsp::run_note(const synth_input_t& input, const uint8_t* patch, const gate_state_t& g,
                                            uint32_t time) {
  // Note, expression and gate from the arpeggiator when it is on, else from the input.
  const bool arp_enabled = patch[byte_arp_enabled] != 0;
  const float arp_velocity = static_cast<float>(arp_.velocity) / 127.0f;
  note_state_t s;
  s.note = arp_enabled ? (arp_.note != 0 ? arp_.note : input.last_note) : input.last_note;
  s.gate = arp_enabled ? arp_.gate : g.voice_gate;
  s.note_changed = false;
  if (s.gate) {
    head.value_sources[synth_dsp_vs_expression] = arp_enabled ? arp_velocity : g.controller;
    s.note_changed = s.note != last_note_;
    held_velocity_ = arp_enabled ? arp_velocity : input.velocity;
  } else {
    head.value_sources[synth_dsp_vs_expression] = 0.0f;
    s.note = last_note_;
  }

  s.retrigger = g.retrigger_start || s.note_changed;
  if (s.retrigger) {
    // Signed, so that a note stamped a little after the block time still counts as recent.
    const int32_t since_note_on = static_cast<int32_t>(time - input.note_on_time);
    trigger_lanes_[synth_dsp_trigger_note_on] = since_note_on <= static_cast<int32_t>(g.note_window) ? 1 : 0;
    penultimate_note_ = previous_note_;
    previous_note_ = last_note_;
    last_note_ = s.note;
  }
  return s;
}

float synth_dsp::run_pitch(const synth_input_t& input, const uint8_t* patch, const synth_dsp_slot_table_t& slots,
                           const gate_state_t& g, uint8_t note, int16_t detune, const tuning_table_t& tuning) {
  const float played = static_cast<float>(note) + static_cast<float>(detune) / 100.0f;
  const float semis = synth_dsp_param_value(patch[byte_semitone], &slots) - 64.0f;
  const float fine = synth_dsp_bipolar_byte(patch[byte_fine], &slots);
  const float target = dsp_clamp(tuning_table_pitch(tuning, played) + semis + fine, 1.0f, 127.0f);
  const float glide = run_glide(patch, slots, target, g.onset || g.retrigger_start);

  bend_ = input.bend + (bend_ - input.bend) * dsp_one_pole_50ms_per_block;
  bend_semitones_ = input.bend_semitones + (bend_semitones_ - input.bend_semitones) * dsp_one_pole_50ms_per_block;
  const float pitch = glide + bend_semitones_;
  const float offset = bend_semitones_ + semis + fine;
  float* vs = head.value_sources;
  vs[synth_dsp_vs_pitch_class] = static_cast<float>(note % 12) / 11.0f;
  vs[synth_dsp_vs_pitch] = pitch / 127.0f;
  vs[synth_dsp_vs_bend] = bend_;
  note_sources_[synth_dsp_note_fixed] = 64.0f;
  note_sources_[synth_dsp_note_pitch] = pitch;
  return offset;
}

float synth_dsp::run_glide(const uint8_t* patch, const synth_dsp_slot_table_t& slots, float target, bool restart) {
  // Linear over a fixed time, or exponential at a fixed rate; both start at the target on a new
  // note and when the glide is switched on or off.
  const float glide_time = synth_dsp_unipolar_byte(patch[byte_glide_time], &slots);
  const bool glide_active = glide_time > 0.0f;
  if (restart || glide_active != glide_active_) {
    glide_ramp_.current = target;
    glide_ramp_.blocks_left = 0;
    glide_exponential_ = target;
  }
  glide_active_ = glide_active;
  synth_dsp_smoother_follow(glide_ramp_, target, glide_time);
  const float k = dsp_lut_interpolate(synth_dsp_glide_coefficient, synth_dsp_smoothing_size, glide_time * 127.0f);
  glide_exponential_ = target + (glide_exponential_ - target) * k;
  return patch[byte_glide_type] != 0 ? glide_ramp_.current : glide_exponential_;
}

void synth_dsp::run_note_lanes(const gate_state_t& g, const note_state_t& played) {
  head.gate_lanes[synth_dsp_gate_controller] = played.gate ? 1 : 0;
  trigger_lanes_[synth_dsp_trigger_mono] = played.retrigger ? 1 : 0;
  trigger_lanes_[synth_dsp_trigger_legato] = g.retrigger_start ? 1 : 0;
  trigger_lanes_[synth_dsp_trigger_legato_end] = g.gate_fall ? 1 : 0;
  trigger_lanes_[synth_dsp_trigger_note_change] =
      played.note_changed && !g.retrigger_start && (!g.raw_gate || g.previous_raw_gate) ? 1 : 0;
}

void synth_dsp::run_input_values(const synth_input_t& input, const tuning_table_t& tuning, float offset) {
  float* vs = head.value_sources;
  uint8_t* gates = head.gate_lanes;
  for (size_t c = 0; c < 4; ++c)
    vs[synth_dsp_vs_ctrl1 + c] = input.controls[c];
  gates[synth_dsp_gate_hold_pedal] = input.hold ? 1 : 0;
  vs[synth_dsp_vs_hold_pedal] = input.hold ? 1.0f : 0.0f;

  // Note sources other than the played pitch, tuned and moved by the bend and the general pitch.
  // A whole note's tuned pitch is its table entry: the interpolation would add (upper - lower) x 0.
  auto tuned = [&](uint8_t n) {
    return dsp_clamp(tuning_table_note(tuning, n < 127 ? n : 127) + offset, 1.0f, 127.0f);
  };
  note_sources_[synth_dsp_note_arp] = tuned(arp_.note);
  note_sources_[synth_dsp_note_previous] = tuned(previous_note_);
  note_sources_[synth_dsp_note_previous2] = tuned(penultimate_note_);
  uint8_t lowest = 127;
  uint8_t highest = 0;
  const size_t held = input.held.count < synth_note_list_capacity ? input.held.count : synth_note_list_capacity;
  for (size_t i = 0; i < held; ++i) {
    const uint8_t h = input.held.notes[i] & 0x7F;
    lowest = h < lowest ? h : lowest;
    highest = h > highest ? h : highest;
  }
  note_sources_[synth_dsp_note_poly_lowest] = tuned(lowest);
  note_sources_[synth_dsp_note_poly_highest] = tuned(highest);
  for (size_t p = 0; p < 3; ++p) {
    const bool occupied = p < input.chord.count && input.chord.velocities[p] != 0;
    const uint8_t velocity = occupied ? input.chord.velocities[p] : 0;
    if (occupied)
      note_sources_[synth_dsp_note_poly_first + p] = tuned(input.chord.notes[p] & 0x7F);
    gates[synth_dsp_gate_poly1 + p] = occupied ? 1 : 0;
    vs[synth_dsp_vs_poly1 + p] = static_cast<float>(velocity) / 127.0f;
  }
}

void synth_dsp::run_macros(const uint8_t* patch, const synth_dsp_slot_table_t& slots) {
  // Each macro a morph between its two settings, read from the raw bytes, not through the value
  // convention: their unipolar values come from a table, without a branch per setting.
  const float morph = synth_dsp_unipolar_byte(patch[byte_morph], &slots);
  for (size_t m = 0; m < macro_count; ++m) {
    const size_t byte = m < macros_before_morph ? byte_macro1 + m : byte_macro12 + (m - macros_before_morph);
    const float a = synth_dsp_unipolar_raw[patch[byte]];
    const float c = synth_dsp_unipolar_raw[patch[byte_macros2 + m]];
    head.value_sources[synth_dsp_vs_macro1 + m] = a + (c - a) * morph;
  }
}

void synth_dsp::run_velocity_envelope(const synth_input_t& input, const uint8_t* patch,
                                      const synth_dsp_slot_table_t& slots, bool gate, bool retrigger_start) {
  auto unit = [&](size_t byte) { return synth_dsp_unipolar_byte(patch[byte], &slots); };
  float v;
  switch (patch[velenv_byte(velenv::follow)]) {
  case 2: // max
    v = 1.0f;
    break;
  case 1: // min
    v = 1.0f / 128.0f;
    break;
  default: // controller: velocity 1/127 maps to 0, 1 to 1
    v = held_velocity_ * 1.0079365f - 0.0079365f;
    if (!(v > 0.0f))
      v = 0.0f;
    break;
  }
  // A setting between its values at min and max velocity.
  auto between = [&](uint8_t min_param, uint8_t max_param) {
    const float lo = unit(velenv_byte(min_param));
    return lo + (unit(velenv_byte(max_param)) - lo) * v;
  };
  const float shape = synth_dsp_param_value(patch[velenv_byte(velenv::shape)], &slots) / 127.0f;
  dsp_envelope_segment_t* s = velocity_envelope_.segments;
  s[0].rate = between(velenv::attack_min, velenv::attack_max);
  s[0].shape = shape;
  s[1].level = between(velenv::attack_lvl_min, velenv::attack_lvl_max);
  s[1].rate = between(velenv::decay_min, velenv::decay_max);
  s[1].shape = shape;
  s[2].level = between(velenv::sustain_min, velenv::sustain_max);
  s[2].rate = between(velenv::release_min, velenv::release_max);
  s[2].shape = shape;
  s[3].shape = shape;
  const float out = velocity_envelope_.process(gate, retrigger_start, nullptr);
  head.value_sources[synth_dsp_vs_velenv] = out;
  if (!input.expression_active)
    head.value_sources[synth_dsp_vs_expression] = out;
}

void synth_dsp::run_modulators(block_t& b, uint8_t* patch) {
  float* vs = head.value_sources;
  const synth_dsp_mod_voice_t voice = {.audio = {synth_dsp_zeros, b.in_left, b.in_right, b.main, b.aux},
                                       .value_sources = vs,
                                       .trigger_lanes = trigger_lanes_,
                                       .gate_lanes = head.gate_lanes,
                                       .note_sources = note_sources_,
                                       .slots = &b.slots,
                                       .clock = clock_};
  for (size_t i = 0; i < patch_mod_slot_count; ++i) {
    uint8_t* record = patch + synth_dsp_slot_offset(patch_section_mod, i);
    const uint8_t t = record[0];
    if (t < 1 || t > mod_ordinal_max) {
      vs[synth_dsp_vs_mod1 + i] = 0.0f; // an empty slot keeps its module for when the ordinal returns
      continue;
    }
    if (t != mod_ordinal_[i])
      rebuild_mod(i, t);
    synth_dsp_mod* mod = mod_[i];
    if (!mod) {
      vs[synth_dsp_vs_mod1 + i] = 0.0f;
      continue;
    }
    synth_dsp_mod_process_param_t p = synth_dsp_mod_param(voice, record, i);
    mod->process(p);
    // A modulator's output feeds integer conversions downstream: only finite values pass.
    vs[synth_dsp_vs_mod1 + i] = std::isfinite(p.out) ? p.out : 0.0f;
  }
}
