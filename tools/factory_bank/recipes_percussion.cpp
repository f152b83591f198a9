// Percussion: kicks, snares, claps, hats, toms, metal and a few kits, polyphonic, levelled on their
// first 100 ms. The struck models ring by themselves once hit; the noise voices are shaped by the
// amp envelope. The kits hold a pattern while the key is down, the level at each hit following
// the amp envelope, so a released key stops the pattern.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// The lift of a hit: a makeup of about 26 dB, on the main bus or on the aux bus (see aux_open).
constexpr int hit_threshold = 40;
module_t hit_lift(uint8_t slot, const char* bus = "main", int dry_wet = 110) {
  return lift(slot, hit_threshold, dry_wet, bus);
}
// The same, fading (see fade_env) with the envelope in modulator slot 2 ("mod3"), for the long
// rings that the lift would otherwise hold.
module_t fading_hit_lift(uint8_t slot) { return lift(slot, hit_threshold, 110, "main", fade_makeup); }

// `recipe` with the touch on the hit lifts in effect slots `lifts`, the velocity held through the
// release since a drum rings on after its key is let go: the drum machine's accent.
recipe_t accented(std::initializer_list<uint8_t> lifts, recipe_t recipe) {
  return touched(hit_threshold, lifts, std::move(recipe));
}
constexpr const char* velocity = latched_velocity;

// A parameter raised by `steps` at the hardest touch, in proportion to the velocity: a hit brighter
// or snappier the harder it is struck. The recipe sets the parameter that much lower, less what
// velocity 100 adds.
mapping_t accent(destination_t destination, int steps) {
  return {velocity, destination, 64 + (steps * 64 + 63) / 127};
}

// The amp envelope of a struck model: open while held, `soft_sustain` of 127 at the softest touch (a
// pattern's hits follow it), a release of `release` after which later hits of a pattern are silent.
module_t struck_amp(int release = 40, int soft_sustain = 40) {
  return general("velocity_envelope", {{"sustain_max", 127}, {"sustain_min", soft_sustain}, {"release_max", release},
                                       {"release_min", release}});
}

// The amp envelope of a noise voice: a decay of `decay` to silence, the release a little shorter,
// its peak `soft_peak` of 127 at the softest touch (a voice without a lift answers the touch here).
module_t burst_amp(int decay, int soft_peak = 127) {
  return general("velocity_envelope", {{"decay_max", decay}, {"decay_min", decay - 4}, {"sustain_max", 0},
                                       {"sustain_min", 0}, {"release_max", decay - 8}, {"release_min", decay - 8},
                                       {"attack_lvl_min", soft_peak}});
}

// The Decay macro of a noise voice: the amp envelope's decay.
mapping_t burst_decay() { return {"macro7", to_general("velocity_envelope", "decay_max"), 96}; }

// The aux bus opened to the oscillators at full level, for a second lift: the model is heard
// twice over, for the short hits whose level the main bus alone cannot carry.
module_t aux_open() { return general("mix_aux", {{"level", 127}}); }

// The offset filter a little higher: the analog snare model rests on a small offset.
constexpr int drum_dc_cutoff = 12;
module_t drum_dc_block(uint8_t slot, const char* bus = "main") { return dc_block(slot, bus, drum_dc_cutoff); }

// An oscillator of a pattern heard only while its key is held: its mix level (set to 0 in the
// recipe) follows the amp envelope, so the hits a sequencer keeps sending after the release, which
// the kick model still answers with a click, stay silent.
mapping_t while_held(const char* mix_param) { return {"velenv", to_general("mix_main", mix_param), 127}; }

// A pitch drop in modulator slot 1 ("mod2"): an instant envelope of decay `decay`.
module_t drop_env(int decay) { return mod(1, "env_simple", {{"decay", decay}, {"sustain", 0}, {"release", 10}}); }

// Steps of the keyboard for the split kit, added to an oscillator's mix level: `amount` from
// `note` up, or below `note`. The mappings run from the last slot to the first and each addition
// is clamped, so a recipe lists a subtracting step before the mapping it subtracts from.
mapping_t from_key(const char* mix_param, int note, int amount) {
  return {"pitch", to_general("mix_main", mix_param), amount, {{"min", note}, {"max", note}}};
}
mapping_t below_key(const char* mix_param, int note, int amount) {
  return {"pitch", to_general("mix_main", mix_param), amount, {{"min", note}, {"max", note - 1}}};
}

} // namespace

recipes_t recipes_percussion() {
  return surveyed({
      // A long, round analog bass drum, its body fixed near 49 Hz (G1) on every key.
      accented({1}, {"Deep Kick",
       {struck_amp(50), general("reverb", {{"send", 6}}),
        osc(0, "tressel_kick", {{"pitch_source", "none"}, {"semitone", 31}, {"decay", 92}, {"tone", 22}}),
        fx(0, "saturating_amplifier", {{"dry_wet", 50}, {"gain", 44}}), fading_hit_lift(1), fade_env(2, 60)},
       {fade("mod3", 1), accent(to_osc(0, "tone"), 10), {"macro7", to_osc(0, "decay"), 100},
        {"macro6", to_osc(0, "tone"), 100}, chaos(to_osc(0, "fine"))},
       {},
       36}),

      // A short, bright kick with a noise click on top, driven, its body fixed near 62 Hz (B1) on
      // every key.
      accented({2}, {"Punch Kick",
       {struck_amp(40), general("reverb", {{"send", 4}}),
        osc(0, "tressel_kick", {{"pitch_source", "none"}, {"semitone", 35}, {"decay", 50}, {"tone", 76}}),
        osc(1, "noise"), general("mix_main", {{"osc2", 0}}),
        mod(1, "env_simple", {{"decay", 8}, {"sustain", 0}}),
        fx(0, "drive", {{"dry_wet", 60}, {"drive", 70}}), drum_dc_block(1), hit_lift(2)},
       {accent(to_osc(0, "tone"), 10), {"mod2", to_general("mix_main", "osc2"), 110},
        {"macro7", to_osc(0, "decay"), 100}, chaos(to_osc(0, "fine")), {"macro6", to_osc(0, "tone"), 100}},
       {},
       36}),

      // A sine whose pitch falls an octave and more in a few tens of milliseconds, further the harder
      // it is struck.
      accented({}, {"Sine Drop",
       {burst_amp(52, 56), general("reverb", {{"send", 4}}),
        osc(0, "sine", {{"semitone", 64}}), drop_env(22),
        fx(0, "saturating_amplifier", {{"dry_wet", 64}, {"gain", 60}})},
       {by_touch({"mod2", to_osc(0, "semitone"), 84}, 6, velocity), burst_decay(), {"macro1", to_mod(1, "decay"), 90},
        {"macro6", to_fx(0, "gain"), 110}},
       {},
       36}),

      // A crisp analog snare with plenty of snap.
      accented({1, 3}, {"Crack Snare",
       {struck_amp(40), general("reverb", {{"send", 20}}),
        osc(0, "tressel_snar", {{"tone", 70}, {"snappy", 88}, {"semitone", 52}}),
        osc(1, "tressel_snar", {{"tone", 90}, {"snappy", 102}, {"semitone", 54}}), general("mix_main", {{"osc2", 100}}),
        drum_dc_block(0), hit_lift(1), aux_open(), drum_dc_block(2, "aux"), hit_lift(3, "aux"), saturate(4, 96)},
       {accent(to_osc(0, "snappy"), 10), accent(to_osc(1, "snappy"), 10), {"macro7", to_osc(1, "snappy"), 110}}}),

      // White noise ringing a modelled drum head, with a lifted hiss of wires beside it.
      accented({1, 3}, {"Wire Snare",
       {burst_amp(30), general("reverb", {{"send", 18}}),
        osc(0, "noise"),
        fx(0, "snare_drum", {{"dry_wet", 110}, {"tuning", 60}, {"buzz", 70}, {"damping", 30}, {"distance", 30}}),
        hit_lift(1, "main", 0),
        fx(2, "noise_gate", {{"dry_wet", 100}, {"threshold", 30}, {"hold", 40}, {"release", 40}}),
        general("mix_aux", {{"osc1", 90}, {"level", 127}}), hit_lift(3, "aux"),
        mod(1, "env_simple", {{"sustain", 127}, {"release", 30}})},
       // The lift follows the key, so the head's long, faint ring is not raised after the release.
       {burst_decay(), {"macro14", to_fx(2, "threshold"), 110}, {"mod2", to_fx(1, "dry_wet"), 127},
        {"macro3", to_fx(0, "buzz"), 127}}}),

      // A big snare through a room, cut short by a gate keyed from the dry drum on the aux bus (whose
      // level stays at 0): the eighties.
      accented({3}, {"Gated Snare",
       {struck_amp(40), general("reverb", {{"send", 8}}),
        osc(0, "tressel_snar", {{"tone", 50}, {"snappy", 72}, {"semitone", 52}}), drum_dc_block(0),
        fx(1, "reverb", {{"dry_wet", 60}, {"time", 90}}),
        fx(2, "noise_gate",
           {{"dry_wet", 120}, {"sidechain", "yes"}, {"threshold", 44}, {"attack", 0}, {"hold", 90}, {"release", 30}}),
        hit_lift(3)},
       {accent(to_osc(0, "snappy"), 10), {"macro5", to_fx(1, "time"), 30}, {"macro6", to_fx(1, "damping"), 110},
        {"macro7", to_fx(2, "hold"), 110}}}),

      // A clap: band-passed noise fluttering in a quick burst.
      accented({1, 2}, {"Hand Clap",
       {burst_amp(46), general("reverb", {{"send", 30}}),
        osc(0, "noise"),
        fx(0, "filter_svf", {{"mode", "bp2"}, {"cutoff", 84}, {"resonance", 40}, {"keyfollow", 64}}),
        mod(1, "lfo", {{"rate", 116}, {"shape", "square"}, {"fade", 50}, {"trigger", "legato"}}), hit_lift(1),
        aux_open(),
        hit_lift(2, "aux")},
       {accent(to_fx(0, "cutoff"), 8), {"mod2", to_general("mix_main", "osc1"), 36}, burst_decay(),
        {"macro3", to_fx(0, "resonance"), 127}}}),

      // A closed hat: metal and noise, short.
      accented({0, 1}, {"Tight Hat",
       {general("velocity_envelope", {{"decay_max", 40}, {"decay_min", 36}, {"sustain_max", 0}, {"sustain_min", 0},
                                      {"release_max", 30}, {"release_min", 30}, {"shape", 30}}),
        general("reverb", {{"send", 10}}),
        osc(0, "tressel_cymb", {{"filter", 96}, {"tone", 72}}), hit_lift(0), aux_open(), hit_lift(1, "aux")},
       {accent(to_osc(0, "tone"), 10), burst_decay(), {"macro6", to_osc(0, "tone"), 100}}}),

      // An open hat that hisses out.
      accented({1, 2}, {"Open Hat",
       {burst_amp(50), general("reverb", {{"send", 16}}),
        osc(0, "tressel_cymb", {{"filter", 94}, {"tone", 52}}),
        fx(0, "filter_svf", {{"mode", "hp2"}, {"cutoff", 96}, {"keyfollow", 64}}), hit_lift(1), aux_open(),
        hit_lift(2, "aux"), saturate(3, 96), saturate(4, 96, "aux")},
       {accent(to_osc(0, "tone"), 10), burst_decay()}}),

      // A ride: a bright metal drum with a wash of cymbal.
      accented({0}, {"Metal Ride",
       {struck_amp(60), general("reverb", {{"send", 24}}),
        osc(0, "tressel_drum", {{"damping", 100}, {"brightness", 102}, {"semitone", 76}}),
        osc(1, "tressel_cymb", {{"filter", 110}, {"tone", 40}}), general("mix_main", {{"osc2", 0}}),
        mod(1, "env_simple", {{"decay", 56}, {"sustain", 0}}), fading_hit_lift(0), fade_env(2, 72)},
       {fade("mod3", 0), accent(to_osc(0, "brightness"), 10), {"mod2", to_general("mix_main", "osc2"), 100},
        {"macro7", to_osc(0, "damping"), 100}}}),

      // A tuned oil drum, dark and ringing.
      accented({0}, {"Oil Drum",
       {struck_amp(56), general("reverb", {{"send", 30}}),
        osc(0, "tressel_drum", {{"damping", 86}, {"brightness", 12}}), fading_hit_lift(0), fade_env(2, 66)},
       {fade("mod3", 0), accent(to_osc(0, "brightness"), 10), {"macro7", to_osc(0, "damping"), 100}}}),

      // A floor tom: a triangle dropping in pitch over resonant noise.
      accented({0}, {"Floor Tom",
       {burst_amp(58), general("reverb", {{"send", 26}}),
        osc(0, "triangle"), osc(1, "tressel_nois", {{"resonance", 100}, {"mode", 20}, {"semitone", 76}}),
        general("mix_main", {{"osc2", 60}}), drop_env(30), hit_lift(0)},
       {{"mod2", to_osc(0, "semitone"), 76}, {"mod2", to_osc(1, "semitone"), 76}, burst_decay()},
       {},
       48}),

      // A wood block: a dark metal drum model damped hard, tuned high.
      accented({0}, {"Wood Block",
       {struck_amp(30), general("reverb", {{"send", 20}}),
        osc(0, "tressel_drum", {{"damping", 124}, {"brightness", 8}, {"semitone", 88}}), fading_hit_lift(0),
        fade_env(2, 46)},
       {fade("mod3", 0), {"macro7", to_osc(0, "damping"), 20}, {"macro1", to_osc(0, "brightness"), 127}}}),

      // A shaker: dense particles, thickened by each impact of a bouncing ball.
      accented({0, 1}, {"Seed Shaker",
       {burst_amp(44), general("reverb", {{"send", 14}}),
        osc(0, "tressel_prtc", {{"density", 100}, {"randomization", 90}, {"semitone", 64}}), hit_lift(0), aux_open(),
        hit_lift(1, "aux"), saturate(2, 90), saturate(3, 90, "aux"),
        mod(1, "bouncing_balls", {{"dt", 90}, {"restitution_coef", 90}, {"release", 20}})},
       {burst_decay(), {"mod2", to_osc(0, "density"), 100}}}),

      // A digital click: a short random loop, crushed.
      accented({1, 3}, {"Glitch Click",
       {burst_amp(34), general("reverb", {{"send", 10}}),
        osc(0, "tressel_clkn", {{"cycle_length", 40}, {"quantization", 30}}),
        fx(0, "bitcrusher", {{"dry_wet", 100}, {"depth", 80}, {"reduction", 30}}), hit_lift(1), aux_open(),
        fx(2, "bitcrusher", {{"bus", "aux"}, {"dry_wet", 100}, {"depth", 80}, {"reduction", 30}}), hit_lift(3, "aux"),
        dc_block(4)},
       {burst_decay(), {"macro3", to_osc(0, "cycle_length"), 127}}}),

      // A modem burst with an octave-down shadow.
      accented({1}, {"Modem Burst",
       {burst_amp(40), general("reverb", {{"send", 16}}),
        osc(0, "tressel_qpsk", {{"baud_rate", 90}, {"modulation", 60}}),
        fx(0, "pitch_shifter", {{"dry_wet", 60}, {"pitch", 32}, {"time", 30}}), hit_lift(1)},
       {burst_decay(), {"macro1", to_osc(0, "semitone"), 90}, {"macro2", to_fx(0, "pitch"), 100},
        {"macro3", to_fx(0, "dry_wet"), 100}, {"macro5", to_osc(0, "fine"), 127},
        {"macro6", to_general("reverb", "send"), 100}}}),

      // Bongos: a high kick model tuned up, hit by Euclidean rhythms of five and three in eight, in
      // triplets, while held.
      accented({0, 1}, {"Spread Bongos",
       {struck_amp(30), general("reverb", {{"send", 24}}),
        osc(0, "tressel_kick", {{"decay", 84}, {"tone", 90}, {"semitone", 82}, {"trigger", "trig1"}}),
        osc(1, "tressel_kick", {{"decay", 80}, {"tone", 96}, {"semitone", 89}, {"trigger", "trig2"}}),
        mod(1, "euclidean_sequencer", {{"beats", 80}, {"steps", 13}, {"trigger", "div1_24"}, {"trig_out", "trig1"}}),
        mod(2, "euclidean_sequencer",
            {{"beats", 48}, {"steps", 13}, {"rotation", 32}, {"trigger", "div1_24"}, {"trig_out", "trig2"}}),
        general("mix_main", {{"osc1", 0}, {"osc2", 0}}), hit_lift(0),
        general("mix_aux", {{"osc1", 0}, {"osc2", 0}, {"level", 127}}), hit_lift(1, "aux"), saturate(2, 90),
        saturate(3, 90, "aux")},
       {while_held("osc1"), while_held("osc2"), {"velenv", to_general("mix_aux", "osc1"), 127},
        {"velenv", to_general("mix_aux", "osc2"), 127}, {"macro4", to_mod(1, "rotation"), 90},
        {"macro7", to_osc(0, "decay"), 110},
        {"macro5", to_mod(2, "beats"), 100}}}),

      // A drum machine typed in hex: kick, snare and hat patterns while the key is held.
      {"Hex Machine",
       {struck_amp(30), general("reverb", {{"send", 16}}),
        osc(0, "tressel_kick", {{"decay", 70}, {"tone", 50}, {"semitone", 40}, {"trigger", "trig1"}}),
        osc(1, "tressel_snar", {{"tone", 60}, {"snappy", 90}, {"semitone", 52}, {"trigger", "trig2"}}),
        osc(2, "tressel_drum", {{"damping", 20}, {"brightness", 120}, {"semitone", 100}, {"trigger", "trig3"}}),
        general("mix_main", {{"osc1", 0}, {"osc2", 0}, {"osc3", 0}}),
        mod(1, "hexadecimal_sequencer", {{"part1", 72}, {"part2", 64}, {"part3", 72}, {"part4", 66},
                                         {"part5", 72}, {"part6", 64}, {"part7", 72}, {"part8", 80},
                                         {"trigger", "div1_16"}, {"trig_out", "trig1"}}),
        mod(2, "hexadecimal_sequencer", {{"part1", 0}, {"part2", 64}, {"part3", 0}, {"part4", 64},
                                         {"part5", 0}, {"part6", 64}, {"part7", 0}, {"part8", 66},
                                         {"trigger", "div1_16"}, {"trig_out", "trig2"}}),
        mod(3, "trigger_combinator", {{"trigger_out", "trig3"}, {"op1", "set"}, {"input1", "div1_8"},
                                      {"op2", "or"}, {"input2", "trig2"}}),
        saturate(0, 90)},
       {while_held("osc1"), while_held("osc2"), {"velenv", to_general("mix_main", "osc3"), 90},
        {"macro7", to_osc(0, "decay"), 100}, {"macro6", to_osc(2, "brightness"), 30}}},

      // A kit played by a cellular automaton: rule 30 picks the kick, tom and metal hits.
      {"Automaton Kit",
       {struck_amp(30, 64), general("reverb", {{"send", 20}}),
        osc(0, "tressel_kick", {{"decay", 64}, {"tone", 60}, {"semitone", 40}, {"trigger", "trig1"}}),
        osc(1, "tressel_drum", {{"damping", 60}, {"brightness", 40}, {"semitone", 58}, {"trigger", "trig2"}}),
        osc(2, "tressel_drum", {{"damping", 30}, {"brightness", 110}, {"semitone", 94}, {"trigger", "trig3"}}),
        mod(1, "cellular_automaton", {{"rule", 36}, {"initial_state", 16}, {"trigger", "div1_16"},
                                      {"cell1", 17}, {"cell1_out", "trig1"}, {"cell2", 46}, {"cell2_out", "trig2"},
                                      {"cell3", 83}, {"cell3_out", "trig3"}}),
        mod(2, "trigger_delay", {{"trigger", "trig2"}, {"time", 8}}),
        general("mix_main", {{"osc1", 0}, {"osc2", 0}, {"osc3", 0}})},
       {while_held("osc1"), while_held("osc2"), while_held("osc3"), {"macro3", to_osc(0, "tone"), 127},
        {"macro4", to_osc(1, "damping"), 127}, {"macro7", to_osc(0, "decay"), 110}, {"macro5", to_osc(2, "semitone"), 100},
        {"macro2", to_osc(1, "brightness"), 110}}},

      // A kick that ducks its own hiss: a drum trigger on the main bus pumps the noise down.
      accented({0}, {"Kick Duck",
       {struck_amp(40), general("reverb", {{"send", 10}}),
        osc(0, "tressel_kick", {{"decay", 70}, {"tone", 60}, {"trigger", "trig1"}}),
        osc(1, "tressel_nois", {{"resonance", 40}, {"mode", 110}, {"semitone", 100}}),
        general("mix_main", {{"osc1", 0}, {"osc2", 0}}),
        mod(1, "euclidean_sequencer", {{"beats", 64}, {"steps", 13}, {"trigger", "div1_16"}, {"trig_out", "trig1"}}),
        mod(2, "drum_trigger", {{"input", "main_post"}, {"threshold", 30}, {"gain", 40}, {"trigger_out", "trig2"}}),
        mod(3, "impulse", {{"input", "constant"}, {"trigger", "trig2"}, {"fall_time", 40}}), hit_lift(0)},
       {{"mod4", to_general("mix_main", "osc2"), 16}, while_held("osc1"), {"macro7", to_osc(0, "decay"), 110},
        {"velenv", to_general("mix_main", "osc2"), 100}},
       {},
       36}),

      // Kick below C3, snare up to B3, hats from middle C up.
      accented({1}, {"Split Kit",
       {struck_amp(40), general("reverb", {{"send", 14}}),
        osc(0, "tressel_kick", {{"decay", 76}, {"tone", 50}}),
        osc(1, "tressel_snar", {{"tone", 64}, {"snappy", 90}, {"semitone", 58}}),
        osc(2, "tressel_cymb", {{"filter", 96}, {"tone", 70}}),
        general("mix_main", {{"osc1", 127}, {"osc2", 0}, {"osc3", 0}}),
        mod(1, "env_simple", {{"decay", 72}, {"sustain", 0}}), drum_dc_block(0), hit_lift(1), saturate(2, 96)},
       {from_key("osc1", 48, 0), from_key("osc2", 60, 0), from_key("osc2", 48, 127), below_key("osc3", 60, 0),
        {"mod2", to_general("mix_main", "osc3"), 127},
        // Macros for the hats, heard at the audition note.
        {"macro1", to_osc(2, "filter"), 30}, {"macro2", to_osc(2, "tone"), 110}, {"macro4", to_osc(2, "semitone"), 100},
        {"macro5", to_general("reverb", "time"), 110}, {"macro7", to_mod(1, "decay"), 110},
        {"macro9", to_fx(1, "threshold"), 30}, {"macro11", to_general("reverb", "send"), 100}},
       {},
       0,
       false}),
  });
}

} // namespace factory_bank
