#include "processor/VelorTuning.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t mts_no_change_semitone = 0x7F;
constexpr uint16_t mts_no_change_fraction = 0x3FFF;

// One key of MIDI Tuning Standard data; the no-change code leaves the key alone.
void apply_mts_entry(tuning_table_t& table, size_t key, uint8_t semitone_byte, uint8_t high, uint8_t low) {
  const uint8_t semitone = semitone_byte & 0x7F;
  const uint16_t fraction = static_cast<uint16_t>(((high & 0x7F) << 7) | (low & 0x7F));
  if (semitone == mts_no_change_semitone && fraction == mts_no_change_fraction)
    return;
  table.semitone[key] = semitone;
  table.fraction[key] = fraction;
}

// Equal steps of `step` semitones with the reference key at the reference pitch. The pitch of key k
// is computed on its own (never accumulated), so clamped keys do not shift their neighbours.
tuning_table_t equal_steps(tuning_reference_t reference, float step) {
  tuning_table_t table{};
  const float r = tuning_reference_pitch(reference.frequency);
  for (size_t k = 0; k < tuning_key_count; ++k) {
    const float distance = static_cast<float>(static_cast<int>(k) - static_cast<int>(reference.note));
    tuning_table_quantise(table, k, r + distance * step);
  }
  return table;
}

// Twelve steps per octave, summed as (k + r) - reference key: at 440 Hz r is exactly 69, so every
// key lands exactly on its own semitone.
tuning_table_t equal_12(tuning_reference_t reference) {
  tuning_table_t table{};
  const float r = tuning_reference_pitch(reference.frequency);
  for (size_t k = 0; k < tuning_key_count; ++k)
    tuning_table_quantise(table, k, static_cast<float>(k) + r - static_cast<float>(reference.note));
  return table;
}

// Size of a degree in semitones.
float degree_semitones(const tuning_scale_degree_t& degree) {
  if (degree.is_ratio != 1)
    return static_cast<float>(degree.value.interval) / static_cast<float>(tuning_fraction_units);
  const tuning_ratio_t ratio = degree.value.ratio;
  if (ratio.numerator == 0 || ratio.denominator == 0)
    return 0.0f;
  return 12.0f * std::log2(static_cast<float>(ratio.numerator) / static_cast<float>(ratio.denominator));
}

} // namespace

float tuning_reference_pitch(uint32_t frequency) {
  return 69.0f + 12.0f * std::log2(static_cast<float>(frequency) * (1.0f / 440000.0f));
}

void tuning_table_quantise(tuning_table_t& table, size_t key, float pitch) {
  if (!(pitch > 0.0f))
    pitch = 0.0f;
  if (pitch > 127.0f)
    pitch = 127.0f;
  const uint8_t semitone = static_cast<uint8_t>(pitch);
  // pitch - semitone is exact and below 1, so the fraction stays below 16384.
  table.semitone[key] = semitone;
  table.fraction[key] =
      static_cast<uint16_t>((pitch - static_cast<float>(semitone)) * static_cast<float>(tuning_fraction_units));
}

bool tuning_table_is_identity(const tuning_table_t& table) {
  for (size_t k = 0; k < tuning_key_count; ++k) {
    if (table.semitone[k] != k || table.fraction[k] != 0)
      return false;
  }
  return true;
}

tuning_table_t tuning_scale_t::tuning_table(tuning_reference_t reference, tuning_scale_base_t base) const {
  tuning_table_t table{};
  const size_t n = std::min<size_t>(count, tuning_scale_degree_capacity);
  if (n == 0)
    return table;

  float size[tuning_scale_degree_capacity];
  for (size_t j = 0; j < n; ++j)
    size[j] = degree_semitones(degrees[j]);

  // step[j] leads from scale position j - 1 up to position j (position 0 is the base, position j
  // is degree j - 1); step[0] closes the period.
  float step[tuning_scale_degree_capacity];
  step[0] = n == 1 ? size[0] : size[n - 1] - size[n - 2];
  for (size_t j = 1; j < n; ++j)
    step[j] = size[j - 1] - (j >= 2 ? size[j - 2] : 0.0f);

  const int period = static_cast<int>(n);
  const int reference_key = reference.note;
  const size_t start = static_cast<size_t>(((reference_key - static_cast<int>(base)) % period + period) % period);
  const float r = tuning_reference_pitch(reference.frequency);

  // A reference key above 127 still anchors the pattern; only keys inside the table are written.
  float pitch = r;
  size_t p = start;
  if (reference_key < static_cast<int>(tuning_key_count))
    tuning_table_quantise(table, static_cast<size_t>(reference_key), pitch);
  for (int key = reference_key + 1; key < static_cast<int>(tuning_key_count); ++key) {
    p = (p + 1) % n;
    pitch += step[p];
    tuning_table_quantise(table, static_cast<size_t>(key), pitch);
  }

  pitch = r;
  p = start;
  for (int key = reference_key - 1; key >= 0; --key) {
    pitch -= step[p];
    p = p == 0 ? n - 1 : p - 1;
    if (key < static_cast<int>(tuning_key_count))
      tuning_table_quantise(table, static_cast<size_t>(key), pitch);
  }
  return table;
}

tuning_table_t tuning_definition_t::tuning_table() const {
  switch (kind) {
  case tuning_kind_equal_12:
    return equal_12(reference);
  case tuning_kind_table:
    return data.table;
  case tuning_kind_scale:
    return data.scale.tuning_table(reference, base);
  case tuning_kind_edo:
    if (data.divisions == 0)
      return tuning_table_t{};
    return equal_steps(reference, 12.0f / static_cast<float>(data.divisions));
  default:
    return tuning_table_equal;
  }
}

void tuning_table_apply_mts_dump_data(tuning_table_t& table, const uint8_t* data) {
  for (size_t k = 0; k < tuning_key_count; ++k)
    apply_mts_entry(table, k, data[3 * k], data[3 * k + 1], data[3 * k + 2]);
}

tuning_table_t tuning_table_from_mts_dump_data(const uint8_t* data) {
  tuning_table_t table = tuning_table_equal;
  tuning_table_apply_mts_dump_data(table, data);
  return table;
}
