#pragma once
// What every module of a voice shares: the three abstract bases (oscillator, effect, modulator),
// their per-block argument records, the per-voice event and value arrays they read, the mapping
// slot table, the tuning table and the fixed sizes of the slot memory they live in.
//
// A voice runs one 48-sample block at 48000 Hz per call; every rate and time constant of a module
// assumes 1 ms per block. Modules are built in place in their slot's instance area by the
// factories and destroyed in place through the virtual destructor; they never own heap memory.

#include "engine/dsp/dsp_math.h"
#include "patch/patch.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t synth_dsp_block_size = 48;
inline constexpr float synth_dsp_sample_rate = 48000.0f;

// Instance areas (module objects) and external buffers (bound by `setup`) of the slots.
inline constexpr size_t synth_dsp_osc_instance_size = 0x4400;
inline constexpr size_t synth_dsp_fx_instance_size = 1536;
inline constexpr size_t synth_dsp_mod_instance_size = 512;
// An oscillator slot's buffer holds the largest delay storage of any model: the waveguide
// models' two 4096-sample float lines.
inline constexpr size_t synth_dsp_osc_buffer_size = 0x8000;
static_assert(synth_dsp_osc_buffer_size >= 2 * 4096 * sizeof(float));
inline constexpr size_t synth_dsp_fx_buffer_size = 0x60000;
inline constexpr size_t synth_dsp_mod_buffer_size = 0x4000;
inline constexpr size_t synth_dsp_reverb_buffer_size = 0x10000;
inline constexpr size_t synth_dsp_instance_alignment = 16;

// Flat slot index of the first oscillator, effect and modulator slot (a module's
// `module_index`): the general section's slots come first, then the typed sections in order.
inline constexpr uint8_t synth_dsp_flat_osc1 = patch_section_offset[patch_section_osc] / patch_general_slot_size;
inline constexpr uint8_t synth_dsp_flat_fx1 = synth_dsp_flat_osc1 + patch_osc_slot_count;
inline constexpr uint8_t synth_dsp_flat_mod1 = synth_dsp_flat_fx1 + patch_fx_slot_count;
static_assert(synth_dsp_flat_mod1 + patch_mod_slot_count + patch_mapping_slot_count == patch_flat_slot_count);

// Offset of slot `slot` of section `section` in the parameter bytes.
constexpr size_t synth_dsp_slot_offset(uint8_t section, size_t slot) {
  constexpr uint8_t slot_size[patch_section_count] = {patch_general_slot_size, patch_osc_slot_size,
                                                      patch_fx_slot_size, patch_mod_slot_size,
                                                      patch_mapping_slot_size};
  return patch_section_offset[section] + slot_size[section] * slot;
}

// Offset of parameter `param` of general module `module` (a metapatch_general ordinal).
constexpr size_t synth_dsp_general_byte(uint8_t module, uint8_t param) {
  return synth_dsp_slot_offset(patch_section_general, module) + param;
}

// Per-voice arrays, indexed by the catalogue's enumerations.
inline constexpr size_t synth_dsp_value_source_count = 51; // 47 sources, then the four `CC Out` values
inline constexpr size_t synth_dsp_trigger_lane_count = 26;
inline constexpr size_t synth_dsp_gate_lane_count = 11;
inline constexpr size_t synth_dsp_note_source_count = 10;
inline constexpr size_t synth_dsp_slot_count = 32;

// Value sources (metapatch_type_value_source_t ordinals).
inline constexpr uint8_t synth_dsp_vs_none = 0;
inline constexpr uint8_t synth_dsp_vs_expression = 1;
inline constexpr uint8_t synth_dsp_vs_ctrl1 = 2;
inline constexpr uint8_t synth_dsp_vs_pitch = 6;
inline constexpr uint8_t synth_dsp_vs_bend = 7;
inline constexpr uint8_t synth_dsp_vs_hold_pedal = 8;
inline constexpr uint8_t synth_dsp_vs_pitch_class = 9;
inline constexpr uint8_t synth_dsp_vs_arp = 10;
inline constexpr uint8_t synth_dsp_vs_velenv = 11;
inline constexpr uint8_t synth_dsp_vs_mod1 = 12;
inline constexpr uint8_t synth_dsp_vs_macro1 = 28;
inline constexpr uint8_t synth_dsp_vs_poly1 = 42;
inline constexpr uint8_t synth_dsp_vs_constant = 45;
inline constexpr uint8_t synth_dsp_vs_random = 46;
inline constexpr uint8_t synth_dsp_vs_cc_out1 = 47;
inline constexpr uint8_t synth_dsp_vs_source_count = 47; // sources a mapping or modulator may read

// Trigger lanes (metapatch_type_trigger_source_t ordinals); 1 = fired in this block.
inline constexpr uint8_t synth_dsp_trigger_none = 0;
inline constexpr uint8_t synth_dsp_trigger_mono = 1;
inline constexpr uint8_t synth_dsp_trigger_legato = 2;
inline constexpr uint8_t synth_dsp_trigger_note_on = 3;
inline constexpr uint8_t synth_dsp_trigger_legato_end = 4;
inline constexpr uint8_t synth_dsp_trigger_note_change = 5;
inline constexpr uint8_t synth_dsp_trigger_div4_1 = 6; // 6..19: the 14 clock divisions
inline constexpr uint8_t synth_dsp_trigger_trig1 = 20;
inline constexpr uint8_t synth_dsp_trigger_arp_step = 24;
inline constexpr uint8_t synth_dsp_trigger_sync_reset = 25;

// Clock division lengths in ticks at 24 per quarter note, div4_1 .. div1_48: the periods of the
// division lanes and the arpeggiator's rates.
inline constexpr size_t synth_dsp_division_count = 14;
inline constexpr uint32_t synth_dsp_division_ticks[synth_dsp_division_count] = {384, 288, 192, 96, 48, 32, 24,
                                                                                16,  12,  8,   6,  4,  3,  2};

// Gate lanes (metapatch_type_gate_source_t ordinals); 1 = open.
inline constexpr uint8_t synth_dsp_gate_none = 0;
inline constexpr uint8_t synth_dsp_gate_controller = 1;
inline constexpr uint8_t synth_dsp_gate_arp = 2;
inline constexpr uint8_t synth_dsp_gate_hold_pedal = 3;
inline constexpr uint8_t synth_dsp_gate_poly1 = 4;
inline constexpr uint8_t synth_dsp_gate_gate1 = 7;

// Note sources (metapatch_type_pitch_source_t ordinals), in tuned semitones on the MIDI scale.
inline constexpr uint8_t synth_dsp_note_fixed = 0; // always 64
inline constexpr uint8_t synth_dsp_note_pitch = 1;
inline constexpr uint8_t synth_dsp_note_arp = 2;
inline constexpr uint8_t synth_dsp_note_poly_first = 3;
inline constexpr uint8_t synth_dsp_note_poly_lowest = 6;
inline constexpr uint8_t synth_dsp_note_poly_highest = 7;
inline constexpr uint8_t synth_dsp_note_previous = 8;
inline constexpr uint8_t synth_dsp_note_previous2 = 9;

// Per MIDI note a semitone and a fraction in 1/16384 semitone. The tuned pitch of note n is
// semitone[n] + fraction[n] / 16384.
struct tuning_table_t {
  uint8_t semitone[128];
  uint16_t fraction[128];
};
static_assert(sizeof(tuning_table_t) == 384);

// Twelve-tone equal temperament: semitone[n] = n, no fractions.
extern const tuning_table_t tuning_table_equal;

// Tuned pitch of note n: semitone[n] + fraction[n] / 16384.
inline float tuning_table_note(const tuning_table_t& table, int32_t n) {
  return static_cast<float>(table.semitone[n]) + static_cast<float>(table.fraction[n]) * (1.0f / 16384.0f);
}

// Tuned pitch of a fractional note p by linear interpolation between neighbouring notes. The
// index is clamped into 0..127 first (a non-finite p reads note 0); at note 127 the table's last
// entry is used alone.
inline float tuning_table_pitch(const tuning_table_t& table, float p) {
  p = dsp_clamp(p, 0.0f, 127.0f);
  const int32_t h = static_cast<int32_t>(p);
  const float lower = tuning_table_note(table, h);
  const float upper = h > 126 ? lower : tuning_table_note(table, h + 1);
  return lower + (upper - lower) * (p - static_cast<float>(h));
}

// The mapping matrix's table of one block. A slot stands either for one patch byte (`target` is
// its address, `module` is 0x40) or for an extra target (`target` null, `module` the destination
// module number, `code` the extra-target code); a slot with a null `target` and a `module` above
// 63 is free. `value` comes first so that modules may read the table as 32 floats.
struct alignas(16) synth_dsp_slot_table_t {
  float value[synth_dsp_slot_count];
  uint8_t* target[synth_dsp_slot_count];
  uint8_t code[synth_dsp_slot_count];
  uint8_t module[synth_dsp_slot_count];
};

inline constexpr uint8_t synth_dsp_slot_no_module = 0x40;

// The value of an extra target of a module (`module_index` its destination module number): the
// first slot that carries it, or null when no mapping reaches it in this block.
const float* synth_dsp_slot_extra_target(const synth_dsp_slot_table_t& slots, uint8_t module_index, uint8_t code);

// A parameter byte read through the value convention: a byte with bit 7 set refers to slot
// (b & 0x7F) and reads that slot's value clamped to 0..127 (a reference past the 32 slots, or a
// non-finite slot value, reads 0); any other byte is its own value.
inline float synth_dsp_param_value(uint8_t b, const synth_dsp_slot_table_t* slots) {
  if (!(b & 0x80))
    return static_cast<float>(b);
  const uint8_t j = b & 0x7F;
  if (j >= synth_dsp_slot_count || !slots)
    return 0.0f;
  return dsp_clamp(slots->value[j], 0.0f, 127.0f);
}

// Unipolar scaling of a decoded value: v/128 below 127, exactly 1 at 127 and above.
constexpr float synth_dsp_unipolar(float v) {
  return v < 127.0f ? v * (1.0f / 128.0f) : 1.0f;
}

// Bipolar scaling: v/64 - 1 below 127, exactly 1 at 127 and above.
constexpr float synth_dsp_bipolar(float v) {
  return v < 127.0f ? v * (1.0f / 64.0f) - 1.0f : 1.0f;
}

// synth_dsp_unipolar and synth_dsp_bipolar of every byte taken as its own value: read from these
// tables, a plain byte costs no conversion and no branch.
template <float (*scale)(float)>
inline constexpr auto synth_dsp_byte_table = [] {
  std::array<float, 256> t{};
  for (size_t b = 0; b < t.size(); ++b)
    t[b] = scale(static_cast<float>(b));
  return t;
}();
inline constexpr const std::array<float, 256>& synth_dsp_unipolar_raw = synth_dsp_byte_table<synth_dsp_unipolar>;
inline constexpr const std::array<float, 256>& synth_dsp_bipolar_raw = synth_dsp_byte_table<synth_dsp_bipolar>;

inline float synth_dsp_unipolar_byte(uint8_t b, const synth_dsp_slot_table_t* slots) {
  if (!(b & 0x80))
    return synth_dsp_unipolar_raw[b];
  return synth_dsp_unipolar(synth_dsp_param_value(b, slots));
}

inline float synth_dsp_bipolar_byte(uint8_t b, const synth_dsp_slot_table_t* slots) {
  if (!(b & 0x80))
    return synth_dsp_bipolar_raw[b];
  return synth_dsp_bipolar(synth_dsp_param_value(b, slots));
}

struct synth_dsp_osc_process_param_t {
  float* out;        // 48 samples, written whole by the model
  float* scratch[4]; // undefined contents on entry
  const float* in_left;
  const float* in_right;
  const float* zeros;
  uint8_t* record; // the slot's 20 bytes in the working patch (the source slot's for a replicant)
  uint8_t module_index; // flat slot index 8..10
  const float* value_sources;
  const uint8_t* trigger_lanes;
  const float* note_sources;
  synth_dsp_slot_table_t* slots;
  float level; // 0..1 on entry; a model may overwrite it, the voice reads it back
  float bend;  // -1..1, unsmoothed
  bool gate;
  bool onset;
  bool glide_active;
  const tuning_table_t* tuning; // the voice passes null: its note sources are already tuned
  uint8_t* replicant_record;    // a replicant slot's own 20 bytes, else null
};

struct synth_dsp_fx_process_param_t {
  float* main_bus; // processed in place
  float* aux_bus;
  float* scratch[4];
  const float* zeros;
  const float* in_left;
  const float* in_right;
  uint8_t* record;
  uint8_t module_index; // flat slot index 11..15
  const float* value_sources;
  const uint8_t* trigger_lanes;
  const uint8_t* gate_lanes;
  const float* note_sources;
  const float* expression_levels; // 0, g, E0, E1, E2
  synth_dsp_slot_table_t* slots;
  const tuning_table_t* tuning; // always null from the voice
  float keyfollow_reference;    // always 0.375 from the voice
  uint32_t clock;               // ticks at 24 per quarter note since the clock origin
};

struct synth_dsp_mod_process_param_t {
  float out; // written by every modulator; not cleared by the voice
  uint8_t* record;
  uint8_t module_index; // flat slot index 16..31
  // The five audio blocks in `audio_source` order: none, audio left, audio right, main, aux.
  const float* zeros;
  const float* in_left;
  const float* in_right;
  const float* main_bus;
  const float* aux_bus;
  const float* value_sources;
  uint8_t* trigger_lanes;
  uint8_t* gate_lanes;
  const float* note_sources;
  synth_dsp_slot_table_t* slots;
  uint32_t clock;
};

// What a voice lends each of its modulators in one block.
struct synth_dsp_mod_voice_t {
  const float* audio[5]; // in `audio_source` order: zeros, audio left, audio right, main, aux
  const float* value_sources;
  uint8_t* trigger_lanes;
  uint8_t* gate_lanes;
  const float* note_sources;
  synth_dsp_slot_table_t* slots;
  uint32_t clock;
};

// The argument record of modulator slot `slot` (0..15) over its `record`, the output 0. Every
// field is set one by one: a zero-filled record would cost a string fill per modulator.
inline synth_dsp_mod_process_param_t synth_dsp_mod_param(const synth_dsp_mod_voice_t& v, uint8_t* record,
                                                         size_t slot) {
  synth_dsp_mod_process_param_t p;
  p.out = 0.0f;
  p.record = record;
  p.module_index = static_cast<uint8_t>(synth_dsp_flat_mod1 + slot);
  p.zeros = v.audio[0];
  p.in_left = v.audio[1];
  p.in_right = v.audio[2];
  p.main_bus = v.audio[3];
  p.aux_bus = v.audio[4];
  p.value_sources = v.value_sources;
  p.trigger_lanes = v.trigger_lanes;
  p.gate_lanes = v.gate_lanes;
  p.note_sources = v.note_sources;
  p.slots = v.slots;
  p.clock = v.clock;
  return p;
}

class synth_dsp_osc {
public:
  virtual ~synth_dsp_osc() = default;
  // Binds the slot's 32 KB external buffer; called once right after construction.
  virtual void setup(uint8_t* data) { (void)data; }
  virtual void process(synth_dsp_osc_process_param_t& param) = 0;
  // True when the model applies the slot's level itself; the voice then mixes it at level 1.
  virtual bool uses_level_internally() const { return false; }
};

class synth_dsp_fx {
public:
  virtual ~synth_dsp_fx() = default;
  // Binds the slot's 384 KB external buffer; called once right after construction.
  virtual void setup(uint8_t* data) { (void)data; }
  virtual void process(synth_dsp_fx_process_param_t& param) = 0;
};

class synth_dsp_mod {
public:
  virtual ~synth_dsp_mod() = default;
  // Binds the slot's 16 KB external buffer; called once right after construction.
  virtual void setup(uint8_t* data) { (void)data; }
  virtual void process(synth_dsp_mod_process_param_t& param) = 0;
};

// Compile-time check that a module class fits its slot's instance area.
template <class T>
inline constexpr bool synth_dsp_osc_fits =
    sizeof(T) <= synth_dsp_osc_instance_size && alignof(T) <= synth_dsp_instance_alignment;
template <class T>
inline constexpr bool synth_dsp_fx_fits =
    sizeof(T) <= synth_dsp_fx_instance_size && alignof(T) <= synth_dsp_instance_alignment;
template <class T>
inline constexpr bool synth_dsp_mod_fits =
    sizeof(T) <= synth_dsp_mod_instance_size && alignof(T) <= synth_dsp_instance_alignment;
