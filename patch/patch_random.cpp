// Random patch generation. The order of the dsp_random draws below is part of the behaviour: every
// draw is its own statement, never two in one expression (C++ leaves their order unspecified there).
//
// Notation in the comments: r % n is (dsp_random() >> 16) % n and r & m is (dsp_random() >> 16) & m,
// each a fresh draw. Slots are indexed from 0 in the code.

#include "patch/patch_random.h"

#include "patch/dsp_random.h"
#include "patch/metapatch.h"
#include "patch/metapatch_cost.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_transaction.h"

#include <cstring>

namespace {

namespace general_param = metapatch_general_general_param;
namespace velenv_param = metapatch_general_velocity_envelope_param;
namespace mix_param = metapatch_general_mix_main_param;
namespace reverb_param = metapatch_general_reverb_param;
namespace arp_param = metapatch_general_arp_param;
namespace macros_param = metapatch_general_macros_param;
namespace mapping_param = metapatch_mappings_mapping_param;
namespace env_param = metapatch_mod_env_simple_param;
namespace lfo_param = metapatch_mod_lfo_simple_param;
namespace svf_param = metapatch_fx_filter_svf_param;
namespace amp_param = metapatch_fx_saturating_amplifier_param;
namespace modal_param = metapatch_fx_modal_resonator_param;
namespace string_param = metapatch_fx_string_resonator_param;
namespace snare_param = metapatch_fx_snare_drum_param;

// Value sources: modulator slot s is mod1 + s, macro n (1..14) is macro1 + n - 1.
constexpr uint8_t source_mod1 = 12;
constexpr uint8_t source_macro1 = 28;
constexpr uint8_t source_random = 46;
constexpr uint8_t macro_count = 14;
constexpr uint8_t pitch_source_controller = 1;
constexpr uint8_t noise_source_right_input = 2;

// Effects are added only while the cost model stays below this (percent of the hardware's budget).
constexpr float cost_limit = 85.0f;

// Termination of the redraw loops. The recipe redraws an oscillator kind until it is allowed
// (54 of 60 draws are) and a further effect until it differs from the earlier ones (at least 12 of
// 14 do); with any working generator a few draws suffice, but a degenerate one (a constant word)
// would loop for ever. Both loops stop after max_redraws draws: the oscillator takes the next
// allowed kind above the last draw, the effect phase ends. Refusals for cost are bounded at 30 by
// the recipe itself and also end the phase. max_redraws is far beyond any real run: 64 refused
// draws in a row have a probability below (1/7)^64. Every other loop is counted: three further
// effects, 15 modulation passes, at most as many parameter tries as the module has parameters.
constexpr int max_redraws = 64;
constexpr int max_cost_refusals = 30;

// Scales of the recipe's arithmetic are exact decimal fractions; they are kept in percent so that
// every "integer part" is an exact integer division.
constexpr uint32_t percent = 100;

uint32_t draw_mod(uint32_t n) {
  const uint32_t r = dsp_random() >> 16;
  return n ? r % n : 0;
}

uint32_t draw_mask(uint32_t mask) { return (dsp_random() >> 16) & mask; }

bool draw_bit16() { return ((dsp_random() >> 16) & 1) != 0; }

// A draw whose bits 16 and 17 are both clear: one chance in four.
bool draw_one_in_four() { return (dsp_random() & 0x30000) == 0; }

uint8_t* slot_bytes(uint8_t* data, uint8_t section, uint8_t slot) {
  return metapatch_module_param(data, {section, slot});
}

uint8_t* general_bytes(uint8_t* data, uint8_t slot) { return slot_bytes(data, patch_section_general, slot); }

// Brings a drawn number into the value range of `type`, so that no byte leaves its type whatever
// the catalogue's ranges are.
uint8_t fit(const metapatch_type_t& type, uint32_t v) {
  switch (type.representation) {
  case metapatch_repr_enumerated:
    if (type.value_count == 0)
      return 0;
    return static_cast<uint8_t>(v < type.value_count ? v : type.value_count - 1);
  case metapatch_repr_range:
    if (v < type.minimum)
      return type.minimum;
    return static_cast<uint8_t>(v > type.maximum ? type.maximum : v);
  default:
    return static_cast<uint8_t>(v > 127 ? 127 : v);
  }
}

uint32_t value_count(const metapatch_type_t& type) {
  return type.value_count > 128 ? 128 : static_cast<uint32_t>(type.value_count);
}

// Stores kind `kind` in byte 0 of the slot and the module's defaults in its other parameter bytes.
// Null (slot untouched) when the section has no such kind.
const metapatch_module_t* place(uint8_t* data, uint8_t section, uint8_t slot, uint8_t kind) {
  const metapatch_section_t& s = metapatch_section[section];
  if (kind >= s.module_count)
    return nullptr;
  const metapatch_module_t& module = s.modules[kind];
  uint8_t* bytes = slot_bytes(data, section, slot);
  bytes[0] = kind;
  for (uint64_t i = 1; i < module.param_count && i < s.slot_size; ++i)
    bytes[i] = module.params[i].default_value;
  return &module;
}

// A plain random value of a type: r % count (enumerated), minimum + r % maximum (range), r % 127.
uint8_t random_value(const metapatch_type_t& type) {
  switch (type.representation) {
  case metapatch_repr_enumerated:
    return fit(type, draw_mod(value_count(type)));
  case metapatch_repr_range:
    return fit(type, type.minimum + draw_mod(type.maximum));
  default:
    return fit(type, draw_mod(127));
  }
}

// Draws every randomisable parameter from 1 on; the others keep their defaults.
void randomise(uint8_t* data, uint8_t section, uint8_t slot, const metapatch_module_t& module) {
  uint8_t* bytes = slot_bytes(data, section, slot);
  for (uint64_t i = 1; i < module.param_count && i < metapatch_section[section].slot_size; ++i) {
    const metapatch_param_t& p = module.params[i];
    if (p.randomisable && p.type)
      bytes[i] = random_value(*p.type);
  }
}

// How far a further effect's values may go: dry/wet offset and scale, general offset and scale.
struct effect_scales_t {
  uint32_t dry_wet_offset;
  uint32_t offset;
  uint32_t dry_wet_percent;
  uint32_t value_percent;
};

effect_scales_t effect_scales(uint8_t kind) {
  switch (kind) {
  case metapatch_fx::booster:
    return {64, 0, 100, 50};
  case metapatch_fx::pitch_shifter:
    return {32, 0, 50, 100};
  case metapatch_fx::delay:
    return {32, 0, 50, 70};
  case metapatch_fx::granular_processor:
    return {0, 0, 15, 25};
  case metapatch_fx::modal_resonator:
  case metapatch_fx::string_resonator:
    return {32, 32, 100, 70};
  default:
    return {32, 0, 100, 100};
  }
}

bool is_dry_wet(const metapatch_type_t* type) { return type && type->type_class == metapatch_class_dry_wet; }

// Randomises a further effect with its kind's scales. Bipolar values stay near their centre, mix
// amounts above their offset.
void randomise_effect(uint8_t* data, uint8_t slot, const metapatch_module_t& module) {
  const effect_scales_t s = effect_scales(module.ordinal);
  uint8_t* bytes = slot_bytes(data, patch_section_fx, slot);
  for (uint64_t i = 1; i < module.param_count && i < patch_fx_slot_size; ++i) {
    const metapatch_param_t& p = module.params[i];
    if (!p.type)
      continue;
    const metapatch_type_t& type = *p.type;
    if (!p.randomisable) {
      if (is_dry_wet(&type))
        bytes[i] = fit(type, draw_mod(95) * s.value_percent / percent + 32);
      continue;
    }
    if (type.representation != metapatch_repr_continuous) {
      bytes[i] = random_value(type);
    } else if (type.bipolar) {
      // ((r % 63) - 32) x V + 64, never below 64 - 32 = 32, so integer division is the integer part.
      const int32_t x = static_cast<int32_t>(draw_mod(63)) - 32;
      const int32_t scaled = x * static_cast<int32_t>(s.value_percent) + 64 * static_cast<int32_t>(percent);
      bytes[i] = fit(type, static_cast<uint32_t>(scaled) / percent);
    } else if (is_dry_wet(&type)) {
      bytes[i] = fit(type, draw_mod(127 - s.dry_wet_offset) * s.dry_wet_percent / percent + s.dry_wet_offset);
    } else {
      bytes[i] = fit(type, draw_mod(127 - s.offset) * s.value_percent / percent + s.offset);
    }
  }
}

// Position of parameter (or extra target) `param` in the module's target list, or -1.
int target_position(const metapatch_module_t& module, uint8_t param) {
  if (!module.targets)
    return -1;
  for (uint64_t i = 0; i < module.target_count && i < 128; ++i) {
    if (module.targets[i] == param)
      return static_cast<int>(i);
  }
  return -1;
}

bool source_used(const uint8_t* data, uint8_t source) {
  const uint8_t* mappings = data + patch_section_offset[patch_section_mappings];
  for (uint8_t i = 0; i < patch_mapping_slot_count; ++i) {
    const uint8_t* m = mappings + patch_mapping_slot_size * i;
    if (m[mapping_param::source] == source || m[mapping_param::sidechain] == source)
      return true;
  }
  return false;
}

bool synth_oscillator_allowed(uint32_t kind) {
  return kind > metapatch_osc::noise && kind != metapatch_osc::tressel_cymb && kind < metapatch_osc::replicant;
}

// Oscillator slots 0 and 1: a kind drawn among 5..59 but tressel_cymb, with random parameters.
void add_synth_oscillator(uint8_t* data, uint8_t slot) {
  uint32_t kind = draw_mod(60) + 1;
  for (int redraws = 1; !synth_oscillator_allowed(kind); ++redraws) {
    if (redraws >= max_redraws) {
      while (!synth_oscillator_allowed(kind))
        kind = kind >= metapatch_osc::tressel_wtx4 ? metapatch_osc::tressel_nois : kind + 1;
      break;
    }
    kind = draw_mod(60) + 1;
  }
  if (const metapatch_module_t* module = place(data, patch_section_osc, slot, static_cast<uint8_t>(kind)))
    randomise(data, patch_section_osc, slot, *module);
}

void synth_recipe(uint8_t* data) {
  add_synth_oscillator(data, 0);
  add_synth_oscillator(data, 1);

  uint8_t* mix = general_bytes(data, metapatch_general::mix_main);
  mix[mix_param::osc1] = 127;
  mix[mix_param::osc2] = static_cast<uint8_t>(draw_mask(15));

  // Modulator 0: the filter envelope.
  place(data, patch_section_mod, 0, metapatch_mod::env_simple);
  uint8_t* env = slot_bytes(data, patch_section_mod, 0);
  env[env_param::attack] = static_cast<uint8_t>(draw_mask(31));
  env[env_param::decay] = static_cast<uint8_t>(draw_mask(31));
  env[env_param::sustain] = static_cast<uint8_t>(draw_mask(63) ^ 127);
  env[env_param::release] = static_cast<uint8_t>(draw_mask(31));

  // Effect 0: a low-pass filter (the svf and ladder share their byte layout).
  uint8_t* filter = slot_bytes(data, patch_section_fx, 0);
  if (draw_bit16()) {
    place(data, patch_section_fx, 0, metapatch_fx::filter_ladder);
    filter[svf_param::mode] = static_cast<uint8_t>(draw_mask(3));
  } else {
    place(data, patch_section_fx, 0, metapatch_fx::filter_svf);
    filter[svf_param::mode] = 0;
  }
  filter[svf_param::keyfollow] = 127;
  filter[svf_param::cutoff] = static_cast<uint8_t>(draw_mask(15));
  filter[svf_param::resonance] = static_cast<uint8_t>(draw_mod(96));
  filter[svf_param::dry_wet] = 127;

  const uint8_t amount = static_cast<uint8_t>(draw_mod(59) + 68);
  const metapatch_param_coords_t cutoff{patch_section_fx, 0, svf_param::cutoff};
  uint8_t* target = data;
  metapatch_add_mapping(data, source_mod1, &cutoff, amount, &target, 0, 0);
}

void physical_recipe(uint8_t* data) {
  // Oscillator 0: an exciter.
  uint8_t* osc = slot_bytes(data, patch_section_osc, 0);
  switch (draw_mod(3)) {
  case 0:
    place(data, patch_section_osc, 0, metapatch_osc::bow);
    osc[metapatch_osc_bow_param::timbre] = static_cast<uint8_t>(draw_mod(127));
    osc[metapatch_osc_bow_param::pressure] = static_cast<uint8_t>(draw_mod(127));
    break;
  case 1:
    place(data, patch_section_osc, 0, metapatch_osc::wind);
    osc[metapatch_osc_wind_param::timbre] = static_cast<uint8_t>(draw_mod(127));
    osc[metapatch_osc_wind_param::color] = static_cast<uint8_t>(draw_mod(127));
    osc[metapatch_osc_wind_param::flow] = static_cast<uint8_t>(draw_mod(127));
    break;
  default:
    place(data, patch_section_osc, 0, metapatch_osc::strike);
    osc[metapatch_osc_strike_param::timbre] = static_cast<uint8_t>(draw_mask(31) | 32);
    osc[metapatch_osc_strike_param::mallet] = static_cast<uint8_t>(draw_mod(127));
    osc[metapatch_osc_strike_param::trigger] = 0;
    break;
  }

  // Effect 0: the resonator it excites.
  uint8_t* fx = slot_bytes(data, patch_section_fx, 0);
  const uint32_t u = draw_mod(10);
  if (u < 5) {
    place(data, patch_section_fx, 0, metapatch_fx::modal_resonator);
    fx[modal_param::pitch_source] = pitch_source_controller;
    fx[modal_param::semitone] = 64;
    fx[modal_param::fine] = 64;
    fx[modal_param::structure] = static_cast<uint8_t>(draw_mod(127));
    fx[modal_param::brightness] = static_cast<uint8_t>(draw_mod(127));
    fx[modal_param::damping] = static_cast<uint8_t>(draw_mask(63) + 32);
    fx[modal_param::position] = static_cast<uint8_t>(draw_mod(127));
    fx[modal_param::send] = static_cast<uint8_t>(draw_mod(63) | 64);
    fx[modal_param::dry_wet] = static_cast<uint8_t>(draw_mask(31) | 64);
    fx[modal_param::voices] = 1;
  } else if (u < 9) {
    place(data, patch_section_fx, 0, metapatch_fx::string_resonator);
    fx[string_param::voices] = 1;
    fx[string_param::pitch_source] = pitch_source_controller;
    fx[string_param::semitone] = 64;
    fx[string_param::fine] = 64;
    fx[string_param::structure] = static_cast<uint8_t>(draw_mod(127));
    fx[string_param::brightness] = static_cast<uint8_t>(draw_mod(119) + 8);
    fx[string_param::damping] = static_cast<uint8_t>(draw_mask(63) + 32);
    fx[string_param::position] = static_cast<uint8_t>(draw_mod(127));
    fx[string_param::send] = static_cast<uint8_t>(draw_mod(31) | 96);
    fx[string_param::dry_wet] = static_cast<uint8_t>(draw_mod(31) | 96);
  } else {
    place(data, patch_section_fx, 0, metapatch_fx::snare_drum);
    fx[snare_param::tuning] = static_cast<uint8_t>(draw_mod(127));
    fx[snare_param::buzz] = static_cast<uint8_t>(draw_mod(119) + 8);
    fx[snare_param::damping] = static_cast<uint8_t>(draw_mask(63) + 32);
    fx[snare_param::distance] = static_cast<uint8_t>(draw_mod(127));
    fx[snare_param::send] = static_cast<uint8_t>(draw_mod(31) | 96);
    fx[snare_param::dry_wet] = static_cast<uint8_t>(draw_mod(31) | 96);
  }
}

void add_amplifier(uint8_t* data) {
  if (!(metapatch_cpu_load(data) < cost_limit))
    return;
  place(data, patch_section_fx, 1, metapatch_fx::saturating_amplifier);
  uint8_t* amp = slot_bytes(data, patch_section_fx, 1);
  amp[amp_param::gain] = static_cast<uint8_t>(draw_mod(63) | 64);
  amp[amp_param::dry_wet] = 0;
}

// The further effects, drawn by r % 14.
constexpr uint8_t further_effects[14] = {
    metapatch_fx::chorus,         metapatch_fx::tremolo,       metapatch_fx::phaser,
    metapatch_fx::delay,          metapatch_fx::crossfolder,   metapatch_fx::booster,
    metapatch_fx::rotary_speaker, metapatch_fx::granular_processor,
    metapatch_fx::simple_eq,      metapatch_fx::pitch_shifter, metapatch_fx::modal_resonator,
    metapatch_fx::string_resonator, metapatch_fx::drive,       metapatch_fx::rotary_speaker_stereo,
};

// Up to three further effects into effect slots 2, 3 and 4. Each is placed at its defaults and kept
// only when the patch then costs below the limit; the pick must differ from the earlier picks of
// this phase. Returns how many were placed.
uint8_t add_further_effects(uint8_t* data) {
  uint8_t picked[3] = {};
  uint8_t count = 0;
  for (uint8_t l = 0; l < 3; ++l) {
    if (draw_mod(10u - l) == 0 || !(metapatch_cpu_load(data) <= cost_limit))
      break;
    const uint8_t slot = static_cast<uint8_t>(2 + l);
    uint8_t saved[patch_fx_slot_size];
    std::memcpy(saved, slot_bytes(data, patch_section_fx, slot), sizeof(saved));
    const metapatch_module_t* module = nullptr;
    int cost_refusals = 0;
    for (int redraws = 0; redraws < max_redraws; ++redraws) {
      const uint8_t kind = further_effects[draw_mod(14)];
      bool repeated = false;
      for (uint8_t i = 0; i < l; ++i)
        repeated = repeated || kind == picked[i];
      if (repeated)
        continue;
      module = place(data, patch_section_fx, slot, kind);
      if (module && metapatch_cpu_load(data) < cost_limit)
        break;
      module = nullptr;
      std::memcpy(slot_bytes(data, patch_section_fx, slot), saved, sizeof(saved));
      if (++cost_refusals >= max_cost_refusals)
        break;
    }
    if (!module)
      break;
    picked[l] = module->ordinal;
    randomise_effect(data, slot, *module);
    ++count;
  }
  return count;
}

void set_arpeggiator(uint8_t* data) {
  uint8_t* arp = general_bytes(data, metapatch_general::arp);
  arp[arp_param::repeats] = draw_bit16() ? 2 : 1;
  arp[arp_param::gate] = static_cast<uint8_t>(draw_mod(96) + 16);
  if (draw_mod(10) == 0)
    arp[arp_param::swing] = static_cast<uint8_t>(draw_mask(31) + 48);
  else
    arp[arp_param::swing] = 64;
  arp[arp_param::mode] = static_cast<uint8_t>(draw_mod(15));
  arp[arp_param::rate] = static_cast<uint8_t>(draw_mod(10) + 4);
}

void set_velocity_envelope(uint8_t* data) {
  if (draw_mod(7) != 0)
    return;
  uint8_t* env = general_bytes(data, metapatch_general::velocity_envelope);
  env[velenv_param::shape] = static_cast<uint8_t>(draw_mod(127));
  env[velenv_param::attack_min] = static_cast<uint8_t>(draw_mask(31));
  env[velenv_param::sustain_min] = static_cast<uint8_t>(draw_mask(15));
  env[velenv_param::attack_max] = static_cast<uint8_t>(draw_mask(15));
  env[velenv_param::sustain_max] = static_cast<uint8_t>(draw_mask(15) ^ 127);
  env[velenv_param::release_max] = static_cast<uint8_t>(draw_mask(31));
  env[velenv_param::release_min] = static_cast<uint8_t>(draw_mask(63));
}

void set_glide(uint8_t* data) {
  if (!draw_one_in_four())
    return;
  uint8_t* general = general_bytes(data, metapatch_general::general);
  general[general_param::glide_time] = static_cast<uint8_t>(draw_mask(31));
  general[general_param::glide_type] = static_cast<uint8_t>(draw_mask(1));
}

// Up to 15 passes, each entered two times in three. A pass adds a mapping from modulator slot k
// (from 1 on) to a random modulatable parameter of an oscillator or of one of the first `fx_filled`
// effect slots, and the modulator itself; one whose parameter search finds nothing adds nothing
// and leaves k where it was.
void add_random_modulations(uint8_t* data, bool synth, uint8_t fx_filled) {
  uint8_t k = 1;
  for (int pass = 0; pass < 15 && k < patch_mod_slot_count; ++pass) {
    if (draw_mod(3) == 0)
      continue;
    const uint32_t g = dsp_random();
    const uint32_t y = dsp_random();
    const uint32_t a = dsp_random();

    metapatch_module_coords_t dest{};
    if (((y >> 16) % (synth ? 10 : 6)) == 0) {
      dest.section = patch_section_osc;
      dest.slot = synth && draw_bit16() ? 1 : 0;
    } else {
      dest.section = patch_section_fx;
      dest.slot = static_cast<uint8_t>(draw_mod(fx_filled));
    }
    const metapatch_module_t* module = metapatch_module(data, dest);
    if (!module)
      continue;
    const uint32_t count = module->param_count > 32 ? 32 : static_cast<uint32_t>(module->param_count);
    int param = -1;
    for (uint32_t tries = 0; tries < count; ++tries) {
      const uint32_t p = draw_mod(count);
      const metapatch_param_t& candidate = module->params[p];
      if (candidate.randomisable && candidate.type && candidate.type->modulatable) {
        param = static_cast<int>(p);
        break;
      }
    }
    if (param < 0)
      continue;
    const int position = target_position(*module, static_cast<uint8_t>(param));
    if (position < 0)
      continue;
    const uint64_t free = metapatch_first_unassigned_mapping_slot(data);
    if (free >= patch_mapping_slot_count)
      return;

    uint8_t* m = slot_bytes(data, patch_section_mappings, static_cast<uint8_t>(free));
    m[mapping_param::source] = static_cast<uint8_t>(source_mod1 + k);
    m[mapping_param::destination_module] = metapatch.destination_number[dest.section * 32 + dest.slot];
    m[mapping_param::destination_param] = static_cast<uint8_t>(position);
    m[mapping_param::amount] = static_cast<uint8_t>(((a >> 16) & 31) | 64);
    m[mapping_param::curve] = static_cast<uint8_t>(draw_mod(48) + 40);
    m[mapping_param::min] = static_cast<uint8_t>(draw_mask(15));
    m[mapping_param::max] = static_cast<uint8_t>(draw_mask(15) ^ 127);
    m[mapping_param::smoothing] = 0;
    m[mapping_param::sidechain] = 0;
    m[mapping_param::sidechain_amount] = 64;
    m[mapping_param::scale] = ((g >> 16) % 3 == 0) ? 127 : 64;

    // The mapping's source: an envelope for full-scale mappings, an LFO for the others.
    uint8_t* mod = slot_bytes(data, patch_section_mod, k);
    if (m[mapping_param::scale] == 127) {
      place(data, patch_section_mod, k, metapatch_mod::env_simple);
      mod[env_param::attack] = static_cast<uint8_t>(draw_mod(96));
      mod[env_param::decay] = static_cast<uint8_t>(draw_mod(96));
      const uint32_t bound = 127 - draw_mask(63);
      mod[env_param::sustain] = static_cast<uint8_t>(draw_mod(bound));
      mod[env_param::release] = static_cast<uint8_t>(draw_mask(31));
    } else {
      place(data, patch_section_mod, k, metapatch_mod::lfo_simple);
      mod[lfo_param::rate] = static_cast<uint8_t>(draw_mod(96) + 8);
    }
    ++k;
  }
}

// What the macro mappings aim at, found in the finished sound.
struct survey_t {
  int first_osc = -1;
  uint8_t osc_count = 0;
  int resonator_osc = -1;
  uint8_t p[4] = {};   // up to four continuous, modulatable, randomisable parameters of the first oscillator
  uint8_t p_count = 0;
  int resonator_fx = -1; // modal, string or snare
  int filter_fx = -1;
  int drive_fx = -1;
  uint8_t drive_param = 0;
  int eq_fx = -1;
  int other_fx[2] = {-1, -1}; // the first two other effects with a mix amount, and that parameter
  uint8_t other_param[2] = {};
  uint8_t other_count = 0;
};

survey_t survey(uint8_t* data) {
  survey_t s;
  for (uint8_t slot = 0; slot < patch_osc_slot_count; ++slot) {
    const uint8_t kind = slot_bytes(data, patch_section_osc, slot)[0];
    const metapatch_module_t* module = metapatch_module(data, {patch_section_osc, slot});
    if (!module || kind == metapatch_osc::none)
      continue;
    ++s.osc_count;
    if (s.resonator_osc < 0 && (kind == metapatch_osc::modal_resonator || kind == metapatch_osc::string_resonator))
      s.resonator_osc = slot;
    if (s.first_osc >= 0)
      continue;
    s.first_osc = slot;
    for (uint64_t i = 1; i < module->param_count && i < patch_osc_slot_size && s.p_count < 4; ++i) {
      const metapatch_param_t& p = module->params[i];
      if (p.randomisable && p.type && p.type->representation == metapatch_repr_continuous && p.type->modulatable)
        s.p[s.p_count++] = static_cast<uint8_t>(i);
    }
  }
  for (uint8_t slot = 0; slot < patch_fx_slot_count; ++slot) {
    const uint8_t* bytes = slot_bytes(data, patch_section_fx, slot);
    const metapatch_module_t* module = metapatch_module(data, {patch_section_fx, slot});
    if (!module || bytes[0] == metapatch_fx::none)
      continue;
    switch (bytes[0]) {
    case metapatch_fx::modal_resonator:
    case metapatch_fx::string_resonator:
    case metapatch_fx::snare_drum:
      if (s.resonator_fx < 0)
        s.resonator_fx = slot;
      break;
    case metapatch_fx::filter_svf:
    case metapatch_fx::filter_ladder:
      if (s.filter_fx < 0)
        s.filter_fx = slot;
      break;
    case metapatch_fx::crossfader_drive:
    case metapatch_fx::saturating_amplifier:
    case metapatch_fx::drive:
    case metapatch_fx::crossfolder:
      if (s.drive_fx < 0) {
        // Its mix amount when that is closed, so the macro fades the effect in; else its level.
        // The amplifier, the overdrive and the cross-folder keep them in bytes 2 and 3.
        uint8_t dry_wet = metapatch_fx_drive_param::dry_wet;
        uint8_t level = metapatch_fx_drive_param::drive;
        if (bytes[0] == metapatch_fx::crossfader_drive) {
          dry_wet = metapatch_fx_crossfader_drive_param::dry_wet;
          level = metapatch_fx_crossfader_drive_param::gain;
        }
        s.drive_fx = slot;
        s.drive_param = bytes[dry_wet] == 0 ? dry_wet : level;
      }
      break;
    case metapatch_fx::simple_eq:
      if (s.eq_fx < 0)
        s.eq_fx = slot;
      break;
    default:
      for (uint64_t i = 1; i < module->param_count && i < patch_fx_slot_size && s.other_count < 2; ++i) {
        if (is_dry_wet(module->params[i].type)) {
          s.other_fx[s.other_count] = slot;
          s.other_param[s.other_count] = static_cast<uint8_t>(i);
          ++s.other_count;
          break;
        }
      }
      break;
    }
  }
  return s;
}

} // namespace

// One mapping per macro that no mapping uses yet, aimed at what the survey found. Ends as soon as no
// mapping slot is free.
void metapatch_add_macro_mappings(uint8_t* data) {
  const survey_t s = survey(data);
  uint8_t* target = data;
  auto add = [&](uint8_t source, metapatch_param_coords_t dest, uint8_t amount, uint8_t sidechain = 0,
                 uint8_t sidechain_amount = 0) {
    return metapatch_add_mapping(data, source, &dest, amount, &target, sidechain, sidechain_amount);
  };
  auto macro = [](uint8_t n) { return static_cast<uint8_t>(source_macro1 + n - 1); };
  auto unused = [&](uint8_t n) { return !source_used(data, macro(n)); };
  auto osc_param = [&](uint8_t i) {
    return metapatch_param_coords_t{patch_section_osc, static_cast<uint8_t>(s.first_osc), s.p[i]};
  };
  auto fx_param = [](int slot, uint8_t param) {
    return metapatch_param_coords_t{patch_section_fx, static_cast<uint8_t>(slot), param};
  };
  auto reverb = [](uint8_t param) {
    return metapatch_param_coords_t{patch_section_general, metapatch_general::reverb, param};
  };

  // Timbre, Chaos (with the random source on its sidechain) and Color share the oscillator's
  // parameters P in order. A row counts as added when metapatch_add_mapping accepted it.
  const bool has_p = s.first_osc >= 0 && s.p_count > 0;
  bool timbre_or_chaos = false;
  bool chaos = false;
  if (has_p && unused(1)) {
    if (!add(macro(1), osc_param(0), 127))
      return;
    timbre_or_chaos = true;
  }
  if (has_p && unused(3)) {
    if (!add(macro(3), osc_param(0), 64, source_random, 96))
      return;
    timbre_or_chaos = chaos = true;
  }
  uint8_t i = timbre_or_chaos ? 1 : 0;
  if (i < s.p_count && unused(2)) {
    if (!add(macro(2), osc_param(i), 127))
      return;
    if (chaos && !add(macro(3), osc_param(i), 64, source_random, 96))
      return;
    ++i;
  }
  if (unused(4) && (s.resonator_osc >= 0 || s.resonator_fx >= 0)) {
    const metapatch_param_coords_t position =
        s.resonator_osc >= 0
            ? metapatch_param_coords_t{patch_section_osc, static_cast<uint8_t>(s.resonator_osc),
                                       metapatch_osc_modal_resonator_param::position}
            : fx_param(s.resonator_fx, modal_param::position);
    if (!add(macro(4), position, 127))
      return;
  }
  if (unused(5)) {
    metapatch_param_coords_t dest = reverb(reverb_param::time);
    if (s.resonator_fx >= 0)
      dest = fx_param(s.resonator_fx, modal_param::structure);
    else if (i < s.p_count)
      dest = osc_param(i++);
    if (!add(macro(5), dest, 127))
      return;
  }
  if (unused(6)) {
    metapatch_param_coords_t dest = reverb(reverb_param::diffusion);
    if (s.resonator_fx >= 0)
      dest = fx_param(s.resonator_fx, modal_param::brightness);
    else if (i < s.p_count)
      dest = osc_param(i++);
    if (!add(macro(6), dest, 127))
      return;
  }
  if (unused(7)) {
    const metapatch_param_coords_t dest =
        s.resonator_fx >= 0 ? fx_param(s.resonator_fx, modal_param::damping) : reverb(reverb_param::damping);
    if (!add(macro(7), dest, 0))
      return;
  }
  if (unused(8) && s.filter_fx >= 0 && !add(macro(8), fx_param(s.filter_fx, svf_param::resonance), 127))
    return;
  if (unused(9) && s.drive_fx >= 0 && !add(macro(9), fx_param(s.drive_fx, s.drive_param), 127))
    return;
  if (unused(10) && (s.eq_fx >= 0 || s.filter_fx >= 0)) {
    const metapatch_param_coords_t dest = s.eq_fx >= 0 ? fx_param(s.eq_fx, metapatch_fx_simple_eq_param::dry_wet)
                                                       : fx_param(s.filter_fx, svf_param::dry_wet);
    if (!add(macro(10), dest, 0))
      return;
  }
  if (unused(11) && !add(macro(11), reverb(reverb_param::send), 96))
    return;
  if (unused(12) && s.osc_count >= 2 &&
      !add(macro(12), {patch_section_general, metapatch_general::mix_main, mix_param::osc2}, 127))
    return;
  for (uint8_t n = 0; n < s.other_count; ++n) {
    if (unused(static_cast<uint8_t>(13 + n)) &&
        !add(macro(static_cast<uint8_t>(13 + n)), fx_param(s.other_fx[n], s.other_param[n]), 127))
      return;
  }
}

namespace {

// The plain matrix keeps every knob at 0; the alternate matrix gets a random setting for each macro
// that is mapped, so that control A (mapped to morph) fades the macros in.
void set_matrix(uint8_t* data) {
  general_bytes(data, metapatch_general::macros)[macros_param::morph] = 0;
  uint8_t* alternate = general_bytes(data, metapatch_general::macros2);
  for (uint8_t n = 1; n <= macro_count; ++n) {
    if (source_used(data, static_cast<uint8_t>(source_macro1 + n - 1)))
      alternate[n - 1] = static_cast<uint8_t>(draw_mod(127));
  }
}

} // namespace

bool metapatch_add_mapping(uint8_t* data, uint8_t source, const metapatch_param_coords_t* dest, uint8_t amount,
                           uint8_t** target, uint8_t sidechain, uint8_t sidechain_amount) {
  if (!data)
    return false;
  const uint64_t free = metapatch_first_unassigned_mapping_slot(data);
  if (free >= patch_mapping_slot_count)
    return false;
  if (!dest || dest->section >= patch_section_count || dest->slot >= metapatch_section[dest->section].slot_count)
    return true;
  const metapatch_module_t* module = metapatch_module(data, {dest->section, dest->slot});
  if (!module)
    return true;
  const int position = target_position(*module, dest->param);
  if (position < 0)
    return true;

  const metapatch_module_t& mapping = metapatch_section_mappings_module[metapatch_mappings::mapping];
  const uint64_t count = mapping.param_count < patch_mapping_slot_size ? mapping.param_count : patch_mapping_slot_size;
  uint8_t bytes[patch_mapping_slot_size] = {};
  for (uint64_t i = 0; i < count; ++i)
    bytes[i] = mapping.params[i].default_value;
  bytes[mapping_param::source] = source;
  bytes[mapping_param::destination_module] = metapatch.destination_number[dest->section * 32 + dest->slot];
  bytes[mapping_param::destination_param] = static_cast<uint8_t>(position);
  bytes[mapping_param::amount] = amount;
  if (sidechain != 0) {
    bytes[mapping_param::sidechain] = sidechain;
    bytes[mapping_param::sidechain_amount] = sidechain_amount;
  }

  uint8_t* out = target && *target ? *target : data;
  for (uint64_t i = 0; i < count; ++i) {
    patch_update_t update;
    const patch_transaction_t t = patch_transaction_set(
        {patch_section_mappings, static_cast<uint8_t>(free), static_cast<uint8_t>(i)}, bytes[i]);
    patch_transaction_process(out, &t, 1, update);
  }
  return true;
}

void metapatch_init_random(uint8_t* data) {
  if (!data)
    return;
  // The default patch's bytes: catalogue defaults, the sine, the LFO and the three mappings. Taking
  // them whole also clears what the previous sound left beyond each module's parameters and empties
  // typed slots of a kind the catalogue does not list, which the catalogue defaults alone keep.
  const patch_t defaults = patch_default();
  std::memcpy(data, defaults.data, patch_param_bytes);

  general_bytes(data, metapatch_general::general)[general_param::color] = static_cast<uint8_t>(draw_mod(9));
  const bool synth = !draw_one_in_four();
  if (synth)
    synth_recipe(data);
  else
    physical_recipe(data);

  add_amplifier(data);
  const uint8_t further = add_further_effects(data);
  set_arpeggiator(data);
  set_velocity_envelope(data);
  set_glide(data);
  if (!synth) {
    uint8_t* mix = general_bytes(data, metapatch_general::mix_main);
    mix[mix_param::noise] = static_cast<uint8_t>(draw_mod(95) + 32);
    mix[mix_param::noise_source] = noise_source_right_input;
  }
  // Effect slots 0 and 1 count as filled, the further effects follow them.
  add_random_modulations(data, synth, static_cast<uint8_t>(2 + further));
  metapatch_add_macro_mappings(data);
  set_matrix(data);
}
