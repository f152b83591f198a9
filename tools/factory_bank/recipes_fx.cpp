// FX: evolving textures, granular clouds, ring-modulated metals, formant voices, risers, drones and
// glitches; polyphonic, auditioned at C4. The cross-modulation effects take oscillator 1 on the
// main bus and oscillator 2 on the aux bus, whose own output stays closed.

#include "tools/factory_bank/recipe_modules.h"

namespace factory_bank {

namespace {

// Oscillator 1 alone on the main bus, oscillator 2 alone on the (silent) aux bus.
module_t main_osc1() { return general("mix_main", {{"osc2", 0}, {"osc3", 0}}); }
module_t aux_osc2() { return general("mix_aux", {{"osc1", 0}, {"osc3", 0}}); }

} // namespace

recipes_t recipes_fx() {
  return surveyed({
      // A square and a sine a fifth and two octaves apart, multiplied: bells cast in a foundry.
      {"Ring Foundry",
       {amp_envelope(0, 75, 50),
        general("reverb", {{"send", 40}, {"time", 70}}),
        main_osc1(), aux_osc2(),
        osc(0, "square"),
        osc(1, "sine", {{"semitone", 95}}),
        fx(0, "ringmod", {{"dry_wet", 127}, {"gain", 40}, {"gain2", 40}, {"boost", 80}}),
        fx(1, "delay", {{"dry_wet", 30}, {"time", 70}, {"feedback", 60}}),
        saturate(2, 96),
        mod(1, "lfo", {{"rate", 10}, {"shape", "triangle"}})},
       {{"mod2", to_osc(1, "fine"), 90}, {"macro13", to_fx(1, "dry_wet"), 127}}},

      // Two detuned waves XORed bit by bit, the bits swept by an LFO folded back inside a window.
      {"Xor Circuit",
       {amp_envelope(0, 60, 30),
        main_osc1(), aux_osc2(),
        osc(0, "sawtooth"),
        osc(1, "square", {{"semitone", 76}, {"fine", 70}}),
        fx(0, "xormod", {{"dry_wet", 110}, {"gain", 30}, {"gain2", 30}, {"bits", 40}}),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 100}, {"resonance", 30}}), dc_block(2),
        mod(1, "lfo", {{"rate", 25}, {"shape", "sine"}}),
        mod(2, "fold", {{"input", "mod2"}, {"min", 30}, {"max", 90}})},
       with_decay({{"mod3", to_fx(0, "bits"), 110}})},

      // Digital comparisons of a saw and a sub square; the operator walks round a wrapped ramp.
      {"Cmp Sparks",
       {amp_envelope(0, 40, 30),
        main_osc1(), aux_osc2(),
        osc(0, "sawtooth"),
        osc(1, "square", {{"semitone", 52}}),
        fx(0, "cmpmod", {{"dry_wet", 100}, {"gain", 40}, {"gain2", 40}, {"comparison_operator", 30}}),
        fx(1, "filter_ladder", {{"mode", "lp2"}, {"cutoff", 96}, {"resonance", 40}}),
        dc_block(2), saturate(3, 112), dc_block(4),
        mod(1, "lfo", {{"rate", 15}, {"shape", "triangle"}, {"variation", 127}}),
        mod(2, "wrap", {{"input", "mod2"}, {"min", 20}, {"max", 70}})},
       with_decay({{"mod3", to_fx(0, "comparison_operator"), 127}})},

      // A triangle folded against a sine; a spring on the breath makes the folds overshoot. The folder
      // keeps its level whatever goes in (a soft touch only folds less), so a VCA follows the touch.
      {"Fold Storm",
       {amp_envelope(30, 50, 45),
        general("reverb", {{"send", 40}}),
        main_osc1(), aux_osc2(),
        osc(0, "triangle"),
        osc(1, "sine", {{"semitone", 71}}),
        fx(0, "crossfolder", {{"dry_wet", 120}, {"gain", 40}, {"gain2", 40}, {"fold", 40}}),
        fx(1, "filter_svf", {{"mode", "hp2"}, {"cutoff", 10}, {"keyfollow", 64}}), gate_vca(2),
        mod(1, "spring_damper", {{"input", "expression"}, {"damping", 20}, {"stiffness", 50}}),
        mod(2, "slow_lfo", {})},
       {{"mod2", to_fx(0, "fold"), 110}, opened_by_touch(2)}},

      // Noise on one bus, a vowel on the other; a clamped LFO leans the cross-fader between them.
      {"Twin Horizon",
       {amp_envelope(50, 60, 60),
        general("reverb", {{"send", 60}, {"time", 90}}),
        main_osc1(), aux_osc2(),
        osc(0, "tressel_nois", {{"resonance", 110}, {"mode", 40}}),
        osc(1, "tressel_vowl"),
        fx(0, "crossfader", {{"mix", 64}}),
        saturate(1, 90), dc_block(2),
        mod(1, "lfo", {{"rate", 8}}),
        mod(2, "clamp", {{"input", "mod2"}, {"min", 20}, {"max", 110}})},
       {{"mod3", to_fx(0, "mix"), 127}}},

      // A buzzing pair cross-faded through drive, the balance rocking with a slow triangle.
      {"Driven Tides",
       {amp_envelope(40, 60, 50),
        general("reverb", {{"send", 40}}),
        main_osc1(), aux_osc2(),
        osc(0, "tressel_buzz"),
        osc(1, "tressel_sawswarm", {{"semitone", 52}}),
        fx(0, "crossfader_drive", {{"gain", 70}, {"gain2", 85}, {"mix", 64}}),
        fx(1, "phaser", {{"dry_wet", 60}, {"rate", 30}, {"feedback", 60}}),
        mod(1, "lfo", {{"rate", 12}, {"shape", "triangle"}})},
       with_decay({{"mod2", to_fx(0, "mix"), 127}})},

      // A siren: an FM operator on a sine, the index and the pitch climbing with a slow envelope; the
      // touch raises the index too.
      {"Carrier Siren",
       {amp_envelope(0, 30, 50),
        general("reverb", {{"send", 50}}),
        osc(0, "sine"),
        fx(0, "fm_operator", {{"modulation_index", 30}, {"semitone", 76}, {"selfmod", 20}}), dc_block(1),
        mod(1, "slow_env", {{"attack", 60}, {"sustain", 127}, {"release", 40}}),
        mod(2, "lfo", {{"rate", 40}})},
       with_decay({{"mod2", to_fx(0, "modulation_index"), 110}, {"velenv", to_fx(0, "modulation_index"), 80},
        {"mod2", to_osc(0, "semitone"), 90},
        {"mod3", to_fx(0, "fine"), 80}, {"macro1", to_fx(0, "modulation_index"), 127},
        {"macro2", to_fx(0, "selfmod"), 127}, {"macro3", to_fx(0, "waveform"), 127}, {"macro4", to_fx(0, "semitone"), 100},
        })},

      // A vowel choir ground into a cloud of grains an octave up.
      {"Grain Choir",
       {amp_envelope(50, 70, 60),
        general("reverb", {{"send", 60}, {"time", 90}}),
        osc(0, "tressel_vfof"),
        fx(0, "granular_processor", {{"dry_wet", 100}, {"position", 50}, {"size", 70}, {"density", 70},
                                     {"random", "yes"}, {"pitch", 76}, {"shape", 60}}), dc_block(1),
        mod(1, "lfo", {{"rate", 10}})},
       {{"mod2", to_fx(0, "position"), 100}}},

      // Reversed grains fed back on themselves: a frozen, shimmering saw.
      {"Frozen Shards",
       {amp_envelope(40, 62, 60),
        general("reverb", {{"send", 50}, {"time", 80}}),
        osc(0, "tressel_sawswarm"),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 80}}),
        fx(1, "granular_processor", {{"dry_wet", 110}, {"position", 80}, {"size", 50}, {"density", 60},
                                     {"reverse", "yes"}, {"feedback", 30}, {"diffusion", 60}}),
        saturate(2, 110)}},

      // Breath through a mouth whose vowel jumps along a tent map. The amplifier levels the mouth, so
      // a VCA after it follows the touch.
      {"Vowel Ghost",
       {amp_envelope(30, 50, 50),
        general("reverb", {{"send", 50}}),
        osc(0, "tressel_buzz"),
        osc(1, "noise"),
        general("mix_main", {{"osc2", 40}}),
        fx(0, "formant_filter", {{"dry_wet", 127}, {"vowel", 64}, {"age", 80}}),
        saturate(1, 116), gate_vca(2),
        mod(1, "tent_map", {{"parameter", 110}, {"trigger", "div1_8"}})},
       {{"mod2", to_fx(0, "vowel"), 110}, {"macro13", to_fx(0, "age"), 0}, opened_by_touch(2)}},

      // Rain on a tin roof: ball impacts strike a bright plate, the resonator oscillator's own strikes
      // (a burst of noise each, no two drops alike), the drops thrown from side to side. A harder
      // touch is heavier rain on a brighter plate; the amplifier levels the drops, so a VCA after it
      // follows the touch.
      {"Rain on Tin",
       {amp_envelope(0, 40, 40),
        general("reverb", {{"send", 40}}),
        osc(0, "modal_resonator", {{"structure", 90}, {"brightness", 80}, {"damping", 90}, {"position", 40},
                                   {"trigger", "trig1"}}),
        saturate(0, 100), gate_vca(1),
        fx(2, "pingpong_delay", {{"dry_wet", 40}, {"time", 50}, {"feedback", 40}}),
        mod(1, "bouncing_balls", {{"dt", 90}, {"restitution_coef", 90}, {"trigger", "div1_16"}, {"trig_out", "trig1"}})},
       {{"macro2", to_osc(0, "brightness"), 0}, {"velenv", to_osc(0, "brightness"), 80}, opened_by_touch(1)}},

      // A marble dropped on a wooden block, bouncing itself still; dropped from higher with the touch.
      // Each bounce is a click (an impulse through a filter): the recorded mallets' fixed spectrum left
      // the low keys 20 dB under the middle, with a 12 dB step between C2 and F#2.
      {"Dropped Marble",
       {amp_envelope(0, 40, 40),
        osc(0, "strike", {{"timbre", 60}, {"mallet", 55}, {"trigger", "trig1"}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 40}, {"brightness", 70}, {"damping", 80},
                                  {"position", 60}}),
        saturate(1, 118), gate_vca(2),
        mod(1, "bouncing_ball", {{"dt", 80}, {"restitution_coef", 100}, {"trigger", "note_on"}, {"trig_out", "trig1"}})},
       {{"mod2", to_fx(0, "brightness"), 90}, opened_by_touch(2)}},

      // A logistic map picks the pitch of each sixteenth, for an FM voice and a string plucked on every
      // step; crushed to a few bits. A VCA before the echoes follows the velocity envelope: the
      // crusher would otherwise hold the string's last whisper for many seconds after the note.
      {"Logistic Glitch",
       {amp_envelope(0, 80, 30),
        osc(0, "tressel_fm"),
        osc(1, "string_resonator", {{"brightness", 90}, {"damping", 90}, {"position", 30}, {"trigger", "div1_16"}}),
        general("mix_main", {{"osc2", 90}}),
        fx(0, "bitcrusher", {{"dry_wet", 100}, {"depth", 40}, {"reduction", 40}}), gate_vca(1),
        fx(2, "delay_sync", {{"dry_wet", 30}, {"time", "div1_8"}, {"feedback", 50}}), dc_block(3),
        mod(1, "logistic_map", {{"parameter", 120}, {"trigger", "div1_16"}})},
       with_decay({{"mod2", to_osc(0, "semitone"), 100}, {"mod2", to_osc(1, "semitone"), 100}, opened_by_touch(1)})},

      // A filter bank whose bands hop along Arnold's circle map: bleeps in a tuned box. Its
      // resonance stays moderate: at low notes a sharper band would ring for many seconds, and a VCA
      // follows the velocity envelope, so that the bands stop with the note (and answer the touch).
      {"Circle Bleeps",
       {amp_envelope(0, 45, 40),
        general("reverb", {{"send", 40}}),
        osc(0, "tressel_sawswarm"),
        fx(0, "filter_bank", {{"dry_wet", 127}, {"semitone_1", 64}, {"semitone_2", 76}, {"semitone_3", 83},
                              {"semitone_4", 88}, {"resonance_1", 36}, {"resonance_2", 36}, {"resonance_3", 36},
                              {"resonance_4", 36}, {"level_1", 60}, {"level_2", 60}, {"level_3", 60}, {"level_4", 60}}),
        saturate(1, 100), gate_vca(2),
        mod(1, "circle_map", {{"parameter", 100}, {"omega", 60}, {"trigger", "div1_8"}})},
       {{"mod2", to_fx(0, "semitone_2"), 100}, {"mod2", to_fx(0, "semitone_4"), 30}, {"macro13", to_fx(0, "level_2"), 127},
        opened_by_touch(2)}},

      // A comb filter on resonant noise, its pitch thrown about by a discrete chaotic map. The comb
      // rings for many seconds at the lowest keys once the noise has gone: a VCA follows the velocity
      // envelope, and with it the touch.
      {"Chaos Comb",
       {amp_envelope(0, 45, 40),
        general("reverb", {{"send", 40}}),
        osc(0, "tressel_twnq", {{"resonance", 30}, {"peak_distance", 90}}),
        fx(0, "comb_filter", {{"dry_wet", 127}, {"feedback", 120}}),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 90}}),
        fx(2, "filter_svf", {{"mode", "hp2"}, {"cutoff", 30}}), gate_vca(3),
        mod(1, "chaotic_map", {{"equation", 40}, {"trigger", "div1_8"}})},
       {{"mod2", to_fx(0, "semitone"), 80}, {"macro13", to_fx(0, "feedback"), 0}, opened_by_touch(3)}},

      // A riser: noise and a saw swept up by a slow envelope times a quickening wobble.
      {"Rising Tide",
       {amp_envelope(0, 40, 50),
        general("reverb", {{"send", 60}, {"time", 80}}),
        osc(0, "sawtooth"),
        osc(1, "noise"),
        general("mix_main", {{"osc2", 80}}),
        fx(0, "filter_svf", {{"mode", "bp2"}, {"cutoff", 40}, {"resonance", 90}}),
        mod(1, "slow_env", {{"attack", 70}, {"sustain", 127}, {"release", 40}}),
        mod(2, "lfo", {{"rate", 50}}),
        mod(3, "calculate", {{"input1", "mod2"}, {"op1", "multiply"}, {"input2", "mod3"}, {"op2", "add"},
                             {"input3", "mod2"}})},
       {{"mod4", to_fx(0, "cutoff"), 120}, {"mod2", to_osc(0, "semitone"), 80}}},

      // A deep swarm an octave down whose darkness follows its own loudness. The sub oscillator plays
      // at the swarm's pitch, its own sub-octave beneath (an octave lower still, the lowest keys' subs
      // lay near 8 Hz), and the high-pass before the amplifier sits a little above the offset
      // filter's usual cutoff: the lowest keys' fundamentals, below the audio range, otherwise read
      // as an offset over a held note.
      {"Abyss Drone",
       {amp_envelope(60, 80, 60),
        general("reverb", {{"send", 70}, {"time", 100}}),
        osc(0, "tressel_sawswarm", {{"semitone", 52}}),
        osc(1, "tressel_sub"),
        fx(0, "filter_ladder", {{"mode", "lp4"}, {"cutoff", 50}, {"resonance", 60}}),
        fx(1, "phaser", {{"dry_wet", 60}, {"rate", 20}, {"feedback", 80}}),
        dc_block(2, "main", 25), saturate(3, 80), dc_block(4),
        mod(1, "envelope_follower", {{"input", "main_post"}, {"rise_time", 40}, {"fall_time", 90}})},
       {{"mod2", to_fx(0, "cutoff"), 100}, {"macro12", to_general("mix_main", "osc2"), 0}}},

      // A talking wavetable whose brightness is read back and turned into a wah.
      {"Timbre Chaser",
       {amp_envelope(0, 40, 40),
        osc(0, "tressel_wmap"),
        fx(0, "filter_svf", {{"mode", "lp2"}, {"cutoff", 55}, {"resonance", 70}, {"keyfollow", 90}}),
        saturate(1, 100),
        mod(1, "lfo", {{"rate", 20}}),
        mod(2, "timbre_follower", {{"input", "main_post"}, {"rise_time", 30}, {"fall_time", 60}})},
       with_decay({{"mod2", to_osc(0, "xpos"), 100}, {"mod3", to_fx(0, "cutoff"), 110}})},

      // A stutter: a comparator on a stepped random LFO opens and closes the voice like a telegraph
      // key; its own macros (the surveyed data bytes only act at a frame's start). The LFO steps some
      // twice a second more than it did: slower, a run of low steps could keep a whole note silent. An
      // amplifier makes up the level the touch takes at the audition's velocity.
      {"Code Stutter",
       {amp_envelope(0, 60, 30),
        osc(0, "tressel_qpsk", {{"trigger", "div1_8"}}),
        fx(0, "vca", {{"level", 0}}),
        fx(1, "pitch_shifter", {{"dry_wet", 50}, {"pitch", 76}}), saturate(2, 86),
        mod(1, "lfo", {{"rate", 75}, {"shape", "noise"}, {"variation", 0}}),
        mod(2, "compare", {{"input", "mod2"}, {"threshold_high", 70}, {"threshold_low", 50}, {"gate_out", "gate1"}}),
        mod(3, "env", {{"gate", "gate1"}, {"attack", 0}, {"release", 10}})},
       {{"mod4", to_fx(0, "level"), 127}, {"macro1", to_osc(0, "baud_rate"), 127},
        {"macro2", to_fx(1, "pitch"), 110}, {"macro5", to_mod(1, "rate"), 127}, {"macro7", to_mod(3, "release"), 127},
        {"macro9", to_mod(2, "threshold_high"), 0}, {"macro11", to_general("reverb", "send"), 110},
        {"macro13", to_fx(1, "dry_wet"), 127}},
       {}, 0, false},

      // A pocket sax heard down an alley: the reed wanders in pitch and the echoes answer. A band-pass
      // keeps its buzz and rumble out and an amplifier brings the band up to its neighbours; the
      // reverb is bypassed to leave room for the model, so the macros are its own. The reed barely
      // grows louder with the breath: a VCA after the amplifier, before the echoes, follows the touch.
      // The amplifier lifts the keys below E2, where the band leaves little of the reed. The VCA and
      // the lift take the place of the Decay macro in the model's budget.
      {"Stray Sax",
       {amp_envelope(15, 70, 30),
        general("reverb", {{"bypass", "yes"}}),
        osc(0, "pocketsax", {{"timbre", 40}, {"noise", 5}, {"growl", 10}, {"color", 40}}),
        fx(0, "filter_svf", {{"mode", "bp2"}, {"cutoff", 62}, {"resonance", 10}}), saturate(1, 100), gate_vca(2),
        fx(3, "delay", {{"dry_wet", 35}, {"time", 60}, {"feedback", 55}, {"damping", 80}})},
       {{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "color"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "noise"), 127}, {"macro10", to_fx(0, "cutoff"), 127}, {"macro13", to_fx(3, "dry_wet"), 127},
        opened_by_touch(2, 60), {"pitch", to_fx(1, "gain"), 80, {{"min", 40}, {"max", 24}}}},
       {}, 0, false},
  });
}

} // namespace factory_bank
