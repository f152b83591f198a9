// Arpeggios: the arpeggiator on in every patch, auditioned on a held C major triad at 120 BPM.
// The patterns differ in mode, rate, repeats and swing; several step a timbre along with the
// notes through a sequencer or another modulator listening to the arpeggiator's step.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// The lift of a quiet voice: a makeup of about 24 dB. A recipe with lifts is touched (see touched)
// at this threshold, so that the arpeggio answers the key's velocity after the levelling, its echoes
// too after the key is let go.
constexpr int note_threshold = 44;
module_t note_lift(uint8_t slot) { return lift(slot, note_threshold); }

// The arpeggiator, on, with its mode, rate and further settings.
module_t arp(const char* mode, const char* rate, settings_t more = {}) {
  settings_t settings = {{"enabled", "yes"}, {"mode", mode}, {"rate", rate}};
  settings.insert(settings.end(), more.begin(), more.end());
  return general("arp", settings);
}

// The amp envelope of each arpeggiated note: a decay of `decay` to `sustain`, a short release. The
// arpeggiator plays each note at the velocity of the key it comes from: at the softest touch the
// note peaks at a third and sustains at a third as high.
module_t note_amp(int decay, int sustain = 0, int release = 24) {
  return general("velocity_envelope", {{"decay_max", decay}, {"decay_min", decay}, {"sustain_max", sustain},
                                       {"sustain_min", sustain / 3}, {"release_max", release},
                                       {"release_min", release}, {"attack_lvl_min", 42}});
}

// A filter envelope in modulator slot 1 ("mod2"), restarted by every arpeggiated note.
module_t step_env(int decay) {
  return mod(1, "env", {{"gate", "arp"}, {"decay", decay}, {"sustain", 0}, {"release", decay / 2}});
}

// A stepped arpeggiator holds its gate from one trigger to the next, so the amp envelope opens only
// once: each step's accent comes from this envelope in modulator slot 2 ("mod3"), restarted by the
// step, on the oscillator's mix level (which the recipe sets to `accent_floor`).
constexpr int accent_floor = 40;
module_t step_accent(int decay) {
  return mod(2, "env", {{"gate", "arp"}, {"retrig", "arp_step"}, {"decay", decay}, {"sustain", 0}, {"release", 20}});
}
mapping_t accent() { return {"mod3", to_general("mix_main", "osc1"), 127}; }
mapping_t accent_decay() { return {"macro7", to_mod(2, "decay"), 100}; }

// A timbre sweep deeper the harder the note's key was struck (the arpeggiator's note velocity).
mapping_t brighter(mapping_t sweep) { return by_touch(sweep, 20, "arp"); }

// The Decay macro: the amp envelope's decay.
mapping_t note_decay() { return {"macro7", to_general("velocity_envelope", "decay_max"), 100}; }

} // namespace

recipes_t recipes_arpeggios() {
  return surveyed({
      // Sixteenths climbing the chord over three octaves: a saw through a snapping filter.
      {"Octave Climber",
       {arp("up", "div1_16", {{"repeats", 3}, {"distance", 76}}), note_amp(50),
        general("reverb", {{"send", 24}}),
        osc(0, "va", {{"waveform", 64}}), osc(1, "va", {{"waveform", 64}, {"fine", 70}}),
        general("mix_main", {{"osc2", 100}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 50}, {"resonance", 50}, {"keyfollow", 90}}),
        step_env(36)},
       {brighter({"mod2", to_fx(0, "cutoff"), 110}), note_decay()}},

      // Eighth notes falling through glassy bells.
      touched(note_threshold, {0}, {"Falling Glass",
       {arp("down", "div1_8", {{"repeats", 2}, {"distance", 76}}), note_amp(60, 0, 50),
        general("reverb", {{"send", 40}, {"time", 70}}),
        osc(0, "tressel_bell", {{"damping", 60}, {"inharmonicity", 24}, {"semitone", 76}}), note_lift(0)},
       {{"macro7", to_osc(0, "damping"), 30}}}),

      // Up and down in sixteenths with a dotted echo.
      touched(note_threshold, {2}, {"Bounce Echo",
       {arp("up_down", "div1_16", {{"repeats", 2}, {"distance", 76}}), note_amp(44),
        general("reverb", {{"send", 20}}),
        osc(0, "tressel_sawsqr", {{"waveform", 40}, {"timbre", 60}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 70}, {"resonance", 40}, {"keyfollow", 90}}),
        fx(1, "delay_sync", {{"time", "div1_8"}, {"dry_wet", 40}, {"feedback", 60}}), step_env(30), note_lift(2),
        dc_block(3)},
       {brighter({"mod2", to_fx(0, "cutoff"), 104}), note_decay()}}),

      // An electric piano tone converging on the middle of the chord in triplets.
      {"Converge Tines",
       {arp("converge", "div1_12", {{"repeats", 2}, {"distance", 76}, {"gate", 60}}), note_amp(64, 30, 40),
        general("reverb", {{"send", 30}}),
        osc(0, "tressel_fm", {{"modulation_index", 30}, {"harmonicity_ratio", 64}}),
        fx(0, "chorus", {{"dry_wet", 40}, {"modulation_amount", 50}}), dc_block(1), step_env(40)},
       {brighter({"mod2", to_osc(0, "modulation_index"), 100}), note_decay()}},

      // A thumb-picked pattern on a plucked string.
      touched(note_threshold, {0}, {"Thumb Picker",
       {arp("thumb_up", "div1_16", {{"repeats", 2}, {"distance", 76}, {"gate", 48}}), note_amp(0, 127, 30),
        general("reverb", {{"send", 26}}),
        osc(0, "tressel_pluk", {{"damping", 112}, {"position", 60}}), note_lift(0), dc_block(1)},
       // The string rings at a damping of about 70 while the key is held and is damped once it is let go.
       {{"velenv", to_osc(0, "damping"), 40}, {"macro7", to_osc(0, "damping"), 30}}}),

      // Thirty-second notes fluttering round the top note: a narrow pulse, its filter swaying once a
      // bar.
      {"Pinky Flutter",
       {arp("pinky_up_down", "div1_32", {{"repeats", 2}, {"distance", 76}}), note_amp(30),
        general("reverb", {{"send", 30}}),
        osc(0, "square", {{"pulse_width", 24}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 80}, {"keyfollow", 90}}),
        fx(1, "pingpong_delay_sync", {{"time", "div1_6"}, {"dry_wet", 36}, {"feedback", 50}}), dc_block(2),
        mod(1, "lfo_sync", {{"period", "div1_1"}, {"shape", "triangle"}})},
       {{"mod2", to_fx(0, "cutoff"), 84}, note_decay()}},

      // Notes drawn at random, sine drops drifting across the stereo field with smoothed noise.
      touched(note_threshold, {1}, {"Random Drops",
       {arp("random", "div1_16", {{"repeats", 3}, {"distance", 76}}), note_amp(36),
        general("reverb", {{"send", 36}, {"time", 70}}),
        osc(0, "sine"), osc(1, "sine", {{"semitone", 76}}), general("mix_main", {{"osc2", 50}}),
        fx(0, "pingpong_delay_sync", {{"time", "div1_12"}, {"dry_wet", 44}, {"feedback", 64}}), note_lift(1),
        mod(1, "smooth", {{"input", "random"}, {"rise_time", 60}, {"link", "yes"}})},
       {{"mod2", to_general("mix_main", "pan"), 100}, note_decay()}}),

      // A step sequencer opens and closes the filter in a sixteen-step figure, one step per note.
      touched(note_threshold, {1}, {"Step Filter",
       {arp("up", "div1_16", {{"repeats", 2}, {"distance", 76}, {"gate", 56}}), note_amp(50, 40),
        general("reverb", {{"send", 20}}),
        osc(0, "tressel_sub", {{"waveform", "saw"}, {"sub", 90}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 62}, {"resonance", 60}, {"keyfollow", 90}}), note_lift(1),
        mod(1, "stepsequencer", {{"steps", 16}, {"trigger", "arp_step"}, {"step1", 127}, {"step2", 20}, {"step3", 60},
                                 {"step4", 10}, {"step5", 100}, {"step6", 30}, {"step7", 80}, {"step8", 0},
                                 {"step9", 127}, {"step10", 40}, {"step11", 20}, {"step12", 90}, {"step13", 50},
                                 {"step14", 110}, {"step15", 10}, {"step16", 70}})},
       {brighter({"mod2", to_fx(0, "cutoff"), 104}), note_decay()}}),

      // The arpeggiator stepped by a Euclidean rhythm of five in eight sixteenths.
      {"Spread Steps",
       {arp("up_down", "trigger", {{"repeats", 2}, {"distance", 76}}), note_amp(0, 127),
        general("reverb", {{"send", 26}}),
        osc(0, "tressel_fold", {{"fold", 40}, {"waveform", 50}}), general("mix_main", {{"osc1", accent_floor}}),
        mod(1, "euclidean_sequencer", {{"beats", 80}, {"steps", 13}, {"trigger", "div1_16"}, {"trig_out", "arp_step"}}),
        step_accent(40)},
       {accent(), brighter({"mod3", to_osc(0, "fold"), 100}), {"macro4", to_mod(1, "beats"), 100}, accent_decay()}},

      // The arpeggiator stepped by a pattern typed in hex.
      {"Hex Stepper",
       {arp("up", "trigger", {{"repeats", 3}, {"distance", 76}}), note_amp(0, 127),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_csaw", {{"notch_width", 50}}), general("mix_main", {{"osc1", accent_floor}}), step_accent(36),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 76}, {"resonance", 50}, {"keyfollow", 90}}), dc_block(1),
        mod(1, "hexadecimal_sequencer", {{"part1", 88}, {"part2", 104}, {"part3", 72}, {"part4", 120},
                                         {"part5", 88}, {"part6", 96}, {"part7", 80}, {"part8", 112},
                                         {"trigger", "div1_16"}, {"trig_out", "arp_step"}})},
       {accent(), brighter({"mod3", to_fx(0, "cutoff"), 100}), accent_decay()}},

      // A cellular automaton moves the filter and the pan while the chord runs up and down.
      touched(note_threshold, {1}, {"Cellular Run",
       {arp("up_and_down", "div1_16", {{"repeats", 2}, {"distance", 76}}), note_amp(44),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_zpdf", {{"cutoff", 70}, {"waveform", 40}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 60}, {"resonance", 40}, {"keyfollow", 90}}),
        mod(1, "cellular_automaton", {{"rule", 76}, {"initial_state", 60}, {"trigger", "arp_step"}}), note_lift(1),
        dc_block(2)},
       {brighter({"mod2", to_fx(0, "cutoff"), 100}), {"mod2", to_general("mix_main", "pan"), 90}, note_decay()}}),

      // The filter creeps open note by note and folds back: an accumulator of a constant.
      touched(note_threshold, {1}, {"Creeping Filter",
       {arp("up", "div1_16", {{"repeats", 2}, {"distance", 76}}), note_amp(44, 30),
        general("reverb", {{"send", 22}}),
        osc(0, "sawtooth"), osc(1, "sawtooth", {{"semitone", 52}}), general("mix_main", {{"osc2", 80}}),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 30}, {"resonance", 60}, {"keyfollow", 90}}),
        mod(1, "accumulate", {{"input", "constant"}, {"gain", 10}, {"filter", 0}, {"overflow_behavior", "fold"},
                              {"reset_trigger", "legato"}}),
        note_lift(1), dc_block(2)},
       {brighter({"mod2", to_fx(0, "cutoff"), 110}), note_decay()}}),

      // Each pitch class has its own timbre, from a lookup table.
      touched(note_threshold, {1}, {"Note Colours",
       {arp("up_down", "div1_8", {{"repeats", 2}, {"distance", 76}, {"gate", 50}}), note_amp(56, 20),
        general("reverb", {{"send", 30}}),
        osc(0, "tressel_wtbl", {{"wavetable", 58}, {"sweep", 40}}),
        mod(1, "lut16", {{"input", "pitch_class"}, {"steps", 12}, {"lerp", "no"}, {"step1", 0}, {"step2", 90},
                         {"step3", 20}, {"step4", 110}, {"step5", 40}, {"step6", 70}, {"step7", 127}, {"step8", 10},
                         {"step9", 100}, {"step10", 30}, {"step11", 80}, {"step12", 50}}),
        fx(0, "chorus", {{"dry_wet", 30}, {"modulation_amount", 40}}), note_lift(1)},
       {{"mod2", to_osc(0, "sweep"), 100}, note_decay()}}),

      // A counter of the steps walks the sound across the stereo field, eight steps a lap.
      touched(note_threshold, {0}, {"Counted Pan",
       {arp("diverge", "div1_16", {{"repeats", 2}, {"distance", 76}}), note_amp(40),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_morph", {{"waveform", 70}, {"tone", 60}}),
        mod(1, "count", {{"trigger", "arp_step"}, {"steps", 8}}), note_lift(0)},
       {{"mod2", to_general("mix_main", "pan"), 127, {{"min", 0}}}, {"mod2", to_osc(0, "tone"), 90}, note_decay()}}),

      // Swung sixteenths on a soft square.
      {"Swing Sixteens",
       {arp("up", "div1_16", {{"repeats", 2}, {"distance", 76}, {"swing", 90}, {"gate", 44}}), note_amp(40),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_sub", {{"waveform", "square"}, {"pwm", 50}, {"sub", 100}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 72}, {"keyfollow", 90}}), dc_block(1), step_env(28)},
       {brighter({"mod2", to_fx(0, "cutoff"), 100}), note_decay()}},

      // The chord climbs in fifths, four passes, a hard-sync tone.
      touched(note_threshold, {2}, {"Fifth Ladder",
       {arp("up", "div1_16", {{"repeats", 4}, {"distance", 71}}), note_amp(40),
        general("reverb", {{"send", 26}}),
        osc(0, "tressel_sync", {{"sync", 50}, {"balance", 90}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 84}, {"keyfollow", 90}}), step_env(26), dc_block(1),
        note_lift(2), dc_block(3)},
       {brighter({"mod2", to_osc(0, "sync"), 100}), note_decay()}}),

      // Quarter notes spreading out from the middle, long and soft, like a slow harp; the harmonics
      // drift with a slow LFO.
      touched(note_threshold, {1}, {"Slow Diverge",
       {arp("diverge", "div1_4", {{"repeats", 2}, {"distance", 76}, {"gate", 90}}), note_amp(80, 40, 60),
        general("reverb", {{"send", 50}, {"time", 84}}),
        osc(0, "tressel_harm", {{"frequency", 40}, {"bandwidth", 40}}),
        fx(0, "chorus", {{"dry_wet", 50}, {"modulation_amount", 60}, {"modulation_rate", 20}}), note_lift(1),
        dc_block(2),
        mod(1, "slow_lfo", {{"period", 110}})},
       {{"mod2", to_osc(0, "frequency"), 84}, note_decay()}}),

      // Sample and hold: a random value caught at each step sets the filter.
      touched(note_threshold, {1}, {"Random Hold",
       {arp("order", "div1_16", {{"repeats", 2}, {"distance", 76}, {"gate", 56}}), note_amp(50, 60),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_sawswarm", {{"detune", 30}, {"filter", 10}}),
        fx(0, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 76}, {"resonance", 30}, {"keyfollow", 90}}),
        mod(1, "latch", {{"input", "random"}, {"trigger", "arp_step"}}), note_lift(1), dc_block(2)},
       {brighter({"mod2", to_fx(0, "cutoff"), 110}), note_decay()}}),

      // Each note's filter swells for the length of a step, measured from the step.
      {"Step Swell",
       {arp("up_down", "div1_8", {{"repeats", 2}, {"distance", 76}, {"gate", 64}}), note_amp(0, 127, 30),
        general("reverb", {{"send", 30}}),
        osc(0, "tressel_buzz", {{"waveform", 50}, {"detune", 70}}),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 40}, {"resonance", 50}, {"keyfollow", 90}}),
        mod(1, "time", {{"trigger", "arp_step"}, {"time", 50}})},
       {brighter({"mod2", to_fx(0, "cutoff"), 112}), {"macro7", to_mod(1, "time"), 110}}},

      // Every note answered an octave up a moment later: the arpeggiator's gate delayed.
      touched(note_threshold, {0}, {"Gate Echo",
       {arp("up", "div1_8", {{"repeats", 2}, {"distance", 76}, {"gate", 24}}), note_amp(40),
        general("reverb", {{"send", 30}}),
        osc(0, "triangle"), osc(1, "triangle", {{"semitone", 76}}), general("mix_main", {{"osc2", 0}}),
        mod(1, "gate_combinator", {{"gate_out", "gate1"}, {"op1", "set"}, {"input1", "arp"}}),
        mod(2, "gate_delay", {{"gate", "gate1"}, {"time", 16}}),
        mod(3, "env", {{"gate", "gate1"}, {"decay", 40}, {"sustain", 0}, {"release", 20}}), note_lift(0)},
       {{"mod4", to_general("mix_main", "osc2"), 120}, note_decay()}}),

      // Each step fires a trigger that restarts a resonant pluck of the filter.
      touched(note_threshold, {1}, {"Trigger Pluck",
       {arp("converge_diverge", "div1_16", {{"repeats", 2}, {"distance", 76}, {"gate", 64}}), note_amp(0, 127, 30),
        general("reverb", {{"send", 24}}),
        osc(0, "tressel_vosm", {{"formant2", 50}, {"formant3", 90}}),
        fx(0, "filter_ladder", {{"mode", "bp2"}, {"cutoff", 50}, {"resonance", 90}, {"keyfollow", 90}}),
        mod(1, "gate2trig", {{"gate", "arp"}, {"trigger_out_rising", "trig1"}}),
        mod(2, "env", {{"gate", "arp"}, {"retrig", "trig1"}, {"decay", 30}, {"sustain", 0}}), note_lift(1)},
       {brighter({"mod3", to_fx(0, "cutoff"), 110}), {"macro7", to_mod(2, "decay"), 110}}}),
  });
}

} // namespace factory_bank
