// Physical models: bowed, blown, struck and plucked bodies, brass, reeds, flutes, pipes, a bagpipe and
// two guitars; polyphonic, auditioned at C4. The exciters (bow, wind, strike) only sound through a
// resonator effect; the waveguide models take the velocity envelope as their breath.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

recipes_t recipes_physical() {
  return {
      // A bowed string: the bow's noise rubbed into a string resonator, a slow swell and a cello's
      // dark body from the low-pass.
      {"Rosin Cello",
       {general("velocity_envelope", {{"attack_max", 40}, {"attack_min", 50}, {"sustain_min", 100},
                                      {"release_max", 50}, {"release_min", 50}}),
        osc(0, "bow", {{"timbre", 50}, {"pressure", 96}}),
        fx(0, "string_resonator", {{"dry_wet", 127}, {"structure", 20}, {"brightness", 70}, {"damping", 96},
                                   {"position", 40}}),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 90}, {"resonance", 20}, {"keyfollow", 80}}),
        lift(2, 96),
        mod(1, "lfo", {{"rate", 28}, {"fade", 100}})},
       {{"mod2", to_fx(0, "fine"), 70}}},

      // A wet finger around a glass rim: the bow into a bright, lightly damped modal body.
      {"Glass Rim",
       {general("velocity_envelope", {{"attack_max", 60}, {"attack_min", 70}, {"sustain_min", 110},
                                      {"release_max", 60}, {"release_min", 60}}),
        general("reverb", {{"send", 40}, {"time", 80}}),
        osc(0, "bow", {{"timbre", 90}, {"pressure", 70}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 100}, {"brightness", 96}, {"damping", 100},
                                  {"position", 30}, {"quality", "medium"}}),
        lift(1, 100)}},

      // Breath through a tube: the wind exciter into a string resonator tuned to the key.
      {"Hollow Reed",
       {general("velocity_envelope", {{"attack_max", 30}, {"attack_min", 40}, {"sustain_min", 110},
                                      {"release_max", 35}, {"release_min", 35}}),
        osc(0, "wind", {{"timbre", 60}, {"color", 50}, {"flow", 90}}),
        fx(0, "string_resonator", {{"dry_wet", 120}, {"structure", 60}, {"brightness", 50}, {"damping", 110},
                                   {"position", 64}})}},

      // Mallets on wooden bars: the strike exciter into a modal resonator of wood.
      {"Rosewood Bars",
       {general("velocity_envelope", {{"sustain_min", 127}, {"release_max", 30}, {"release_min", 30}}),
        osc(0, "strike", {{"timbre", 40}, {"mallet", 30}, {"trigger", "note_on"}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 30}, {"brightness", 40}, {"damping", 60},
                                  {"position", 50}, {"quality", "low"}}),
        lift(1, 96)}},

      // A tuned steel plate, struck by the resonator oscillator's own trigger.
      {"Steel Drum Yard",
       {general("velocity_envelope", {{"sustain_min", 127}, {"release_max", 40}, {"release_min", 40}}),
        general("reverb", {{"send", 30}}),
        osc(0, "modal_resonator", {{"structure", 80}, {"brightness", 90}, {"damping", 35}, {"position", 40}}),
        fx(0, "compressor", {{"threshold", 90}, {"ratio", 90}, {"makeup_gain", 127}}), lift(1, 120), gate_vca(2)},
       {{"velenv", to_fx(2, "level"), 127}, {"macro13", to_fx(1, "gain"), 127}, {"macro7", to_osc(0, "damping"), 0}}},

      // Harp strings: the string resonator oscillator plucked on every note.
      {"Lyre Strings",
       {general("velocity_envelope", {{"sustain_min", 127}, {"release_max", 50}, {"release_min", 50}}),
        general("reverb", {{"send", 30}}),
        osc(0, "string_resonator", {{"structure", 10}, {"brightness", 80}, {"damping", 50}, {"position", 30}}),
        makeup(0), lift(1, 120)},
       {{"macro13", to_fx(1, "gain"), 127}, {"macro7", to_osc(0, "damping"), 0}}},

      // A double reed with a sad voice.
      {"Apricot Reed",
       {general("velocity_envelope", {{"attack_max", 20}, {"attack_min", 30}, {"sustain_min", 110},
                                      {"release_max", 25}, {"release_min", 25}}),
        general("reverb", {{"send", 30}}),
        osc(0, "windora", {{"preset", "duduk"}, {"noise", 20}, {"growl", 10}})},
       with_decay({})},

      // A woody single reed in the low register.
      {"Ebony Reed",
       {general("velocity_envelope", {{"attack_max", 15}, {"attack_min", 25}, {"sustain_min", 110},
                                      {"release_max", 20}, {"release_min", 20}}),
        osc(0, "windora", {{"preset", "brisainet"}, {"noise", 10}, {"loss_filter", 70}})},
       with_decay({})},

      {"Brass Choir",
       {general("velocity_envelope", {{"attack_max", 20}, {"attack_min", 30}, {"sustain_min", 110},
                                      {"release_max", 25}, {"release_min", 25}}),
        osc(0, "brass", {{"timbre", 60}, {"drive", 40}, {"reflection", 40}})},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "drive"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "reflection"), 127}})},

      {"Low Tuba Hall",
       {general("velocity_envelope", {{"attack_max", 25}, {"attack_min", 35}, {"sustain_min", 110},
                                      {"release_max", 25}, {"release_min", 25}}),
        osc(0, "bass_brass", {{"timbre", 50}, {"drive", 30}, {"reflection", 50}}),
        dc_block(0), lift(1, 100)},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "drive"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "reflection"), 127}}),
       {}, 48},

      {"Silver Flute",
       {general("velocity_envelope", {{"attack_max", 20}, {"attack_min", 30}, {"sustain_min", 110},
                                      {"release_max", 25}, {"release_min", 25}}),
        osc(0, "flute", {{"semitone", 76}, {"growl", 10}})},
       with_decay({{"macro1", to_osc(0, "growl"), 127}, {"macro8", to_general("reverb", "dry_wet"), 127}})},

      {"Alley Sax",
       {general("velocity_envelope", {{"attack_max", 15}, {"attack_min", 25}, {"sustain_min", 110},
                                      {"release_max", 20}, {"release_min", 20}}),
        general("reverb", {{"bypass", "yes"}}),
        osc(0, "pocketsax", {{"timbre", 40}, {"noise", 5}, {"growl", 10}, {"color", 40}}),
        dc_block(0), fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 64}, {"resonance", 20}})},
       // The reverb is bypassed to leave room for the model: six macros of its own.
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "color"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "noise"), 127}, {"macro10", to_fx(1, "cutoff"), 127}}),
       {}, 0, false},

      {"Curly Reed",
       {general("velocity_envelope", {{"attack_max", 15}, {"attack_min", 25}, {"sustain_min", 110},
                                      {"release_max", 20}, {"release_min", 20}}),
        general("reverb", {{"bypass", "yes"}}),
        osc(0, "cylysax", {{"timbre", 20}, {"noise", 20}, {"growl", 10}, {"color", 20}}),
        dc_block(0), fx(1, "drive", {{"dry_wet", 30}, {"drive", 30}})},
       with_decay({{"macro1", to_fx(1, "drive"), 127}, {"macro9", to_fx(1, "dry_wet"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "noise"), 127}, {"macro10", to_fx(0, "cutoff"), 127}}),
       {}, 0, false},

      {"Fiddle Wire",
       {general("velocity_envelope", {{"attack_max", 25}, {"attack_min", 35}, {"sustain_min", 110},
                                      {"release_max", 30}, {"release_min", 30}}),
        osc(0, "tressel_bowd", {{"friction", 70}, {"position", 50}}),
        lift(0, 90)},
       with_decay({})},

      {"Village Shawm",
       {general("velocity_envelope", {{"attack_max", 15}, {"attack_min", 25}, {"sustain_min", 110},
                                      {"release_max", 20}, {"release_min", 20}}),
        osc(0, "tressel_blow", {{"pressure", 90}, {"geometry", 70}})},
       with_decay({})},

      // Three flue pipes of a small organ, 8', 4' and 2 2/3', speaking into a stone chapel. The
      // pipes' jets murmur on at rest, so a VCA follows the velocity envelope.
      {"Chapel Pipes",
       {general("velocity_envelope", {{"attack_max", 20}, {"attack_min", 30}, {"sustain_min", 127},
                                      {"release_max", 30}, {"release_min", 30}}),
        general("reverb", {{"send", 50}, {"time", 90}, {"dry_wet", 40}}),
        osc(0, "tressel_flut", {{"pressure", 90}, {"geometry", 50}}),
        osc(1, "tressel_flut", {{"semitone", 76}, {"pressure", 80}, {"geometry", 60}}),
        osc(2, "tressel_flut", {{"semitone", 83}, {"pressure", 70}, {"geometry", 70}}),
        general("mix_main", {{"osc2", 90}, {"osc3", 70}}),
        gate_vca(0), lift(1, 90)},
       with_decay({{"velenv", to_fx(0, "level"), 127}})},

      {"Free Reed Box",
       {general("velocity_envelope", {{"attack_max", 15}, {"attack_min", 25}, {"sustain_min", 110},
                                      {"release_max", 20}, {"release_min", 20}}),
        osc(0, "melodica", {{"timbre", 64}, {"color", 70}})},
       with_decay({})},

      {"Glen Drone",
       {general("velocity_envelope", {{"attack_max", 10}, {"attack_min", 20}, {"sustain_min", 120},
                                      {"release_max", 20}, {"release_min", 20}}),
        osc(0, "bagpipe", {{"drone", 0}}),
        gate_vca(0)},
       with_decay({{"velenv", to_osc(0, "drone"), 100}, {"velenv", to_fx(0, "level"), 127}, {"macro1", to_osc(0, "timbre"), 127},
        {"macro2", to_osc(0, "color"), 127}})},

      {"Feedback Axe",
       {general("velocity_envelope", {{"sustain_min", 120}, {"release_max", 25}, {"release_min", 25}}),
        osc(0, "electrofuse", {{"timbre", 60}, {"dampen", 20}, {"feedback", 60}, {"feedback_pitch", 64}}),
        lift(0, 90)},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "dampen"), 127}, {"macro3", to_osc(0, "feedback"), 127},
        {"macro4", to_osc(0, "feedback_pitch"), 127}})},

      {"Spirit Whistle",
       {general("velocity_envelope", {{"attack_max", 30}, {"attack_min", 40}, {"sustain_min", 110},
                                      {"release_max", 30}, {"release_min", 30}}),
        osc(0, "corroboree", {{"timbre", 40}, {"color", 90}, {"semitone", 40}}),
        fx(0, "formant_filter", {{"dry_wet", 100}, {"vowel", 30}, {"age", 70}}),
        lift(1, 105)},
       with_decay({})},

      // Nylon strings on a hollow body: a pick into a string resonator, the body's resonances from
      // a filter bank.
      {"Parlour Guitar",
       {general("velocity_envelope", {{"sustain_min", 127}, {"release_max", 30}, {"release_min", 30}}),
        osc(0, "strike", {{"timbre", 70}, {"mallet", 90}, {"trigger", "note_on"}}),
        fx(0, "string_resonator", {{"dry_wet", 127}, {"structure", 30}, {"brightness", 80}, {"damping", 70},
                                   {"position", 25}}),
        fx(1, "filter_bank", {{"dry_wet", 60}, {"semitone_1", 52}, {"semitone_2", 64}, {"semitone_3", 83},
                              {"semitone_4", 96}, {"resonance_1", 45}, {"resonance_2", 40}, {"resonance_3", 35},
                              {"resonance_4", 35}}),
        lift(2, 96)}},
  };
}

} // namespace factory_bank
