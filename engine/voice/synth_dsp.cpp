// The voice: memory, module upkeep and the audio path of one block.

#include "engine/voice/synth_dsp.h"

#include "engine/dsp/dsp_math.h"
#include "engine/fx/synth_dsp_fx_factory.h"
#include "engine/mod/synth_dsp_mod_factory.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/voice/synth_dsp_block.h"
#include "engine/voice/synth_dsp_gain.h"
#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

constexpr size_t n = synth_dsp_block_size;

constexpr uint8_t osc_replicant = metapatch_osc::replicant;
constexpr uint8_t osc_ordinal_max = metapatch_osc::replicant;
constexpr uint8_t fx_ordinal_max = metapatch_fx::granular_processor;

// Patch bytes of the general section read by the audio path. The two mixes, main and aux, list
// the same bytes: osc1..osc3, noise, level, reverb, pan, noise source.
namespace g = metapatch_general;
namespace mix = metapatch_general_mix_main_param;
namespace reverb = metapatch_general_reverb_param;
static_assert(mix::noise_source == metapatch_general_mix_aux_param::noise_source);
constexpr size_t byte_volume = synth_dsp_general_byte(g::general, metapatch_general_general_param::volume);
constexpr size_t byte_mix_main = synth_dsp_general_byte(g::mix_main, mix::osc1);
constexpr size_t byte_mix_aux = synth_dsp_general_byte(g::mix_aux, mix::osc1);
constexpr size_t mix_noise = mix::noise;
constexpr size_t mix_level = mix::level;
constexpr size_t mix_reverb = mix::reverb;
constexpr size_t mix_pan = mix::pan;
constexpr size_t mix_noise_source = mix::noise_source;
constexpr size_t byte_reverb_bypass = synth_dsp_general_byte(g::reverb, reverb::bypass);
constexpr size_t byte_reverb_send = synth_dsp_general_byte(g::reverb, reverb::send);
constexpr size_t byte_reverb_dry_wet = synth_dsp_general_byte(g::reverb, reverb::dry_wet);
constexpr size_t byte_reverb_time = synth_dsp_general_byte(g::reverb, reverb::time);
constexpr size_t byte_reverb_diffusion = synth_dsp_general_byte(g::reverb, reverb::diffusion);
constexpr size_t byte_reverb_damping = synth_dsp_general_byte(g::reverb, reverb::damping);

constexpr uint8_t destination_general = 0;
constexpr uint8_t destination_macros = 5;
constexpr uint8_t destination_osc1 = 8;

// Meter indices.
constexpr size_t meter_osc_main = 0;
constexpr size_t meter_main_mix = 3;
constexpr size_t meter_main_fx = 4;
constexpr size_t meter_main_level = 9;
constexpr size_t meter_main_send = 10;
constexpr size_t meter_osc_aux = 11;
constexpr size_t meter_aux_mix = 14;
constexpr size_t meter_aux_fx = 15;
constexpr size_t meter_aux_level = 20;
constexpr size_t meter_aux_send = 21;
constexpr size_t meter_reverb = 22;
constexpr size_t meter_pan_left = 23;
constexpr size_t meter_pan_right = 24;
constexpr size_t meter_out_left = 25;
constexpr size_t meter_out_right = 26;

// The voice's smoothers in the lanes of its gain table: each oscillator slot's main and aux mix
// gains, the two reverb sends and the reverb's input gain, the two bus levels, the dry/wet pair,
// the volume and the anti-click fade.
constexpr size_t lane_osc_main = 0; // + 2 x slot
constexpr size_t lane_osc_aux = 1;  // + 2 x slot
constexpr size_t lane_send_main = 6;
constexpr size_t lane_send_aux = 7;
constexpr size_t lane_reverb_input = 8;
constexpr size_t lane_level_main = 9;
constexpr size_t lane_level_aux = 10;
constexpr size_t lane_dry_wet_left = 11;
constexpr size_t lane_dry_wet_right = 12;
constexpr size_t lane_volume = 13;
constexpr size_t lane_fade = 14;

size_t osc_offset(size_t i) {
  return synth_dsp_slot_offset(patch_section_osc, i);
}
size_t fx_offset(size_t i) {
  return synth_dsp_slot_offset(patch_section_fx, i);
}

// A block of zeros, written four floats at a time: the compiler makes plain vector stores of it,
// where a fill of the whole block becomes a string instruction with a costly start.
void clear_block(float* x) {
  for (size_t i = 0; i < n; i += 4) {
    for (size_t k = 0; k < 4; ++k)
      x[i + k] = 0.0f;
  }
}

// A meter follower's level quantised to the meter's tenths.
float meter_quantise(float f) {
  if (!(f >= 0.02f)) // below the floor, or not a number
    return 0.0f;
  if (f > 0.92f)
    return 1.0f;
  const float r = 1.0f - f;
  const float r2 = r * r;
  const float r4 = r2 * r2;
  return std::trunc(10.0f - 10.0f * (r4 * r4)) / 10.0f;
}

// The slots of the extra targets the voice itself reads (-1 where none): the general expression,
// each oscillator's expression and the four `CC Out` values of `macros`. Each is the first slot
// that carries the target, as synth_dsp_slot_extra_target finds it, in one pass over the slots
// the mapping matrix gave out.
struct voice_targets_t {
  int32_t general_expression = -1;
  int32_t osc_expression[3] = {-1, -1, -1};
  int32_t cc_out[4] = {-1, -1, -1, -1};
};

voice_targets_t find_voice_targets(const synth_dsp_slot_table_t& slots, size_t used) {
  voice_targets_t t;
  for (size_t j = 0; j < used; ++j) {
    if (slots.target[j])
      continue;
    const uint8_t module = slots.module[j];
    const uint8_t code = slots.code[j];
    int32_t* found = nullptr;
    if (module == destination_general && code == 0)
      found = &t.general_expression;
    else if (module >= destination_osc1 && module < destination_osc1 + 3 && code == 0)
      found = &t.osc_expression[module - destination_osc1];
    else if (module == destination_macros && code < 4)
      found = &t.cc_out[code];
    if (found && *found < 0)
      *found = static_cast<int32_t>(j);
  }
  return t;
}

template <class T>
void destroy(T*& module) {
  if (module) {
    module->~T();
    module = nullptr;
  }
}

} // namespace

// The slot buffers lie back to back in the arena, the reverb's last.
static_assert(synth_dsp::fx_buffer_offset == synth_dsp::osc_buffer_offset + patch_osc_slot_count * synth_dsp_osc_buffer_size);
static_assert(synth_dsp::mod_buffer_offset == synth_dsp::fx_buffer_offset + patch_fx_slot_count * synth_dsp_fx_buffer_size);
static_assert(synth_dsp::reverb_buffer_offset ==
              synth_dsp::mod_buffer_offset + patch_mod_slot_count * synth_dsp_mod_buffer_size);
static_assert(synth_dsp::arena_size == synth_dsp::reverb_buffer_offset + synth_dsp_reverb_buffer_size);

size_t synth_dsp::setup(uint8_t* arena) {
  for (size_t i = 0; i < patch_osc_slot_count; ++i)
    osc_buffer_[i] = arena + osc_buffer_offset + i * synth_dsp_osc_buffer_size;
  for (size_t i = 0; i < patch_fx_slot_count; ++i)
    fx_buffer_[i] = arena + fx_buffer_offset + i * synth_dsp_fx_buffer_size;
  for (size_t i = 0; i < patch_mod_slot_count; ++i)
    mod_buffer_[i] = arena + mod_buffer_offset + i * synth_dsp_mod_buffer_size;

  // Velocity envelope: attack from 0, decay from 1 to the sustain level, release to 0.
  velocity_envelope_ = dsp_envelope{};
  velocity_envelope_.segments[0] = {0.0f, 0.0f, 0.5f};
  velocity_envelope_.segments[1] = {1.0f, 0.0f, 0.5f};
  velocity_envelope_.segments[2] = {0.0f, 0.0f, 0.5f};
  velocity_envelope_.count = 3;
  velocity_envelope_.end_level = 0.0f;
  velocity_envelope_.sustain_index = 2;
  velocity_envelope_.hard_restart = true;

  reverb_.reset(reinterpret_cast<float*>(arena + reverb_buffer_offset));
  delay_threshold_ = 16;
  clear_transient_state();
  return arena_size;
}

void synth_dsp::clear_transient_state() {
  clock_restart_ = true;
  arp_ = dsp_arpeggiator{};
  reverb_.reset();
  std::memset(trigger_lanes_, 0, sizeof(trigger_lanes_));
  std::memset(head.gate_lanes, 0, sizeof(head.gate_lanes));
  for (size_t i = 0; i < synth_dsp_vs_source_count; ++i)
    head.value_sources[i] = 0.0f;
  last_note_ = previous_note_ = penultimate_note_ = 64;
  velocity_envelope_.reset_state();
  bend_ = 0.0f;
  previous_raw_gate_ = previous_gate_ = false;
  delay_counter_ = 0;
  delay_last_ = delay_gate_ = false;
  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    osc_previous_gate_[i] = false;
    osc_main_gain_[i] = osc_aux_gain_[i] = osc_monitor_[i] = 0.0f;
  }
  reverb_send_main_ = reverb_send_aux_ = reverb_input_gain_ = 0.0f;
  std::memset(osc_effective_, 0, sizeof(osc_effective_));
  std::memset(osc_raw_, 0, sizeof(osc_raw_));
  std::memset(fx_ordinal_, 0, sizeof(fx_ordinal_));
  std::memset(mod_ordinal_, 0, sizeof(mod_ordinal_));
  noise_main_gain_ = noise_aux_gain_ = 0.0f;
  volume_ = fade_ = bus_level_main_ = bus_level_aux_ = 0.0f;
  held_velocity_ = 0.0f;
  std::memset(division_stamps_, 0, sizeof(division_stamps_));
}

void synth_dsp::rebuild_osc(size_t i, uint8_t ordinal) {
  osc_effective_[i] = ordinal;
  destroy(osc_[i]);
  osc_[i] = synth_dsp_make_osc(ordinal, osc_instance_[i], osc_buffer_[i]);
}

void synth_dsp::rebuild_fx(size_t i, uint8_t ordinal) {
  fx_ordinal_[i] = ordinal;
  destroy(fx_[i]);
  fx_[i] = synth_dsp_make_fx(ordinal, fx_instance_[i], fx_buffer_[i]);
}

void synth_dsp::rebuild_mod(size_t i, uint8_t ordinal) {
  mod_ordinal_[i] = ordinal;
  destroy(mod_[i]);
  mod_[i] = synth_dsp_make_mod(ordinal, mod_instance_[i], mod_buffer_[i]);
}

void synth_dsp::reset(uint8_t* patch) {
  clear_transient_state();

  // Oscillators: a replicant takes the ordinal of the nearest lower slot that is not one.
  const uint8_t t0 = patch[osc_offset(0)];
  const uint8_t t1 = patch[osc_offset(1)];
  const uint8_t t2 = patch[osc_offset(2)];
  if (t0 != 0 && t0 != osc_replicant)
    rebuild_osc(0, t0);
  const uint8_t e1 = t1 == osc_replicant ? t0 : t1;
  if (e1 != 0)
    rebuild_osc(1, e1);
  const uint8_t e2 = t2 == osc_replicant ? (t1 == osc_replicant ? t0 : t1) : t2;
  if (e2 != 0)
    rebuild_osc(2, e2);

  for (size_t i = 0; i < patch_fx_slot_count; ++i) {
    const uint8_t t = patch[fx_offset(i)];
    if (t != 0)
      rebuild_fx(i, t);
  }
  for (size_t i = 0; i < patch_mod_slot_count; ++i) {
    const uint8_t t = patch[synth_dsp_slot_offset(patch_section_mod, i)];
    if (t != 0)
      rebuild_mod(i, t);
  }
}

bool synth_dsp::process(const synth_input_t& input, const float* in_left, const float* in_right, float* out_left,
                        float* out_right, uint8_t* patch, float master, bool fade_out, int16_t detune, uint32_t time,
                        const tuning_table_t& tuning, synth_dsp_audio_snapshotter* snapshotter,
                        synth_dsp_monitor_point_t monitor) {
  block_t b;
  b.in_left = in_left;
  b.in_right = in_right;
  b.snapshotter = snapshotter;
  b.meters = snapshotter ? head.meters : nullptr;
  clear_block(b.main);
  clear_block(b.aux);
  if (monitor <= synth_dsp_monitor_reverb)
    clear_block(b.monitor); // read only by a monitor point, silent where its stage does not run
  if (b.meters) {
    std::memset(b.meter_taps, 0, sizeof(b.meter_taps));
    b.meter_tapped = 0;
  }

  b.slots_used =
      synth_dsp_mapping_process(patch, head.value_sources, mapping_smoothers_, mapping_memo_, b.slots,
                                head.mapping_outputs);
  head.value_sources[synth_dsp_vs_constant] = 1.0f;
  head.value_sources[synth_dsp_vs_random] = static_cast<float>(static_cast<double>(dsp_random()) * 0x1p-32);

  const voice_targets_t targets = find_voice_targets(b.slots, b.slots_used);

  // Expression levels: the general expression adds to each oscillator's own; an unmapped
  // oscillator expression counts as 1 unless the general one is mapped.
  const bool general = targets.general_expression >= 0;
  const float g = general ? b.slots.value[targets.general_expression] : 0.0f;
  const float d = general ? 0.0f : 1.0f;
  b.expression_levels[0] = 0.0f;
  b.expression_levels[1] = g;
  for (uint8_t i = 0; i < patch_osc_slot_count; ++i) {
    const int32_t e = targets.osc_expression[i];
    b.expression_levels[2 + i] = e >= 0 ? b.slots.value[e] : d;
    b.osc_level[i] = dsp_clamp(b.expression_levels[2 + i] + g, 0.0f, 1.0f);
  }

  run_oscillators(b, input, patch);
  step_gains(b, patch, master, fade_out);
  mix_oscillators(b, monitor);
  run_noise_and_input(b, patch, monitor);
  run_effects(b, patch, monitor);
  run_reverb(b, patch, monitor);
  run_output(b, patch, monitor, out_left, out_right);
  if (b.meters)
    write_meters(b);

  for (uint8_t k = 0; k < 4; ++k) {
    const int32_t j = targets.cc_out[k];
    head.value_sources[synth_dsp_vs_cc_out1 + k] = j >= 0 ? dsp_clamp(b.slots.value[j], 0.0f, 1.0f) : 0.0f;
  }

  run_control(b, input, patch, detune, time, tuning);

  synth_dsp_mapping_restore(patch, b.slots, b.slots_used, head.target_offset, head.target_value);
  // The lanes copied first: the stores could otherwise alias their bytes, which keeps the loop
  // from vectorising. Most blocks fire no lane and stamp nothing: the lanes read as whole words
  // tell at once.
  uint8_t fired[synth_dsp_trigger_lane_count];
  std::memcpy(fired, trigger_lanes_, sizeof(fired));
  uint64_t words[(synth_dsp_trigger_lane_count + 7) / 8] = {};
  std::memcpy(words, fired, sizeof(fired));
  uint64_t any = 0;
  for (const uint64_t w : words)
    any |= w;
  if (any != 0) {
    for (size_t lane = 0; lane < synth_dsp_trigger_lane_count; ++lane)
      head.lane_time[lane] = fired[lane] ? time : head.lane_time[lane];
  }
  head.time = time;
  return b.faded;
}

void synth_dsp::run_oscillators(block_t& b, const synth_input_t& input, uint8_t* patch) {
  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    b.osc_ran[i] = false;
    uint8_t* own = patch + osc_offset(i);
    const uint8_t t = own[0];
    osc_raw_[i] = t;
    uint8_t* record = own;
    uint8_t* replicant_record = nullptr;
    uint8_t effective = t;
    if (t < 1 || t > osc_ordinal_max) {
      if (osc_effective_[i] != 0)
        rebuild_osc(i, 0);
      continue;
    }
    if (t == osc_replicant) {
      if (i == 0)
        continue; // a replicant of nothing: slot 0 keeps its module, unprocessed
      size_t source = i - 1;
      if (osc_raw_[source] == osc_replicant && source > 0)
        --source;
      effective = osc_raw_[source];
      record = patch + osc_offset(source);
      replicant_record = own;
    }
    if (effective != osc_effective_[i])
      rebuild_osc(i, effective);
    synth_dsp_osc* osc = osc_[i];
    if (!osc)
      continue;

    synth_dsp_osc_process_param_t p{};
    p.out = b.osc_out[i];
    for (size_t k = 0; k < 4; ++k)
      p.scratch[k] = b.scratch[k];
    p.in_left = b.in_left;
    p.in_right = b.in_right;
    p.zeros = synth_dsp_zeros;
    p.record = record;
    p.module_index = static_cast<uint8_t>(synth_dsp_flat_osc1 + i);
    p.value_sources = head.value_sources;
    p.trigger_lanes = trigger_lanes_;
    p.note_sources = note_sources_;
    p.slots = &b.slots;
    p.level = b.osc_level[i];
    p.bend = input.bend;
    p.gate = p.level > 0.0f;
    p.onset = p.gate && !osc_previous_gate_[i];
    osc_previous_gate_[i] = p.gate;
    p.glide_active = glide_active_;
    p.tuning = nullptr;
    p.replicant_record = replicant_record;
    osc->process(p);
    b.osc_ran[i] = true;
    b.osc_mix_level[i] = osc->uses_level_internally() ? 1.0f : dsp_clamp(p.level, 0.0f, 1.0f);
  }
}

// Steps the voice's smoothers for this block side by side (each gain follows its own chain from
// sample to sample, and the chains are independent). A smoother whose stage does not run this
// block keeps its state: its lane steps an idle state at rest at 0 instead.
void synth_dsp::step_gains(block_t& b, const uint8_t* patch, float master, bool fade_out) {
  constexpr float c25 = dsp_one_pole_25ms_per_sample;
  constexpr float c100 = dsp_one_pole_100ms_per_sample;
  float idle = 0.0f;
  synth_dsp_gain_lane_t lanes[synth_dsp_gain_lane_count];
  for (synth_dsp_gain_lane_t& lane : lanes)
    lane = {&idle, 0.0f, 0.0f};
  auto unipolar = [&](size_t byte) { return synth_dsp_unipolar_byte(patch[byte], &b.slots); };

  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    if (!b.osc_ran[i])
      continue;
    const float main = unipolar(byte_mix_main + i) * b.osc_mix_level[i];
    const float aux = unipolar(byte_mix_aux + i) * b.osc_mix_level[i];
    b.osc_main_mix[i] = dsp_clamp(main * main, 0.0f, 1.0f);
    b.osc_aux_mix[i] = dsp_clamp(aux * aux, 0.0f, 1.0f);
    lanes[lane_osc_main + 2 * i] = {&osc_main_gain_[i], b.osc_main_mix[i], c25};
    lanes[lane_osc_aux + 2 * i] = {&osc_aux_gain_[i], b.osc_aux_mix[i], c25};
  }

  b.reverb_send_main = unipolar(byte_mix_main + mix_reverb);
  b.reverb_send_aux = unipolar(byte_mix_aux + mix_reverb);
  lanes[lane_send_main] = {&reverb_send_main_, b.reverb_send_main * 0.5f, c100};
  lanes[lane_send_aux] = {&reverb_send_aux_, b.reverb_send_aux * 0.5f, c100};
  lanes[lane_reverb_input] = {&reverb_input_gain_, unipolar(byte_reverb_send), c100};
  lanes[lane_level_main] = {&bus_level_main_, unipolar(byte_mix_main + mix_level), c100};
  lanes[lane_level_aux] = {&bus_level_aux_, unipolar(byte_mix_aux + mix_level), c100};
  if (patch[byte_reverb_bypass] == 0) {
    const float w = unipolar(byte_reverb_dry_wet);
    lanes[lane_dry_wet_left] = {&dry_wet_left_, w, c100};
    lanes[lane_dry_wet_right] = {&dry_wet_right_, w, c100};
  }
  const float volume = unipolar(byte_volume) * master;
  const float v = dsp_clamp(volume * volume, 0.0f, 1.0f);
  lanes[lane_volume] = {&volume_, v, c100};

  // Anti-click fade: silent while fading out and for 16 blocks after, then up to the volume gain.
  constexpr uint32_t muted_blocks = 16;
  const bool faded = fade_ < 0.0001f;
  b.faded = false;
  float fade_target = 0.0f;
  if (fade_out) {
    b.faded = faded;
    fade_counter_ = 0;
  } else {
    if (fade_counter_ < muted_blocks)
      b.faded = faded;
    else
      fade_target = v;
    fade_counter_ = synth_dsp_saturating_increment(fade_counter_);
  }
  lanes[lane_fade] = {&fade_, fade_target, c25};

  b.gains_moving = synth_dsp_gain_lanes(lanes, b.gains);
}

void synth_dsp::mix_oscillators(block_t& b, synth_dsp_monitor_point_t monitor) {
  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    if (!b.osc_ran[i])
      continue;
    const float* x = b.osc_out[i];
    if (static_cast<size_t>(monitor) == i)
      synth_dsp_gain_set(b.monitor, x, n, osc_monitor_[i], b.osc_mix_level[i], dsp_one_pole_25ms_per_sample);
    b.with_gains(
        [&](auto main_gain, auto aux_gain) {
          for (size_t k = 0; k < n; ++k) {
            b.main[k] += x[k] * main_gain(k);
            b.aux[k] += x[k] * aux_gain(k);
          }
        },
        lane_osc_main + 2 * i, lane_osc_aux + 2 * i);
    if (b.meters)
      b.tap(meter_osc_main + i, x);
  }
}

void synth_dsp::run_noise_and_input(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor) {
  // Adding finite noise times a gain at rest at 0 adds zeros, and a bus never holds -0 (it starts
  // at +0 and only takes sums), so the bus would stay as it is to the bit: the noise is skipped.
  // The audio inputs are always added, since they need not be finite.
  auto is_noise = [](uint8_t source) { return source == 0 || source > 3; };
  auto target = [&](size_t byte) {
    const float level = synth_dsp_unipolar_byte(patch[byte], &b.slots);
    return dsp_clamp(level * level, 0.0f, 1.0f);
  };
  const uint8_t main_source = patch[byte_mix_main + mix_noise_source];
  const uint8_t aux_source = patch[byte_mix_aux + mix_noise_source];
  const float main_target = target(byte_mix_main + mix_noise);
  const float aux_target = target(byte_mix_aux + mix_noise);
  const bool main_noise = is_noise(main_source) && !(noise_main_gain_ == 0.0f && main_target == 0.0f);
  const bool aux_noise = is_noise(aux_source) && !(noise_aux_gain_ == 0.0f && aux_target == 0.0f);

  // The noise takes its 48 words from the pool every block, heard or not, so that the words every
  // later draw takes stay the same; they are read only for a bus that adds noise.
  uint32_t words[n];
  if (main_noise || aux_noise)
    dsp_random_block(words, n);
  else
    dsp_random_skip(n);
  bool noise_made = false;
  bool input_mixed = false;
  auto source = [&](uint8_t noise_source) -> const float* {
    switch (noise_source) {
    case 1:
      return b.in_left;
    case 2:
      return b.in_right;
    case 3:
      if (!input_mixed) {
        for (size_t i = 0; i < n; ++i)
          b.input_mix[i] = (b.in_left[i] + b.in_right[i]) * 0.5f;
        input_mixed = true;
      }
      return b.input_mix;
    default:
      if (!noise_made) {
        for (size_t i = 0; i < n; ++i)
          b.noise[i] = static_cast<float>(static_cast<double>(words[i]) * 0x1p-31 - 1.0);
        noise_made = true;
      }
      return b.noise;
    }
  };
  auto add = [&](float* bus, uint8_t noise_source, bool noise, float& gain, float level) {
    if (is_noise(noise_source) && !noise)
      return;
    synth_dsp_gain_add(bus, source(noise_source), n, gain, level, dsp_one_pole_25ms_per_sample);
  };
  add(b.main, main_source, main_noise, noise_main_gain_, main_target);
  add(b.aux, aux_source, aux_noise, noise_aux_gain_, aux_target);

  if (monitor == synth_dsp_monitor_main_bus)
    std::memcpy(b.monitor, b.main, sizeof(b.monitor));
  else if (monitor == synth_dsp_monitor_aux_bus)
    std::memcpy(b.monitor, b.aux, sizeof(b.monitor));
  if (b.meters) {
    b.tap(meter_main_mix, b.main);
    b.tap(meter_aux_mix, b.aux);
  }
}

void synth_dsp::run_effects(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor) {
  for (size_t i = 0; i < patch_fx_slot_count; ++i) {
    uint8_t* record = patch + fx_offset(i);
    const uint8_t t = record[0];
    if (t < 1 || t > fx_ordinal_max)
      continue; // an empty slot keeps its module for when the same ordinal returns
    if (t != fx_ordinal_[i])
      rebuild_fx(i, t);
    synth_dsp_fx* fx = fx_[i];
    if (!fx)
      continue;

    synth_dsp_fx_process_param_t p{};
    p.main_bus = b.main;
    p.aux_bus = b.aux;
    for (size_t k = 0; k < 4; ++k)
      p.scratch[k] = b.scratch[k];
    p.zeros = synth_dsp_zeros;
    p.in_left = b.in_left;
    p.in_right = b.in_right;
    p.record = record;
    p.module_index = static_cast<uint8_t>(synth_dsp_flat_fx1 + i);
    p.value_sources = head.value_sources;
    p.trigger_lanes = trigger_lanes_;
    p.gate_lanes = head.gate_lanes;
    p.note_sources = note_sources_;
    p.expression_levels = b.expression_levels;
    p.slots = &b.slots;
    p.tuning = nullptr;
    p.keyfollow_reference = 0.375f;
    p.clock = clock_;
    fx->process(p);

    if (b.meters) {
      b.tap(meter_main_fx + i, b.main);
      b.tap(meter_aux_fx + i, b.aux);
    }
    if (static_cast<size_t>(monitor) == synth_dsp_monitor_fx1 + i) {
      switch (metapatch_fx_universal_bus_type(patch, i)) {
      case 0:
        for (size_t k = 0; k < n; ++k)
          b.monitor[k] = (b.main[k] + b.aux[k]) / 2.0f;
        break;
      case 1:
        std::memcpy(b.monitor, b.main, sizeof(b.monitor));
        break;
      case 2:
        std::memcpy(b.monitor, b.aux, sizeof(b.monitor));
        break;
      default:
        break;
      }
    }
  }
}

void synth_dsp::run_reverb(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor) {
  b.with_gains(
      [&](auto send_main, auto send_aux, auto input_gain) {
        for (size_t k = 0; k < n; ++k)
          b.reverb[k] = (b.main[k] * send_main(k) + b.aux[k] * send_aux(k)) * input_gain(k);
      },
      lane_send_main, lane_send_aux, lane_reverb_input);

  if (patch[byte_reverb_bypass] == 0) {
    reverb_.process(b.reverb, b.reverb, n, synth_dsp_unipolar_byte(patch[byte_reverb_time], &b.slots),
                    synth_dsp_unipolar_byte(patch[byte_reverb_diffusion], &b.slots),
                    synth_dsp_unipolar_byte(patch[byte_reverb_damping], &b.slots));
    if (monitor == synth_dsp_monitor_reverb)
      std::memcpy(b.monitor, b.reverb, sizeof(b.monitor));
  }
  if (b.meters)
    b.tap(meter_reverb, b.reverb);
}

void synth_dsp::run_output(block_t& b, uint8_t* patch, synth_dsp_monitor_point_t monitor, float* out_left,
                           float* out_right) {
  const float pm = synth_dsp_unipolar_byte(patch[byte_mix_main + mix_pan], &b.slots);
  const float pa = synth_dsp_unipolar_byte(patch[byte_mix_aux + mix_pan], &b.slots);
  pan_main_ = pm + (pan_main_ - pm) * dsp_one_pole_100ms_per_block;
  pan_aux_ = pa + (pan_aux_ - pa) * dsp_one_pole_100ms_per_block;
  const float main_left = 1.0f - pan_main_;
  const float aux_left = 1.0f - pan_aux_;
  const float main_right = pan_main_;
  const float aux_right = pan_aux_;
  const bool wet = patch[byte_reverb_bypass] == 0;

  if (!b.meters && monitor > synth_dsp_monitor_reverb) {
    // Nothing looks at the stages after the levels (the modulators read the buses as levelled):
    // each sample goes through all of them at once, in the order of the stage by stage path below.
    const float* reverb = b.reverb;
    b.with_gains(
        [&](auto main_level, auto aux_level, auto dry_wet_left, auto dry_wet_right, auto volume, auto fade) {
          for (size_t k = 0; k < n; ++k) {
            const float main = b.main[k] *= main_level(k);
            const float aux = b.aux[k] *= aux_level(k);
            float left = main * main_left + aux * aux_left;
            float right = main * main_right + aux * aux_right;
            if (wet) {
              left = left + (reverb[k] - left) * dry_wet_left(k);
              right = right + (reverb[k] - right) * dry_wet_right(k);
            }
            out_left[k] = left * volume(k) * fade(k);
            out_right[k] = right * volume(k) * fade(k);
          }
        },
        lane_level_main, lane_level_aux, lane_dry_wet_left, lane_dry_wet_right, lane_volume, lane_fade);
    return;
  }

  b.with_gains(
      [&](auto main_level, auto aux_level) {
        for (size_t k = 0; k < n; ++k) {
          b.main[k] *= main_level(k);
          b.aux[k] *= aux_level(k);
        }
      },
      lane_level_main, lane_level_aux);
  if (b.meters) {
    b.tap(meter_main_level, b.main);
    b.tap(meter_aux_level, b.aux);
  }

  for (size_t i = 0; i < n; ++i) {
    out_left[i] = b.main[i] * main_left + b.aux[i] * aux_left;
    out_right[i] = b.main[i] * main_right + b.aux[i] * aux_right;
  }
  if (b.meters) {
    b.tap(meter_pan_left, out_left);
    b.tap(meter_pan_right, out_right);
  }

  if (wet) {
    const float* reverb = b.reverb;
    b.with_gains(
        [&](auto left, auto right) {
          for (size_t k = 0; k < n; ++k) {
            out_left[k] = out_left[k] + (reverb[k] - out_left[k]) * left(k);
            out_right[k] = out_right[k] + (reverb[k] - out_right[k]) * right(k);
          }
        },
        lane_dry_wet_left, lane_dry_wet_right);
  }

  if (monitor <= synth_dsp_monitor_reverb) {
    std::memcpy(out_left, b.monitor, sizeof(b.monitor));
    std::memcpy(out_right, b.monitor, sizeof(b.monitor));
  }

  auto scale = [&](auto gain) {
    for (size_t k = 0; k < n; ++k) {
      out_left[k] *= gain(k);
      out_right[k] *= gain(k);
    }
  };
  b.with_gains(scale, lane_volume);
  if (b.meters) {
    b.tap(meter_out_left, out_left);
    b.tap(meter_out_right, out_right);
  }
  b.with_gains(scale, lane_fade);
}

void synth_dsp::write_meters(block_t& b) {
  // Every follower f = |x| + (f - |x|) x c per sample, c the 100 ms factor, all tapped ones in one pass; columns that
  // were not tapped hold zeros and their results are dropped.
  constexpr size_t columns = block_t::meter_columns;
  float* follower = b.snapshotter->follower;
  float f[columns] = {};
  for (size_t m = 0; m < synth_dsp_meter_count; ++m)
    f[m] = follower[m];
  for (size_t i = 0; i < n; ++i) {
    for (size_t m = 0; m < columns; ++m) {
      const float a = std::fabs(b.meter_taps[i][m]);
      f[m] = a + (f[m] - a) * dsp_one_pole_100ms_per_sample;
    }
  }
  auto tapped = [&](size_t m) { return (b.meter_tapped >> m & 1) != 0; };
  float q[synth_dsp_meter_count] = {};
  for (size_t m = 0; m < synth_dsp_meter_count; ++m) {
    if (tapped(m)) {
      follower[m] = f[m];
      q[m] = meter_quantise(f[m]);
    }
  }

  float* meters = b.meters;
  for (size_t i = 0; i < patch_osc_slot_count; ++i) {
    const bool ran = tapped(meter_osc_main + i);
    meters[meter_osc_main + i] = ran ? b.osc_main_mix[i] * q[meter_osc_main + i] : 0.0f;
    meters[meter_osc_aux + i] = ran ? b.osc_aux_mix[i] * q[meter_osc_main + i] : 0.0f;
  }
  meters[meter_main_mix] = q[meter_main_mix];
  meters[meter_aux_mix] = q[meter_aux_mix];
  for (size_t i = 0; i < patch_fx_slot_count; ++i) {
    // A skipped slot shows the level before it.
    const bool ran = tapped(meter_main_fx + i);
    meters[meter_main_fx + i] = ran ? q[meter_main_fx + i] : meters[meter_main_mix + i];
    meters[meter_aux_fx + i] = ran ? q[meter_aux_fx + i] : meters[meter_aux_mix + i];
  }
  meters[meter_main_send] = b.reverb_send_main * meters[meter_main_fx + 4];
  meters[meter_aux_send] = b.reverb_send_aux * meters[meter_aux_fx + 4];
  for (size_t m : {meter_reverb, meter_main_level, meter_aux_level, meter_pan_left, meter_pan_right, meter_out_left,
                   meter_out_right})
    meters[m] = q[m];
}
