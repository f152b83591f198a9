#pragma once
// Tuning definitions and the tables built from them.
//
// The engine plays every key through a tuning_table_t: key k sounds at semitone[k] +
// fraction[k] / 16384 on the MIDI note scale (69 = A4 at 440 Hz). Every source of a tuning (the
// built-in scales, imported files, MIDI Tuning Standard dumps) describes it as a small fixed-size
// tuning_definition_t that turns itself into such a table. Everything here is plain data and pure
// functions: nothing allocates, locks or fails, so the MIDI Tuning Standard helpers may run on the
// audio thread.

#include "engine/voice/synth_dsp_module.h"

#include <cstddef>
#include <cstdint>

inline constexpr size_t tuning_key_count = 128;
inline constexpr uint16_t tuning_fraction_units = 16384; // fraction steps per semitone
inline constexpr size_t tuning_mts_data_size = 3 * tuning_key_count; // frequency data of a bulk dump

// The pitch anchor of a definition: key `note` sounds at `frequency` millihertz.
struct tuning_reference_t {
  uint32_t frequency; // millihertz, 440000 = 440 Hz
  uint8_t note;       // the reference key, 0..127
};

// The key on which degree 0 (the implicit 1/1) of a scale lies.
using tuning_scale_base_t = uint8_t;

struct tuning_ratio_t {
  uint16_t numerator;
  uint16_t denominator;
};

// One degree of a scale: an interval above the base in 1/16384 semitone, or in the same four bytes
// a ratio; `is_ratio` (1) selects the ratio form.
struct tuning_scale_degree_t {
  union {
    int32_t interval;
    tuning_ratio_t ratio;
  } value;
  uint8_t is_ratio;
};

constexpr tuning_scale_degree_t tuning_degree_interval(int32_t interval) { return {{.interval = interval}, 0}; }
constexpr tuning_scale_degree_t tuning_degree_ratio(uint16_t numerator, uint16_t denominator) {
  return {{.ratio = {numerator, denominator}}, 1};
}

inline constexpr size_t tuning_scale_degree_capacity = 47;

// The intervals above the base in ascending order, the base itself left out; the last degree in use
// is the period after which the pattern repeats.
struct tuning_scale_t {
  tuning_scale_degree_t degrees[tuning_scale_degree_capacity];
  uint8_t count; // degrees in use, 0..47; more are read as 47

  // Key `reference.note` gets the reference pitch exactly; the keys above and below follow the
  // scale's steps from the reference key's position in the pattern, which `base` fixes.
  tuning_table_t tuning_table(tuning_reference_t reference, tuning_scale_base_t base) const;
};

enum tuning_kind_t : uint8_t {
  tuning_kind_none = 0,     // the identity table
  tuning_kind_equal_12 = 1, // twelve equal steps per octave around the reference
  tuning_kind_table = 3,    // the table itself
  tuning_kind_scale = 4,    // a scale of degrees
  tuning_kind_edo = 5,      // N equal steps per octave around the reference
  // 2 is reserved; 2 and 6..255 build the identity table.
};

// What the data area of a definition holds, by kind.
union tuning_definition_data_t {
  tuning_table_t table;  // tuning_kind_table
  tuning_scale_t scale;  // tuning_kind_scale
  uint32_t divisions;    // tuning_kind_edo: steps per octave
};
static_assert(sizeof(tuning_definition_data_t) == sizeof(tuning_table_t));

struct tuning_definition_t {
  tuning_definition_data_t data;
  tuning_reference_t reference;
  tuning_scale_base_t base;
  tuning_kind_t kind;

  tuning_table_t tuning_table() const;
};

// Reference pitch on the MIDI note scale of a frequency in millihertz (440000 gives 69).
float tuning_reference_pitch(uint32_t frequency);

// Writes one key's pitch, given in semitones, as a table entry: clamped to 0..127 (a non-finite
// pitch reads as 0), whole semitone by truncation, the rest in 1/16384 semitone.
void tuning_table_quantise(tuning_table_t& table, size_t key, float pitch);

bool tuning_table_is_identity(const tuning_table_t& table);

// Applies the 384-byte frequency data of a MIDI Tuning Standard bulk dump (three bytes per key, key
// 0 first: semitone, fraction high 7 bits, fraction low 7 bits) to `table`. A key coded 7F 7F 7F
// ("no change") keeps its entry. Reads exactly 384 bytes.
void tuning_table_apply_mts_dump_data(tuning_table_t& table, const uint8_t* data);

// The table a bulk dump's frequency data encodes, unchanged keys staying at equal temperament.
tuning_table_t tuning_table_from_mts_dump_data(const uint8_t* data);
