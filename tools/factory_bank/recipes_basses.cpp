// Basses: monophonic, most with glide, auditioned at C2 (note 36).

#include "tools/factory_bank/recipe.h"

namespace factory_bank {

recipes_t recipes_basses() {
  return {
      // Slot 1, the first sound of a new instance: a round saw-and-sub bass whose filter opens with
      // the key and closes with a short envelope; playable over the whole keyboard.
      {"Velor Bass",
       {general("general", {{"glide_time", 14}, {"glide_type", "constant_time"}}),
        general("velocity_envelope", {{"sustain_min", 90}, {"release_max", 24}, {"release_min", 24}}),
        general("reverb", {{"send", 8}}),
        osc(0, "va", {{"waveform", 60}}),
        osc(1, "tressel_sub", {{"waveform", "saw"}, {"sub", 90}, {"semitone", 52}}),
        general("mix_main", {{"osc2", 90}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 52}, {"resonance", 36}, {"keyfollow", 96}}),
        fx(1, "drive", {{"dry_wet", 40}, {"drive", 40}}),
        mod(1, "env_simple", {{"decay", 50}, {"sustain", 36}, {"release", 30}})},
       {{"mod2", to_fx(0, "cutoff"), 104}, {"velenv", to_fx(0, "cutoff"), 76}},
       {{"macro1", 110}, {"macro8", 70}}},

      {"Sub Floor",
       {general("velocity_envelope", {{"sustain_min", 100}, {"release_max", 20}, {"release_min", 20}}),
        general("reverb", {{"send", 0}}),
        osc(0, "sine"),
        osc(1, "triangle", {{"semitone", 76}}),
        general("mix_main", {{"osc2", 40}}),
        fx(0, "saturating_amplifier", {{"dry_wet", 50}, {"gain", 40}})}},

      {"Acid Crawl",
       {general("general", {{"glide_time", 30}, {"glide_type", "constant_time"}}),
        general("velocity_envelope", {{"sustain_min", 100}, {"release_max", 10}, {"release_min", 10}}),
        osc(0, "sawtooth"),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 40}, {"resonance", 100}, {"keyfollow", 80}}),
        fx(1, "drive", {{"dry_wet", 70}, {"drive", 60}}),
        mod(1, "env_simple", {{"decay", 40}, {"sustain", 10}, {"release", 20}})},
       {{"mod2", to_fx(0, "cutoff"), 112}}},

      {"Swarm Reese",
       {general("general", {{"glide_time", 20}}),
        general("velocity_envelope", {{"attack_max", 6}, {"attack_min", 6}, {"sustain_min", 100},
                                      {"release_max", 28}, {"release_min", 28}}),
        osc(0, "tressel_sawswarm", {{"detune", 40}, {"filter", 70}}),
        osc(1, "replicant", {{"fine", 58}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 64}, {"resonance", 30}, {"keyfollow", 80}}),
        fx(1, "chorus", {{"dry_wet", 30}, {"modulation_amount", 60}, {"modulation_rate", 30}}),
        mod(1, "lfo", {{"rate", 30}, {"shape", "triangle"}})},
       {{"mod2", to_fx(0, "cutoff"), 80}}},
  };
}

} // namespace factory_bank
