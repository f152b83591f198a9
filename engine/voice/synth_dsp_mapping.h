#pragma once
// The mapping matrix: each block, the 32 mappings of the patch shape their value sources and add
// them to parameter bytes or extra targets of modules. Every modulated byte of the working patch
// is replaced by a reference to a slot of the block's slot table (0x80 + slot) and written back
// with its stored value at the end of the block.

#include "engine/voice/synth_dsp_module.h"

#include <cstddef>
#include <cstdint>

// A linear ramp toward a moving target over a time taken from the smoothing tables; restarts from
// its current value whenever the target or the smoothing value changes. Used by the mappings and
// by the voice's glide.
struct synth_dsp_smoother_t {
  float current;
  float last_smoothing;
  uint64_t blocks_left;
  float step;
  float target;
};

// Restarts the smoother toward y with smoothing value sm (0..1; position sm x 127 in the
// smoothing tables).
void synth_dsp_smoother_restart(synth_dsp_smoother_t& s, float y, float sm);

// One block of the smoother toward y with smoothing value sm.
inline void synth_dsp_smoother_follow(synth_dsp_smoother_t& s, float y, float sm) {
  if (sm != s.last_smoothing || y != s.target)
    synth_dsp_smoother_restart(s, y, sm);
  if (s.blocks_left > 0) {
    s.current += s.step;
    --s.blocks_left;
  } else {
    s.current = y;
  }
}

// What a mapping found in an earlier block, kept to be used again while its inputs are the same:
// its target (a function of the destination module, the destination parameter and the ordinal
// byte of the destination slot) and its shaped value (a function of the source value and the
// range and curve bytes). Zeroed memory knows nothing yet.
struct synth_dsp_mapping_memo_t {
  bool target_known;
  uint8_t destination;
  uint8_t param;
  bool typed;          // the destination section is typed: its slot's byte 0 is its ordinal
  uint16_t slot_start; // the destination slot's first byte
  uint8_t ordinal;
  enum kind_t : uint8_t { no_target, byte_target, extra_target };
  kind_t target_kind;
  uint8_t extra_code;
  uint16_t byte_offset;
  bool shape_known;
  uint8_t range_min, range_max, curve; // the bytes, none of them modulated
  uint32_t source_bits;
  float shaped;
  // Its output (a function of all its bytes, its source and sidechain values and its smoother),
  // known while none of its bytes is modulated and its smoother rests on the shaped value.
  bool out_known;
  uint8_t bytes[patch_mapping_slot_size];
  uint32_t sidechain_bits;
  float out;
};

// Runs the 32 mappings (31 down to 0) on the working patch. Reads the value sources as the
// previous block left them; fills `slots` afresh and rewrites the mapped bytes; writes each
// mapping's output into `outputs` when it is not null (32 floats). `memo` (32 records) carries
// what the mappings found from block to block. Returns the number of slots given out: they are
// slots 0..count-1, the rest are free.
size_t synth_dsp_mapping_process(uint8_t* patch, const float* value_sources, synth_dsp_smoother_t* smoothers,
                                 synth_dsp_mapping_memo_t* memo, synth_dsp_slot_table_t& slots, float* outputs);

// Writes every byte that a slot stood for back to its stored value and reports, per slot, the
// byte's index (-1 for free and extra-target slots) and its modulated value 0..127 (truncated).
// `used` is the count synth_dsp_mapping_process returned: the slots from there on are free.
void synth_dsp_mapping_restore(uint8_t* patch, const synth_dsp_slot_table_t& slots, size_t used, int16_t* target_offset,
                               uint8_t* target_value);
