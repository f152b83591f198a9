// The cost model. The figures are those of the hardware instrument that shares the patch format,
// in percent of its per-voice budget, so that a patch is judged heavy or light the same way on
// both. Enumerated bytes outside their type (damaged or foreign files) never index past a table:
// they count as one voice, 1x oversampling, lowest quality, and an X3 waveform above ring as square.

#include "patch/metapatch_cost.h"

namespace {

// Scale from the hardware's usable 94 percent to the whole budget.
constexpr float load_scale = 1.0638298f;

constexpr uint8_t osc_replicant = 60;

// Voice count bytes 1, 2, 3 as a column 0, 1, 2; other values count as one voice.
int voice_column(uint8_t voices) {
  if (voices == 2)
    return 1;
  if (voices == 3)
    return 2;
  return 0;
}

// Oversampling bytes 0 (1x), 1 (2x), 2 (4x) as a column; other values count as 1x.
int oversampling_column(uint8_t oversampling) { return oversampling == 1 || oversampling == 2 ? oversampling : 0; }

// Quality bytes lowest (0) .. highest (4) as a row; other values count as lowest.
int quality_row(uint8_t quality) { return quality <= 4 ? quality : 0; }

float by_oversampling(const float (&cost)[3], uint8_t oversampling) { return cost[oversampling_column(oversampling)]; }

} // namespace

float metapatch_section_general_module_reverb_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return slot[0] != 0 ? 0.0f : 13.0f; // byte 0: bypass
}

float metapatch_section_mappings_module_mapping_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return slot[0] != 0 ? 0.4167f : 0.0f; // byte 0: source; 0 leaves the mapping free
}

float metapatch_section_osc_module_tressel_x3_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  switch (slot[6]) { // waveform: square, saw, triangle, sine, ring
  case 1:
  case 2:
  case 3:
    return 6.5f;
  case 4:
    return 4.0f;
  default:
    return 8.34f;
  }
}

float metapatch_section_osc_module_modal_resonator_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  static constexpr float cost[5][3] = {{12, 18, 23}, {15, 24, 32}, {18, 29, 41}, {21, 35, 49}, {27, 47, 67}};
  return cost[quality_row(slot[9])][voice_column(slot[8])];
}

float metapatch_section_fx_module_modal_resonator_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  static constexpr float cost[5][3] = {{14, 19, 24}, {16, 24, 32}, {19, 30, 41}, {22, 36, 50}, {28, 48, 68}};
  return cost[quality_row(slot[12])][voice_column(slot[8])];
}

// Rows: structure 0, structure above 0.
float metapatch_section_osc_module_string_resonator_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  static constexpr float cost[2][3] = {{17, 28, 39}, {18, 29, 40}};
  return cost[slot[4] != 0][voice_column(slot[8])];
}

float metapatch_section_fx_module_string_resonator_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  static constexpr float cost[2][3] = {{18, 29, 39}, {19, 30, 41}};
  return cost[slot[4] != 0][voice_column(slot[8])];
}

// Grain density x = byte / 128: flat up to 0.4, then a parabola up to 48.2 at full density.
float metapatch_section_fx_module_granular_processor_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  const float x = slot[6] >= 127 ? 1.0f : static_cast<float>(slot[6]) / 128.0f;
  if (x <= 0.2f)
    return 13.0f;
  if (x <= 0.4f)
    return 15.0f;
  return (50.6993f * x - 16.7902f) * x + 14.2867f;
}

float metapatch_section_fx_module_fm_operator_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({10.8f, 34.5f, 52.0f}, slot[11]);
}

float metapatch_section_fx_module_crossfolder_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({5.8f, 29.66667f, 36.5f}, slot[6]);
}

float metapatch_section_fx_module_ringmod_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({7.2f, 32.5f, 42.0f}, slot[7]);
}

float metapatch_section_fx_module_xormod_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({6.2f, 30.5f, 38.0f}, slot[6]);
}

float metapatch_section_fx_module_cmpmod_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({6.2f, 32.0f, 38.0f}, slot[6]);
}

float metapatch_section_fx_module_crossfader_drive_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({5.6f, 29.3333f, 36.5f}, slot[6]);
}

float metapatch_section_fx_module_saturating_amplifier_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({3.2f, 18.0f, 20.5f}, slot[4]);
}

float metapatch_section_fx_module_drive_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return by_oversampling({2.0f, 16.0f, 17.0f}, slot[4]);
}

float metapatch_section_fx_module_compressor_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return slot[10] != 0 ? 8.2f : 6.0f; // byte 10: lookahead, 0 = none
}

// Byte 10 is the gate's `inverted` switch, its lookahead being byte 11. The hardware's figures
// are keyed to byte 10 and this model shares them, so byte 10 it stays.
float metapatch_section_fx_module_noise_gate_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return slot[10] != 0 ? 7.6f : 5.4f;
}

float metapatch_section_osc_module_melodica_cpu_load(uint8_t* slot, const metapatch_module_t*) {
  return slot[6] != 0 ? 17.34f : 5.67f; // byte 6: oversampling on or off
}

float metapatch_cpu_load(uint8_t* data) {
  if (!data)
    return 100.0f;
  float sum = 0.0f;
  float osc_cost[patch_osc_slot_count] = {};
  for (uint8_t s = 0; s < patch_section_count; ++s) {
    for (uint8_t slot = 0; slot < metapatch_section[s].slot_count; ++slot) {
      const metapatch_module_t* module = metapatch_module(data, {s, slot});
      if (!module)
        continue;
      uint8_t* bytes = metapatch_module_param(data, {s, slot});
      float cost = module->cost_hook ? module->cost_hook(bytes, module) : module->cost;
      if (s == patch_section_osc && slot < patch_osc_slot_count) {
        // A replicant repeats the oscillator before it, and costs what that one costs.
        if (slot > 0 && bytes[0] == osc_replicant)
          cost = osc_cost[slot - 1];
        osc_cost[slot] = cost;
      }
      sum += cost;
    }
  }
  return sum * load_scale;
}
