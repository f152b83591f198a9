// The mapping matrix.

#include "engine/voice/synth_dsp_mapping.h"

#include "engine/dsp/dsp_math.h"
#include "engine/voice/synth_dsp_tables.h"
#include "patch/dsp_tables.h"
#include "patch/metapatch.h"
#include "patch/metapatch_modules.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <utility>

namespace {

namespace mp = metapatch_mappings_mapping_param;
constexpr uint8_t byte_source = mp::source;
constexpr uint8_t byte_destination_module = mp::destination_module;
constexpr uint8_t byte_destination_param = mp::destination_param;
constexpr uint8_t byte_amount = mp::amount;
constexpr uint8_t byte_min = mp::min;
constexpr uint8_t byte_max = mp::max;
constexpr uint8_t byte_curve = mp::curve;
constexpr uint8_t byte_smoothing = mp::smoothing;
constexpr uint8_t byte_scale = mp::scale;
constexpr uint8_t byte_sidechain = mp::sidechain;
constexpr uint8_t byte_sidechain_amount = mp::sidechain_amount;

constexpr uint8_t max_destination = patch_flat_slot_count - 1;

bool is_source(uint8_t s) {
  return s >= 1 && s < synth_dsp_vs_source_count;
}

// Slots are given out in ascending order, so slots 0..used-1 are taken and the rest are free.

// The slot that stands for `byte`, or the next free one made to stand for it; -1 when none is left.
// A byte given a slot holds the slot's reference from then on, so the reference finds the slot
// (a stored byte that only looks like a reference fails the target check).
int slot_for_byte(synth_dsp_slot_table_t& slots, size_t& used, uint8_t* byte) {
  if (*byte & 0x80) {
    const size_t j = *byte & 0x7F;
    if (j < used && slots.target[j] == byte)
      return static_cast<int>(j);
  }
  if (used == synth_dsp_slot_count)
    return -1;
  const size_t j = used++;
  slots.target[j] = byte;
  slots.code[j] = *byte;
  slots.value[j] = static_cast<float>(*byte);
  *byte = static_cast<uint8_t>(0x80 + j);
  return static_cast<int>(j);
}

// The slot that carries extra target `code` of destination module `module`, or the next free one
// made to; -1 when none is left.
int slot_for_extra_target(synth_dsp_slot_table_t& slots, size_t& used, uint8_t module, uint8_t code) {
  for (size_t j = 0; j < used; ++j) {
    if (!slots.target[j] && slots.module[j] == module && slots.code[j] == code)
      return static_cast<int>(j);
  }
  if (used == synth_dsp_slot_count)
    return -1;
  const size_t j = used++;
  slots.module[j] = module;
  slots.code[j] = code;
  slots.value[j] = 0.0f;
  return static_cast<int>(j);
}

// Range, inversion and curve: the shaped value y of source value s, with the range bounds lo and
// hi and the curve c decoded from the mapping's bytes.
float shape(float s, float lo, float hi, float c) {
  const float bottom = lo < hi ? lo : hi;
  const float top = lo < hi ? hi : lo;
  const float magnitude = std::fabs(s);
  float u;
  if (top == bottom) {
    // A zero-width range is a step at the bound.
    u = magnitude >= bottom ? 1.0f : 0.0f;
  } else {
    u = dsp_clamp((magnitude - bottom) / (top - bottom), 0.0f, 1.0f);
  }
  if (hi < lo)
    u = 1.0f - u;

  // Curve: concave through linear (c = 0.5) to convex.
  const float lin = synth_dsp_curve_read(synth_dsp_curve_linear, u);
  float y;
  if (c < 0.5f) {
    const float a = synth_dsp_curve_read(synth_dsp_curve_concave, u);
    y = a + (lin - a) * (2.0f * c);
  } else {
    const float b = synth_dsp_curve_read(synth_dsp_curve_convex, u);
    y = lin + (b - lin) * (2.0f * c - 1.0f);
  }
  return s < 0.0f ? -y : y;
}

// Every slot free: no value, no byte, no module. Stored one vector after another without a loop:
// the compiler would make string instructions of loops, which are slow to start.
constexpr size_t vector_bytes = 16;

template <class T, size_t... i>
void fill_vectors(T (&field)[synth_dsp_slot_count], __m128i x, std::index_sequence<i...>) {
  static_assert(sizeof...(i) * vector_bytes == sizeof(field));
  __m128i* p = reinterpret_cast<__m128i*>(field);
  (_mm_store_si128(p + i, x), ...);
}

template <class T>
void fill_vectors(T (&field)[synth_dsp_slot_count], __m128i x) {
  fill_vectors(field, x, std::make_index_sequence<synth_dsp_slot_count * sizeof(T) / vector_bytes>{});
}

void clear_slots(synth_dsp_slot_table_t& slots) {
  fill_vectors(slots.value, _mm_setzero_si128());
  fill_vectors(slots.target, _mm_setzero_si128());
  fill_vectors(slots.code, _mm_setzero_si128());
  fill_vectors(slots.module, _mm_set1_epi8(static_cast<char>(synth_dsp_slot_no_module)));
}

uint32_t bits(float x) {
  return std::bit_cast<uint32_t>(x);
}

// The shaped value of mapping `m` for source value s, from the memo when s and the range and
// curve bytes are those it was last computed from and none of those bytes is modulated (plain
// bytes decode to the same values every block).
float shape_memo(float s, const uint8_t* m, const synth_dsp_slot_table_t& slots, synth_dsp_mapping_memo_t& memo) {
  const uint8_t range_min = m[byte_min];
  const uint8_t range_max = m[byte_max];
  const uint8_t curve = m[byte_curve];
  const bool plain = ((range_min | range_max | curve) & 0x80) == 0;
  if (plain && memo.shape_known && memo.source_bits == bits(s) && memo.range_min == range_min &&
      memo.range_max == range_max && memo.curve == curve)
    return memo.shaped;
  const float lo = synth_dsp_param_value(range_min, &slots) / 127.0f;
  const float hi = synth_dsp_param_value(range_max, &slots) / 127.0f;
  const float c = synth_dsp_unipolar_byte(curve, &slots);
  memo.shape_known = plain;
  memo.source_bits = bits(s);
  memo.range_min = range_min;
  memo.range_max = range_max;
  memo.curve = curve;
  memo.shaped = shape(s, lo, hi, c);
  return memo.shaped;
}

// Where mapping `m` points, into the memo: no valid target, the patch byte at `byte_offset`, or
// extra target `extra_code` of the destination module. Looked up in the catalogue only when the
// destination, the parameter or the destination slot's ordinal byte differ from the memo's.
void resolve_target(const uint8_t* patch, const uint8_t* m, synth_dsp_mapping_memo_t& memo) {
  const uint8_t destination = m[byte_destination_module];
  const uint8_t param = m[byte_destination_param];
  if (memo.target_known && memo.destination == destination && memo.param == param &&
      (!memo.typed || patch[memo.slot_start] == memo.ordinal))
    return;
  const metapatch_slot_ref_t where = metapatch.destination_slots[destination];
  const metapatch_section_t& section = metapatch_section[where.section];
  const size_t slot_start = patch_section_offset[where.section] + section.slot_size * where.slot;
  memo.target_known = true;
  memo.destination = destination;
  memo.param = param;
  memo.typed = section.typed;
  memo.slot_start = static_cast<uint16_t>(slot_start);
  memo.ordinal = section.typed ? patch[slot_start] : 0;
  memo.target_kind = synth_dsp_mapping_memo_t::no_target;
  if (!section.modules)
    return;
  const metapatch_module_t* module = metapatch_module(patch, {where.section, where.slot});
  if (!module || !module->targets || module->target_count == 0 || param >= module->target_count)
    return;
  const uint8_t t = module->targets[param];
  if (t < metapatch_extra_target_base) {
    if (t >= module->param_count || t >= section.slot_size)
      return;
    memo.target_kind = synth_dsp_mapping_memo_t::byte_target;
    memo.byte_offset = static_cast<uint16_t>(slot_start + t);
    return;
  }
  const uint8_t e = t - metapatch_extra_target_base;
  if (e >= module->extra_target_count)
    return;
  memo.target_kind = synth_dsp_mapping_memo_t::extra_target;
  memo.extra_code = e;
}

// The slot of mapping `m`'s target, given out on first use; -1 when the target is not valid or no
// slot is left. `byte_target` tells a patch byte from an extra target.
int target_slot(uint8_t* patch, const uint8_t* m, synth_dsp_slot_table_t& slots, size_t& used, bool& byte_target,
                synth_dsp_mapping_memo_t& memo) {
  resolve_target(patch, m, memo);
  if (memo.target_kind == synth_dsp_mapping_memo_t::no_target)
    return -1;
  byte_target = memo.target_kind == synth_dsp_mapping_memo_t::byte_target;
  if (byte_target)
    return slot_for_byte(slots, used, patch + memo.byte_offset);
  return slot_for_extra_target(slots, used, m[byte_destination_module], memo.extra_code);
}

// The output of mapping `m` before its target's range: amount (with the sidechain) times the
// smoothed shaped value times the scale. Taken from the memo when its bytes are those it was last
// computed from and none is modulated, its source and sidechain values are the same, and its
// smoother rests on the shaped value: following the smoother again would leave it as it is.
float mapping_output(const uint8_t* m, const float* value_sources, synth_dsp_smoother_t& smoother,
                     const synth_dsp_slot_table_t& slots, synth_dsp_mapping_memo_t& memo) {
  const uint8_t source = m[byte_source];
  const uint8_t sidechain = m[byte_sidechain];
  const uint32_t sidechain_bits = is_source(sidechain) ? bits(value_sources[sidechain]) : 0;
  if (memo.out_known && memo.source_bits == bits(value_sources[source]) && smoother.blocks_left == 0 &&
      bits(smoother.current) == bits(memo.shaped) && memo.sidechain_bits == sidechain_bits &&
      std::memcmp(memo.bytes, m, patch_mapping_slot_size) == 0)
    return memo.out;

  const float y = shape_memo(value_sources[source], m, slots, memo);
  synth_dsp_smoother_follow(smoother, y, synth_dsp_unipolar_byte(m[byte_smoothing], &slots));
  float a = synth_dsp_bipolar_byte(m[byte_amount], &slots);
  if (is_source(sidechain)) {
    a += synth_dsp_bipolar_byte(m[byte_sidechain_amount], &slots) * value_sources[sidechain];
    a = dsp_clamp(a, -1.0f, 1.0f);
  }
  const float out = a * smoother.current * synth_dsp_unipolar_byte(m[byte_scale], &slots);
  uint8_t modulated = 0;
  for (size_t i = 0; i < patch_mapping_slot_size; ++i)
    modulated |= m[i] & 0x80;
  memo.out_known = modulated == 0;
  std::memcpy(memo.bytes, m, patch_mapping_slot_size);
  memo.sidechain_bits = sidechain_bits;
  memo.out = out;
  return out;
}

} // namespace

void synth_dsp_smoother_restart(synth_dsp_smoother_t& s, float y, float sm) {
  s.last_smoothing = sm;
  s.target = y;
  const float f = sm * 127.0f;
  const float duration = dsp_lut_interpolate(dsp_lut_glide_time, dsp_lut_glide_time_size, f);
  s.blocks_left = static_cast<uint64_t>(duration);
  s.step = s.blocks_left > 0
               ? (y - s.current) * dsp_lut_interpolate(synth_dsp_smoothing_reciprocal, synth_dsp_smoothing_size, f)
               : 0.0f;
}

size_t synth_dsp_mapping_process(uint8_t* patch, const float* value_sources, synth_dsp_smoother_t* smoothers,
                                 synth_dsp_mapping_memo_t* memo, synth_dsp_slot_table_t& slots, float* outputs) {
  clear_slots(slots);
  size_t used = 0;
  if (outputs)
    std::fill_n(outputs, patch_mapping_slot_count, 0.0f);

  for (int k = static_cast<int>(patch_mapping_slot_count) - 1; k >= 0; --k) {
    const uint8_t* m = patch + synth_dsp_slot_offset(patch_section_mappings, static_cast<size_t>(k));
    const uint8_t source = m[byte_source];
    if (!is_source(source) || m[byte_destination_module] > max_destination)
      continue;
    bool byte_target;
    const int j = target_slot(patch, m, slots, used, byte_target, memo[k]);
    if (j < 0)
      continue;

    const float out = mapping_output(m, value_sources, smoothers[k], slots, memo[k]);
    if (outputs)
      outputs[k] = out;

    if (byte_target) {
      slots.value[j] = dsp_clamp(slots.value[j] + out * 127.0f, 0.0f, 127.0f);
    } else {
      slots.value[j] += out;
    }
  }
  return used;
}

void synth_dsp_mapping_restore(uint8_t* patch, const synth_dsp_slot_table_t& slots, size_t used, int16_t* target_offset,
                               uint8_t* target_value) {
  for (size_t j = 0; j < synth_dsp_slot_count; ++j)
    target_offset[j] = -1;
  for (size_t j = 0; j < used; ++j) {
    uint8_t* byte = slots.target[j];
    if (!byte)
      continue;
    target_offset[j] = static_cast<int16_t>(byte - patch);
    target_value[j] = static_cast<uint8_t>(dsp_clamp(slots.value[j], 0.0f, 127.0f));
    *byte = slots.code[j];
  }
}
