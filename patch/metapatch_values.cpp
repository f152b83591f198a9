// The values of the enumerated types in menu order (index = ordinal), their menu categories and
// the stable ids that patch records store. Where a value has no short name of its own, its short
// name is its name; a value, category or module without help text has a null description.

#include "patch/metapatch_values.h"

namespace {

// Sits in the category field, which in the other rows holds a zero-based index into the category
// table of the same type. In the oscillator table, for example, 0 is "exciter" and 7 is "other",
// so plain 0 cannot stand for "no category". Enumerations without a category table, such as the
// boolean or colour one, carry this in each row.
constexpr uint8_t top = metapatch_no_category; // listed at the top level of the menu
// Kind of reference for value sources that stand for what a module puts out. The velocity envelope
// row pairs it with section 0, slot 1, and the sixteen modulator rows with section 3, slots 0 to
// 15, so "mod16" is slot 15. The parameter field is 0 in these rows because the module as a whole
// is meant.
constexpr uint8_t output = metapatch_ref_module_output;
// Kind of reference for value sources that stand for one parameter of a module, here the matrix
// rows at section 0, slot 6. The parameter field then matters: "macro1" is parameter 0 and
// "macro11" is parameter 10. Rows that refer to nothing also have 0 as section, slot and
// parameter, so a reader has to go by the kind and not by a zero section.
constexpr uint8_t param = metapatch_ref_param;

// Stable id -> ordinal, 0x80 where no value has the id. A repeated or out-of-range id stops the build.
template <size_t N>
consteval std::array<uint8_t, 128> stable_id_inverse(const metapatch_type_ordinal_value_t (&values)[N]) {
  // The array is indexed directly by stable id, which is why its length and the bound of 128 in
  // the check below have to change together. The braces leave zeros in it, and zero is a real
  // ordinal, so the array cannot be used as it stands: each id would seem to belong to the first
  // value.
  std::array<uint8_t, 128> inverse{};
  // Has to run before the loop, which reads this marker to find out whether an id is already
  // taken. 0x80 is 128, one more than the highest ordinal that can pass the check, so it cannot be
  // mistaken for a value. Ordinals below 128 leave the top bit clear, so testing that bit tells a
  // missing id just as well as comparing with 0x80.
  inverse.fill(0x80);
  // N is deduced from the array passed by reference, so a row added to a table is picked up
  // without a separate count to maintain. Checking and filling share one pass: each row is
  // compared with the ids of the rows before it, which is enough to find any repeated pair when
  // the later of the two is reached.
  for (size_t i = 0; i < N; ++i) {
    // The order of the tests matters. The bound comes first so that an id of 128 or more ends the
    // condition before it is used as an index into the 128 entries. The second test finds an id
    // that an earlier row has claimed. The last one ties the written ordinal to the row's
    // position: a row inserted at position 5 fails the build until it and the rows after it are
    // renumbered.
    if (values[i].stable_id >= 128 || inverse[values[i].stable_id] != 0x80 || values[i].ordinal != i) {
      // This is not an exception that a program could catch. The function is consteval, so it runs
      // during compilation, and reaching a throw there means that the call is no constant
      // expression, which the compiler rejects. The text is there for whoever reads the resulting
      // error, which points at the table whose inverse was being built.
      throw "stable ids must be unique and below 128, ordinals must equal positions";
    }
    // The narrowing to a byte cannot lose anything. Each earlier row has used up a different id
    // below 128, so the loop can get here at most 128 times and i is at most 127. For the white
    // noise oscillator, at position 4 with stable id 23, this writes inverse[23] = 4.
    inverse[values[i].stable_id] = static_cast<uint8_t>(i);
  }
  // The result becomes the initial value of a constexpr array, so nothing has to be built at
  // start-up and each table costs 128 bytes. A reader must make sure that an id is below 128
  // before indexing, then compare the entry with 0x80 before using it as a position in the value
  // table.
  return inverse;
}

} // namespace

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_osc_type_category[] = {
    {"exciter", "Exciters", nullptr, nullptr, {1, 2, 3}, 3},
    {"noise", "Noise", nullptr, nullptr, {4, 5, 6, 7, 8, 9, 10, 11, 12}, 9},
    {"phy", "Physical modeling", nullptr, nullptr, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, 16},
    {"perc", "Percussive", nullptr, nullptr, {29, 30, 31, 32, 33}, 5},
    {"analog", "Analog", nullptr, nullptr, {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}, 14},
    {"digital", "Digital", nullptr, nullptr, {48, 49, 50, 51, 52, 53, 54, 55}, 8},
    {"wavetable", "Wavetable", nullptr, nullptr, {56, 57, 58, 59}, 4},
    {"other", "Paraphony", nullptr, nullptr, {60}, 1},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_osc_type_value[] = {
    {"none", "None", "None", nullptr, top, 1, 0, 0, 0, 0, 0, 0, 0},
    {"bow", "Bow", "Bow", "Bowing noise generator", 0, 0, 0, 1, 0, 0, 0, 0, 30},
    {"wind", "Wind", "Wind", "Wind noise generator", 0, 0, 0, 2, 0, 0, 0, 0, 31},
    {"strike", "Strike", "Strike", "Percussive noise generator", 0, 0, 0, 3, 0, 0, 0, 0, 32},
    {"noise", "White noise", "Noise", "A simple white noise generator.", 1, 0, 0, 4, 0, 0, 0, 0, 23},
    {"tressel_nois", "Tressel NOIS", "NOIS", "Filtered noise", 1, 0, 0, 5, 0, 0, 0, 0, 24},
    {"tressel_twnq", "Tressel TWNQ", "TWNQ", "Resonant noise", 1, 0, 0, 6, 0, 0, 0, 0, 25},
    {"tressel_clkn", "Tressel CLKN", "CLKN", "Random sample generator", 1, 0, 0, 7, 0, 0, 0, 0, 26},
    {"tressel_clou", "Tressel CLOU", "CLOU", "Granular cloud generator", 1, 0, 0, 8, 0, 0, 0, 0, 27},
    {"tressel_prtc", "Tressel PRTC", "PRTC", "Particle system simulator", 1, 0, 0, 9, 0, 0, 0, 0, 28},
    {"tressel_qpsk", "Tressel QPSK", "QPSK", "Telecommunication data generator", 1, 0, 0, 10, 0, 0, 0, 0, 29},
    {"tressel_toy", "Tressel TOY*", "TOY*", "Circuit-bent toy", 1, 0, 0, 11, 0, 0, 0, 0, 36},
    {"corroboree", "Corroboree", "Corrob", "Electro-ethnic noise and percussion", 1, 0, 0, 12, 0, 0, 0, 0, 55},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator", 2, 0, 0, 13, 0, 0, 0, 0, 1},
    {"string_resonator", "String resonator", "String", "Vibrating string simulator", 2, 0, 0, 14, 0, 0, 0, 0, 2},
    {"windora", "Windora", "Windora", "Complex reed-based physical models", 2, 0, 0, 15, 0, 0, 0, 0, 4},
    {"brass", "Brass", "Brass", "Brass physical model", 2, 0, 0, 16, 0, 0, 0, 0, 52},
    {"bass_brass", "Bass Brass", "BsBrss", "A bass-oriented version of the Brass physical model", 2, 0, 0, 17, 0, 0, 0, 0, 57},
    {"flute", "Flute", "Flute", "A flute-like reed physical model", 2, 0, 0, 18, 0, 0, 0, 0, 58},
    {"pocketsax", "Pocket Sax", "PktSax", "A reed physical model inspired by the pocket sax", 2, 0, 0, 19, 0, 0, 0, 0, 59},
    {"cylysax", "Cylysax", "CylSax", "A soprano saxophone-like reed physical model", 2, 0, 0, 20, 0, 0, 0, 0, 60},
    {"tressel_pluk", "Tressel PLUK", "PLUK", "Simple plucked string", 2, 0, 0, 21, 0, 0, 0, 0, 5},
    {"tressel_bowd", "Tressel BOWD", "BOWD", "Simple bowed string", 2, 0, 0, 22, 0, 0, 0, 0, 6},
    {"tressel_blow", "Tressel BLOW", "BLOW", "Simple single-reed wind", 2, 0, 0, 23, 0, 0, 0, 0, 7},
    {"tressel_flut", "Tressel FLUT", "FLUT", "Simple flute", 2, 0, 0, 24, 0, 0, 0, 0, 8},
    {"tonewheel_organ", "Drawbar organ", "ORGAN", "Classic drawbar organ sound", 2, 0, 0, 25, 0, 0, 0, 0, 34},
    {"melodica", "Free Reed", "FreeRd", "Free-reed aerophone model", 2, 0, 0, 26, 0, 0, 0, 0, 53},
    {"bagpipe", "Bagpipe", "Bagpipe", "Bagpipe with a chanter and a drone pipe", 2, 0, 0, 27, 0, 0, 0, 0, 54},
    {"electrofuse", "Overdrive guitar", "DrvGtr", "Guitar with distortion and feedback", 2, 0, 0, 28, 0, 0, 0, 0, 56},
    {"tressel_bell", "Tressel BELL", "BELL", "Additive bell sound synthesizer", 3, 0, 0, 29, 0, 0, 0, 0, 9},
    {"tressel_drum", "Tressel DRUM", "DRUM", "Additive metal drum synthesizer", 3, 0, 0, 30, 0, 0, 0, 0, 10},
    {"tressel_kick", "Tressel KICK", "KICK", "808-style kick drum", 3, 0, 0, 31, 0, 0, 0, 0, 11},
    {"tressel_cymb", "Tressel CYMB", "CYMB", "808-style cymbal", 3, 0, 0, 32, 0, 0, 0, 0, 12},
    {"tressel_snar", "Tressel SNAR", "SNAR", "808-style snare drum", 3, 0, 0, 33, 0, 0, 0, 0, 13},
    {"sine", "Sine wave", "Sine", "Pure tone without any harmonics", 4, 0, 0, 34, 0, 0, 0, 0, 14},
    {"triangle", "Triangle wave", "Tri", "Soft tone with some odd harmonics", 4, 0, 0, 35, 0, 0, 0, 0, 15},
    {"square", "Square wave", "Square", "Harsh, rich tone with many odd harmonics", 4, 0, 0, 36, 0, 0, 0, 0, 16},
    {"sawtooth", "Sawtooth wave", "Saw", "Very rich tone with many harmonics", 4, 0, 0, 37, 0, 0, 0, 0, 17},
    {"va", "Virtual analog", "VA", "A virtual analog oscillator with smooth waveform transition", 4, 0, 0, 38, 0, 0, 0, 0, 33},
    {"tressel_sub", "Tressel SUB", "SUB", "Waveform with sub-oscillator", 4, 0, 0, 39, 0, 0, 0, 0, 3},
    {"tressel_csaw", "Tressel CSAW", "CSAW", "CS-80 style sawtooth with variable notch", 4, 0, 0, 40, 0, 0, 0, 0, 45},
    {"tressel_morph", "Tressel MORPH", "MORPH", nullptr, 4, 0, 0, 41, 0, 0, 0, 0, 46},
    {"tressel_sawsqr", "Tressel SAWSQR", "SAWSQR", "Blends sawtooth and square wave", 4, 0, 0, 42, 0, 0, 0, 0, 47},
    {"tressel_fold", "Tressel FOLD", "FOLD", "Folded sine/triangle", 4, 0, 0, 43, 0, 0, 0, 0, 37},
    {"tressel_sync", "Tressel SYNC", "SYNC", "Dual hard-synced waveforms", 4, 0, 0, 44, 0, 0, 0, 0, 38},
    {"tressel_x3", "Tressel X3", "X3", "Triple oscillator", 4, 0, 0, 45, 0, 0, 0, 0, 39},
    {"tressel_sawswarm", "Tressel SAWSWARM", "SAWSWARM", "Seven detuned sawtooths", 4, 0, 0, 46, 0, 0, 0, 0, 40},
    {"tressel_sawcomb", "Tressel SAWCOMB", "SAWCOMB", "Sawtooth and tuned comb filter", 4, 0, 0, 47, 0, 0, 0, 0, 48},
    {"tressel_buzz", "Tressel BUZZ", "BUZZ", "One to many sine waves", 5, 0, 0, 48, 0, 0, 0, 0, 18},
    {"tressel_vosm", "Tressel VOSM", "VOSM", "Voice simulator", 5, 0, 0, 49, 0, 0, 0, 0, 19},
    {"tressel_vowl", "Tressel VOWL", "VOWL", "Early speech synthesizer", 5, 0, 0, 50, 0, 0, 0, 0, 20},
    {"tressel_vfof", "Tressel VFOF", "VFOF", "FoF vowel simulator", 5, 0, 0, 51, 0, 0, 0, 0, 21},
    {"tressel_harm", "Tressel HARM", "HARM", "Additive synthesizer", 5, 0, 0, 52, 0, 0, 0, 0, 22},
    {"tressel_fm", "Tressel FM", "FM", "Two-operator Sine FM synthesizer", 5, 0, 0, 53, 0, 0, 0, 0, 49},
    {"meow", "Saw FM", "SawFM", "Two-operator Saw FM synthesiser", 5, 0, 0, 54, 0, 0, 0, 0, 50},
    {"tressel_zpdf", "Tressel ZPDF", "ZPDF", "CZ-style phase-distorted waveform", 5, 0, 0, 55, 0, 0, 0, 0, 51},
    {"tressel_wtbl", "Tressel WTBL", "WTBL", "Wavetable synthesizer", 6, 0, 0, 56, 0, 0, 0, 0, 41},
    {"tressel_wmap", "Tressel WMAP", "WMAP", "2D wavetable synthesizer", 6, 0, 0, 57, 0, 0, 0, 0, 42},
    {"tressel_wlin", "Tressel WLIN", "WLIN", "Interpolated wavetable synthesizer", 6, 0, 0, 58, 0, 0, 0, 0, 43},
    {"tressel_wtx4", "Tressel WTx4", "WTx4", "Four-voice wavetable synthesizer", 6, 0, 0, 59, 0, 0, 0, 0, 44},
    {"replicant", "Replicant", "Replica", "A copy of the previous oscillator", 7, 0, 0, 60, 0, 0, 0, 0, 35},
};
// The oscillator ids run from 0 to 60 without gaps but in a different order from the menu: id 1
// gives ordinal 13 (modal resonator), id 3 gives 39 (tressel_sub) and id 35 gives 60 (replicant).
// A new oscillator can take id 61 wherever it is placed. The build checks ids and ordinals but not
// categories, so when ordinals shift, the member lists and counts in the category table have to be
// renumbered by hand to match the category field of each row.
constexpr std::array<uint8_t, 128> metapatch_type_osc_type_stable_id_inverse =
    stable_id_inverse(metapatch_type_osc_type_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_fx_type_category[] = {
    {"phy", "Physical modeling", nullptr, nullptr, {1, 2, 3, 4, 5, 6}, 6},
    {"filter", "Filter", nullptr, nullptr, {7, 8, 9}, 3},
    {"dynamics", "Dynamics", nullptr, nullptr, {10, 11, 12, 13, 14}, 5},
    {"mix", "Mix", nullptr, nullptr, {15, 16, 17}, 3},
    {"timbre", "Timbre", nullptr, nullptr, {18, 19, 20}, 3},
    {"crossmod", "Cross-modulation", nullptr, nullptr, {21, 22, 23, 24}, 4},
    {"modulation", "Modulation", nullptr, nullptr, {25, 26, 27, 28, 29}, 5},
    {"delay", "Delay", nullptr, nullptr, {30, 31, 32, 33, 34, 35}, 6},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_fx_type_value[] = {
    {"none", "None", "None", nullptr, top, 1, 0, 0, 0, 0, 0, 0, 0},
    {"modal_resonator", "Modal resonator", "Modal", "Vibrating structure simulator", 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {"string_resonator", "String resonator", "String", "Vibrating string", 0, 0, 0, 2, 0, 0, 0, 0, 2},
    {"snare_drum", "Snare drum", "Snare", "A physical model of a snare drum", 0, 0, 0, 3, 0, 0, 0, 0, 21},
    {"formant_filter", "Dirty formant filter", "FOFlt", "Old-school FoF-based formant filter", 0, 0, 0, 4, 0, 0, 0, 0, 30},
    {"comb_filter", "Comb filter", "CmbFlt", "Old-school comb filter", 0, 0, 0, 5, 0, 0, 0, 0, 34},
    {"filter_bank", "Filter bank", "FltBnk", "A bank of four band-pass filters (BP2 SVF)", 0, 0, 0, 6, 0, 0, 0, 0, 35},
    {"filter_svf", "State-variable filter", "SVF", "Two-stage resonant filter", 1, 0, 0, 7, 0, 0, 0, 0, 3},
    {"filter_ladder", "Ladder filter", "Ladder", "Four-stage resonant filter", 1, 0, 0, 8, 0, 0, 0, 0, 4},
    {"simple_eq", "Simple EQ", "EQ", "Simple equalizer", 1, 0, 0, 9, 0, 0, 0, 0, 5},
    {"vca", "VCA", "VCA", "Voltage-controlled amplifier (decreases the level of its input signal)", 2, 0, 0, 10, 0, 0, 0, 0, 17},
    {"tremolo", "Tremolo", "Treml", "Change the amplitude of the input in a periodic way", 2, 0, 0, 11, 0, 0, 0, 0, 26},
    {"noise_gate", "Noise gate", "Gate", "Attenuates the input when the signal is below a threshold", 2, 0, 0, 12, 0, 0, 0, 0, 29},
    {"compressor", "Compressor", "Comp", "Compress the input signal", 2, 0, 0, 13, 0, 0, 0, 0, 28},
    {"booster", "Dynamics booster", "Boost", "Tame or boost the signal by compressing it", 2, 0, 0, 14, 0, 0, 0, 0, 27},
    {"crossfader", "Cross-fader", "XFader", "Balances between two inputs", 3, 0, 0, 15, 0, 0, 0, 0, 15},
    {"crossfader_drive", "Cross-fader with drive", "XFadeD", "Cross-fader with drive controls", 3, 0, 0, 16, 0, 0, 0, 0, 16},
    {"rotary_speaker_stereo", "Rotary speaker (stereo)", "RotryS", "Simulation of a stereo rotary speaker (affects both buses)", 3, 0, 0, 17, 0, 0, 0, 0, 24},
    {"saturating_amplifier", "Amplifier", "AMP", "A saturating amplifier", 4, 0, 0, 18, 0, 0, 0, 0, 18},
    {"drive", "Overdrive", "Drive", "Saturates without increasing volume", 4, 0, 0, 19, 0, 0, 0, 0, 19},
    {"bitcrusher", "Bitcrusher", "Crush", "Reduces the resolution of the audio signal", 4, 0, 0, 20, 0, 0, 0, 0, 31},
    {"crossfolder", "Cross-folder", "XFold", "Wavefolds two inputs together", 5, 0, 0, 21, 0, 0, 0, 0, 11},
    {"ringmod", "Ring modulator", "RingMod", "Ring-modulates two inputs together", 5, 0, 0, 22, 0, 0, 0, 0, 12},
    {"xormod", "XOR modulator", "XOR", "XORs two inputs together bit by bit", 5, 0, 0, 23, 0, 0, 0, 0, 13},
    {"cmpmod", "CMP modulator", "CMP", "Cross-modulates two inputs with digital comparison operators", 5, 0, 0, 24, 0, 0, 0, 0, 14},
    {"chorus", "Chorus", "Chorus", "Thickens the input", 6, 0, 0, 25, 0, 0, 0, 0, 6},
    {"phaser", "Phaser", "Phaser", "Six-stage phase shifter", 6, 0, 0, 26, 0, 0, 0, 0, 7},
    {"pitch_shifter", "Pitch-shifter", "PShiftr", "Transposes the input", 6, 0, 0, 27, 0, 0, 0, 0, 8},
    {"rotary_speaker", "Rotary speaker", "Rotary", "Simulation of a rotary speaker", 6, 0, 0, 28, 0, 0, 0, 0, 25},
    {"fm_operator", "FM Operator", "FM Op", "An oscillator that can be used to build complex FM structures", 6, 0, 0, 29, 0, 0, 0, 0, 23},
    {"delay", "Delay", "Delay", "Delay line with feedback and damping", 7, 0, 0, 30, 0, 0, 0, 0, 9},
    {"delay_sync", "Delay (sync)", "Delay.S", "Delay line with feedback and damping (synced to the tempo)", 7, 0, 0, 31, 0, 0, 0, 0, 22},
    {"pingpong_delay", "Ping-pong delay", "PngDly", "Ping-pong stereo delay line (uses both buses)", 7, 0, 0, 32, 0, 0, 0, 0, 32},
    {"pingpong_delay_sync", "Ping-pong delay (sync)", "PingDlS", "Ping-pong stereo delay line (uses both buses, synced to the tempo)", 7, 0, 0, 33, 0, 0, 0, 0, 33},
    {"reverb", "Reverb", "Reverb", "Mono reverberation effect", 7, 0, 0, 34, 0, 0, 0, 0, 10},
    {"granular_processor", "Granular processor", "Grains", "Creates audio textures by combining short segments of the input", 7, 0, 0, 35, 0, 0, 0, 0, 20},
};
// Ids belong to one type and mean nothing without it: "modal_resonator" has id 1 here and among
// the oscillators, yet it is ordinal 1 here and 13 there. The ids in use are 0 to 35. If an effect
// is removed, its id should stay unused, since a stored record that holds it would otherwise turn
// into a different effect; left unused, the entry becomes 0x80 and can be recognised as unknown.
constexpr std::array<uint8_t, 128> metapatch_type_fx_type_stable_id_inverse =
    stable_id_inverse(metapatch_type_fx_type_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_mod_type_category[] = {
    {"lfo", "LFO", nullptr, nullptr, {1, 2, 3, 4}, 4},
    {"envelope", "Envelope", nullptr, nullptr, {5, 6, 7}, 3},
    {"sequencer", "Sequencer", nullptr, nullptr, {8, 9, 10}, 3},
    {"audio", "Audio", nullptr, nullptr, {11, 12, 13}, 3},
    {"shape", "Shape", nullptr, nullptr, {14, 15, 16, 17, 18, 19, 20}, 7},
    {"physics", "Physics", nullptr, nullptr, {21, 22, 23}, 3},
    {"chaos", "Chaos", nullptr, nullptr, {24, 25, 26, 27, 28}, 5},
    {"logic", "Logic", nullptr, nullptr, {29, 30, 31, 32, 33}, 5},
    {"react", "React", nullptr, nullptr, {34, 35, 36, 37, 38, 39, 40, 41}, 8},
    {"constrain", "Constrain", nullptr, nullptr, {42, 43, 44}, 3},
    {"combine", "Combine", nullptr, nullptr, {45, 46, 47}, 3},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_mod_type_value[] = {
    {"none", "None", "None", nullptr, top, 1, 0, 0, 0, 0, 0, 0, 0},
    {"lfo_simple", "Simple LFO", "LFO", "Simple low-frequency oscillator", 0, 0, 0, 1, 0, 0, 0, 0, 3},
    {"lfo", "Advanced LFO", "LFO+", "Advanced low-frequency oscillator with shape and fade-in controls", 0, 0, 0, 2, 0, 0, 0, 0, 4},
    {"slow_lfo", "Slow LFO", "SLOWFO", "Low-frequency oscillator with very long periods of time", 0, 0, 0, 3, 0, 0, 0, 0, 24},
    {"lfo_sync", "LFO (sync)", "LFO.S", "Low-frequency oscillator synced to the tempo", 0, 0, 0, 4, 0, 0, 0, 0, 26},
    {"env_simple", "Envelope", "ENV", "Simple envelope generator", 1, 0, 0, 5, 0, 0, 0, 0, 1},
    {"env", "DAHDSR Envelope", "DAHDSR", "DAHDSR envelope generator", 1, 0, 0, 6, 0, 0, 0, 0, 2},
    {"slow_env", "Slow Envelope", "SloENV", "Slow DAHDSR envelope generator", 1, 0, 0, 7, 0, 0, 0, 0, 47},
    {"stepsequencer", "Step sequencer", "STEPSEQ", "Change a value according to a predetermined pattern over time", 2, 0, 0, 8, 0, 0, 0, 0, 27},
    {"euclidean_sequencer", "Euclidean sequencer", "EUCLID", "Generate euclidean rhythms", 2, 0, 0, 9, 0, 0, 0, 0, 41},
    {"hexadecimal_sequencer", "Hex sequencer", "HEXSEQ", "Generate rhythms from hexadecimal numbers", 2, 0, 0, 10, 0, 0, 0, 0, 42},
    {"envelope_follower", "Envelope follower", "FOLLOW", "Transform an audio signal into a smoothed value", 3, 0, 0, 11, 0, 0, 0, 0, 8},
    {"timbre_follower", "Timbre follower", "TIMBRE", "Extract the brightness from an audio signal", 3, 0, 0, 12, 0, 0, 0, 0, 28},
    {"drum_trigger", "Drum trigger", "DRUM", "Derive a signal suitable for percussive sound triggering", 3, 0, 0, 13, 0, 0, 0, 0, 29},
    {"xform", "Xform", "XFORM", "General-purpose value transform", 4, 0, 0, 14, 0, 0, 0, 0, 5},
    {"curve", "Curve", "CURVE", "Apply a curve to a value", 4, 0, 0, 15, 0, 0, 0, 0, 6},
    {"quantize", "Quantize", "QTZ", "Reduce the resolution of a value", 4, 0, 0, 16, 0, 0, 0, 0, 7},
    {"polarize", "Change polarity", "POLAR", "Make a unipolar value bipolar, and vice-versa", 4, 0, 0, 17, 0, 0, 0, 0, 36},
    {"smooth", "Smooth", "SMOOTH", "Smooth out the variations of a value", 4, 0, 0, 18, 0, 0, 0, 0, 15},
    {"accumulate", "Accumulate", "ACCU", "Accumulate a value or variations over time", 4, 0, 0, 19, 0, 0, 0, 0, 16},
    {"lut16", "Lookup table", "LUT16", "Change a value according to a predetermined shape", 4, 0, 0, 20, 0, 0, 0, 0, 46},
    {"bouncing_ball", "Bouncing ball", "BOUNCE", "Simulate the movement of a single bouncing ball", 5, 0, 0, 21, 0, 0, 0, 0, 43},
    {"bouncing_balls", "Ball impact", "BALL+", "Simulate the impact of several independent bouncing balls", 5, 0, 0, 22, 0, 0, 0, 0, 44},
    {"spring_damper", "Spring-damper system", "SPRING", "Simulate a spring-damper system attached to the input", 5, 0, 0, 23, 0, 0, 0, 0, 45},
    {"logistic_map", "Logistic map", "LGSMAP", "Unfold the logistic equation on each trigger", 6, 0, 0, 24, 0, 0, 0, 0, 35},
    {"tent_map", "Tent map", "TNTMAP", "Unfold the tent map sequence on each trigger", 6, 0, 0, 25, 0, 0, 0, 0, 38},
    {"circle_map", "Circle map", "CRCMAP", "Unfold Arnold's circle map sequence on each trigger", 6, 0, 0, 26, 0, 0, 0, 0, 37},
    {"chaotic_map", "Discrete chaotic map", "DC.MAP", "Apply a specific chaotic map equation on each trigger", 6, 0, 0, 27, 0, 0, 0, 0, 39},
    {"cellular_automaton", "Cellular automaton", "CELL", "Use specific bits of a running cellular automaton", 6, 0, 0, 28, 0, 0, 0, 0, 40},
    {"gate_combinator", "Gate combinator", "GATEC", "Perform successive operations on a series of gates; e.g., (G1 and G2) or G3", 7, 0, 0, 29, 0, 0, 0, 0, 30},
    {"trigger_combinator", "Trigger combinator", "TRIGC", "Perform successive operations on a series of triggers; e.g., (T1 and T2) or T3", 7, 0, 0, 30, 0, 0, 0, 0, 31},
    {"gate2trig", "Gate to trigger", "GT>TRIG", "Converts gate transitions into triggers", 7, 0, 0, 31, 0, 0, 0, 0, 32},
    {"gate_delay", "Gate delay", "GDELAY", "Delay the gate signal by a given time offset", 7, 0, 0, 32, 0, 0, 0, 0, 33},
    {"trigger_delay", "Trigger delay", "TDELAY", "Delay the trigger signal by a given time offset", 7, 0, 0, 33, 0, 0, 0, 0, 34},
    {"impulse", "Impulse", "IMPULSE", "Generate an impulse from a value and a trigger", 8, 0, 0, 34, 0, 0, 0, 0, 17},
    {"count", "Count", "COUNT", "Count occurrences of a trigger", 8, 0, 0, 35, 0, 0, 0, 0, 18},
    {"time", "Time", "TIME", "Measure the time since a trigger", 8, 0, 0, 36, 0, 0, 0, 0, 19},
    {"delay", "Delay", "DELAY", "Delay the signal by a given time offset", 8, 0, 0, 37, 0, 0, 0, 0, 23},
    {"latch", "Latch", "LATCH", "Capture a value when a trigger occurs", 8, 0, 0, 38, 0, 0, 0, 0, 20},
    {"min", "Minimum", "MIN", "Keep the minimum of a value since a trigger", 8, 0, 0, 39, 0, 0, 0, 0, 21},
    {"max", "Maximum", "MAX", "Keep the maximum of a value since a trigger", 8, 0, 0, 40, 0, 0, 0, 0, 22},
    {"compare", "Compare", "CMPR", "Determine when the input value goes above or below a threshold", 8, 0, 0, 41, 0, 0, 0, 0, 25},
    {"clamp", "Clamp", "CLAMP", "Limit a value to an interval", 9, 0, 0, 42, 0, 0, 0, 0, 9},
    {"wrap", "Wrap", "WRAP", "Wrap a value around an interval", 9, 0, 0, 43, 0, 0, 0, 0, 10},
    {"fold", "Fold", "FOLD", "Fold a value inside an interval", 9, 0, 0, 44, 0, 0, 0, 0, 11},
    {"lerp", "Interpolate", "LERP", "Cross-fade between two values", 10, 0, 0, 45, 0, 0, 0, 0, 12},
    {"morph", "Interpolate (4-point)", "LERP4", "Interpolate between four points", 10, 0, 0, 46, 0, 0, 0, 0, 13},
    {"calculate", "Calculate", "CALC", "Perform successive operations on a series of values; e.g., min(I1+I2,I3)", 10, 0, 0, 47, 0, 0, 0, 0, 14},
};
// Related modulators can have distant ids, because a value keeps its id when others are listed
// next to it. The two envelopes "env_simple" and "env" have ids 1 and 2, while "slow_env" right
// after them has id 47, the highest in this table; they give ordinals 5, 6 and 7. The key "delay"
// shows that keys are per type as well: it is id 23 and ordinal 37 here, but id 9 and ordinal 30
// among the effects.
constexpr std::array<uint8_t, 128> metapatch_type_mod_type_stable_id_inverse =
    stable_id_inverse(metapatch_type_mod_type_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_module_list_category[] = {
    {"general", "General", nullptr, nullptr, {0, 1, 2, 3, 4, 5, 6, 7}, 8},
    {"osc_fx", "Oscillators / Effects", nullptr, nullptr, {8, 9, 10, 11, 12, 13, 14, 15}, 8},
    {"mod1_8", "Modulators 1 to 8", nullptr, nullptr, {16, 17, 18, 19, 20, 21, 22, 23}, 8},
    {"mod9_16", "Modulators 9 to 16", nullptr, nullptr, {24, 25, 26, 27, 28, 29, 30, 31}, 8},
    {"map1_8", "Mappings 1 to 8", nullptr, nullptr, {32, 33, 34, 35, 36, 37, 38, 39}, 8},
    {"map9_16", "Mappings 9 to 16", nullptr, nullptr, {40, 41, 42, 43, 44, 45, 46, 47}, 8},
    {"map17_24", "Mappings 17 to 24", nullptr, nullptr, {48, 49, 50, 51, 52, 53, 54, 55}, 8},
    {"map25_32", "Mappings 25 to 32", nullptr, nullptr, {56, 57, 58, 59, 60, 61, 62, 63}, 8},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_module_list_value[] = {
    {"general_general", "Patch", "PATCH", nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"general_velocity_envelope", "Velocity envelope", "VELENV", nullptr, 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {"general_mix_main", "Mix (Main bus)", "MAIN", nullptr, 0, 0, 0, 2, 0, 0, 0, 0, 2},
    {"general_mix_aux", "Mix (Aux bus)", "AUX", nullptr, 0, 0, 0, 3, 0, 0, 0, 0, 3},
    {"general_reverb", "Reverb", "VERB", nullptr, 0, 0, 0, 4, 0, 0, 0, 0, 4},
    {"general_macros", "Matrix", "MTX", nullptr, 0, 0, 0, 5, 0, 0, 0, 0, 5},
    {"general_macros2", "Matrix (alt.)", "MTXalt", nullptr, 0, 0, 0, 6, 0, 0, 0, 0, 6},
    {"general_arp", "Arpeggiator", "ARP", nullptr, 0, 0, 0, 7, 0, 0, 0, 0, 7},
    {"osc_osc1", "OSC1", "OSC1", nullptr, 1, 0, 0, 8, 0, 0, 0, 0, 8},
    {"osc_osc2", "OSC2", "OSC2", nullptr, 1, 0, 0, 9, 0, 0, 0, 0, 9},
    {"osc_osc3", "OSC3", "OSC3", nullptr, 1, 0, 0, 10, 0, 0, 0, 0, 10},
    {"fx_sfx1", "SFX1", "SFX1", nullptr, 1, 0, 0, 11, 0, 0, 0, 0, 11},
    {"fx_sfx2", "SFX2", "SFX2", nullptr, 1, 0, 0, 12, 0, 0, 0, 0, 12},
    {"fx_sfx3", "SFX3", "SFX3", nullptr, 1, 0, 0, 13, 0, 0, 0, 0, 13},
    {"fx_sfx4", "SFX4", "SFX4", nullptr, 1, 0, 0, 14, 0, 0, 0, 0, 14},
    {"fx_sfx5", "SFX5", "SFX5", nullptr, 1, 0, 0, 15, 0, 0, 0, 0, 15},
    {"mod_mod1", "MOD1", "MOD1", nullptr, 2, 0, 0, 16, 0, 0, 0, 0, 16},
    {"mod_mod2", "MOD2", "MOD2", nullptr, 2, 0, 0, 17, 0, 0, 0, 0, 17},
    {"mod_mod3", "MOD3", "MOD3", nullptr, 2, 0, 0, 18, 0, 0, 0, 0, 18},
    {"mod_mod4", "MOD4", "MOD4", nullptr, 2, 0, 0, 19, 0, 0, 0, 0, 19},
    {"mod_mod5", "MOD5", "MOD5", nullptr, 2, 0, 0, 20, 0, 0, 0, 0, 20},
    {"mod_mod6", "MOD6", "MOD6", nullptr, 2, 0, 0, 21, 0, 0, 0, 0, 21},
    {"mod_mod7", "MOD7", "MOD7", nullptr, 2, 0, 0, 22, 0, 0, 0, 0, 22},
    {"mod_mod8", "MOD8", "MOD8", nullptr, 2, 0, 0, 23, 0, 0, 0, 0, 23},
    {"mod_mod9", "MOD9", "MOD9", nullptr, 3, 0, 0, 24, 0, 0, 0, 0, 24},
    {"mod_mod10", "MOD10", "MOD10", nullptr, 3, 0, 0, 25, 0, 0, 0, 0, 25},
    {"mod_mod11", "MOD11", "MOD11", nullptr, 3, 0, 0, 26, 0, 0, 0, 0, 26},
    {"mod_mod12", "MOD12", "MOD12", nullptr, 3, 0, 0, 27, 0, 0, 0, 0, 27},
    {"mod_mod13", "MOD13", "MOD13", nullptr, 3, 0, 0, 28, 0, 0, 0, 0, 28},
    {"mod_mod14", "MOD14", "MOD14", nullptr, 3, 0, 0, 29, 0, 0, 0, 0, 29},
    {"mod_mod15", "MOD15", "MOD15", nullptr, 3, 0, 0, 30, 0, 0, 0, 0, 30},
    {"mod_mod16", "MOD16", "MOD16", nullptr, 3, 0, 0, 31, 0, 0, 0, 0, 31},
    {"mappings_map1", "Mapping 1", "MAP1", nullptr, 4, 0, 0, 32, 0, 0, 0, 0, 32},
    {"mappings_map2", "Mapping 2", "MAP2", nullptr, 4, 0, 0, 33, 0, 0, 0, 0, 33},
    {"mappings_map3", "Mapping 3", "MAP3", nullptr, 4, 0, 0, 34, 0, 0, 0, 0, 34},
    {"mappings_map4", "Mapping 4", "MAP4", nullptr, 4, 0, 0, 35, 0, 0, 0, 0, 35},
    {"mappings_map5", "Mapping 5", "MAP5", nullptr, 4, 0, 0, 36, 0, 0, 0, 0, 36},
    {"mappings_map6", "Mapping 6", "MAP6", nullptr, 4, 0, 0, 37, 0, 0, 0, 0, 37},
    {"mappings_map7", "Mapping 7", "MAP7", nullptr, 4, 0, 0, 38, 0, 0, 0, 0, 38},
    {"mappings_map8", "Mapping 8", "MAP8", nullptr, 4, 0, 0, 39, 0, 0, 0, 0, 39},
    {"mappings_map9", "Mapping 9", "MAP9", nullptr, 5, 0, 0, 40, 0, 0, 0, 0, 40},
    {"mappings_map10", "Mapping 10", "MAP10", nullptr, 5, 0, 0, 41, 0, 0, 0, 0, 41},
    {"mappings_map11", "Mapping 11", "MAP11", nullptr, 5, 0, 0, 42, 0, 0, 0, 0, 42},
    {"mappings_map12", "Mapping 12", "MAP12", nullptr, 5, 0, 0, 43, 0, 0, 0, 0, 43},
    {"mappings_map13", "Mapping 13", "MAP13", nullptr, 5, 0, 0, 44, 0, 0, 0, 0, 44},
    {"mappings_map14", "Mapping 14", "MAP14", nullptr, 5, 0, 0, 45, 0, 0, 0, 0, 45},
    {"mappings_map15", "Mapping 15", "MAP15", nullptr, 5, 0, 0, 46, 0, 0, 0, 0, 46},
    {"mappings_map16", "Mapping 16", "MAP16", nullptr, 5, 0, 0, 47, 0, 0, 0, 0, 47},
    {"mappings_map17", "Mapping 17", "MAP17", nullptr, 6, 0, 0, 48, 0, 0, 0, 0, 48},
    {"mappings_map18", "Mapping 18", "MAP18", nullptr, 6, 0, 0, 49, 0, 0, 0, 0, 49},
    {"mappings_map19", "Mapping 19", "MAP19", nullptr, 6, 0, 0, 50, 0, 0, 0, 0, 50},
    {"mappings_map20", "Mapping 20", "MAP20", nullptr, 6, 0, 0, 51, 0, 0, 0, 0, 51},
    {"mappings_map21", "Mapping 21", "MAP21", nullptr, 6, 0, 0, 52, 0, 0, 0, 0, 52},
    {"mappings_map22", "Mapping 22", "MAP22", nullptr, 6, 0, 0, 53, 0, 0, 0, 0, 53},
    {"mappings_map23", "Mapping 23", "MAP23", nullptr, 6, 0, 0, 54, 0, 0, 0, 0, 54},
    {"mappings_map24", "Mapping 24", "MAP24", nullptr, 6, 0, 0, 55, 0, 0, 0, 0, 55},
    {"mappings_map25", "Mapping 25", "MAP25", nullptr, 7, 0, 0, 56, 0, 0, 0, 0, 56},
    {"mappings_map26", "Mapping 26", "MAP26", nullptr, 7, 0, 0, 57, 0, 0, 0, 0, 57},
    {"mappings_map27", "Mapping 27", "MAP27", nullptr, 7, 0, 0, 58, 0, 0, 0, 0, 58},
    {"mappings_map28", "Mapping 28", "MAP28", nullptr, 7, 0, 0, 59, 0, 0, 0, 0, 59},
    {"mappings_map29", "Mapping 29", "MAP29", nullptr, 7, 0, 0, 60, 0, 0, 0, 0, 60},
    {"mappings_map30", "Mapping 30", "MAP30", nullptr, 7, 0, 0, 61, 0, 0, 0, 0, 61},
    {"mappings_map31", "Mapping 31", "MAP31", nullptr, 7, 0, 0, 62, 0, 0, 0, 0, 62},
    {"mappings_map32", "Mapping 32", "MAP32", nullptr, 7, 0, 0, 63, 0, 0, 0, 0, 63},
};

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_pitch_source_category[] = {
    {"poly", "Paraphonic", nullptr, nullptr, {3, 4, 5, 6, 7}, 5},
    {"history", "History", nullptr, nullptr, {8, 9}, 2},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_pitch_source_value[] = {
    {"none", "Fixed", "Fixed", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"pitch", "Controller", "Ctrlr", "The pitch of the controller", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"arp", "Arpeggiator", "Arp", "The pitch of the arpeggiator", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"poly_first", "Chord note 1", "Chord1", "The first note among those currently played", 0, 0, 0, 3, 0, 0, 0, 0, 5},
    {"poly_second", "Chord note 2", "Chord2", "The second note among those currently played", 0, 0, 0, 4, 0, 0, 0, 0, 6},
    {"poly_third", "Chord note 3", "Chord3", "The third note among those currently played", 0, 0, 0, 5, 0, 0, 0, 0, 7},
    {"poly_lowest", "Lowest note", "Lo", "The lowest note among those currently played", 0, 0, 0, 6, 0, 0, 0, 0, 3},
    {"poly_highest", "Highest note", "Hi", "The highest note among those currently played", 0, 0, 0, 7, 0, 0, 0, 0, 4},
    {"previous", "Previous note", "N-1", "The previous note that was played", 1, 0, 0, 8, 0, 0, 0, 0, 8},
    {"previous2", "Penultimate note", "N-2", "The penultimate note that was played", 1, 0, 0, 9, 0, 0, 0, 0, 9},
};
// Ids and ordinals differ here only for the five paraphonic sources, which makes a mix-up easy to
// miss. The chord notes have ids 5, 6 and 7 at ordinals 3, 4 and 5, and the lowest and highest
// notes have ids 3 and 4 at ordinals 6 and 7. Storing ordinal 3 for the first chord note as if it
// were an id would read back as the lowest note. The other five rows would survive the same
// mistake unnoticed.
constexpr std::array<uint8_t, 128> metapatch_type_pitch_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_pitch_source_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_gate_source_category[] = {
    {"poly", "Paraphonic", nullptr, nullptr, {4, 5, 6}, 3},
    {"gate", "Gate channels", nullptr, nullptr, {7, 8, 9, 10}, 4},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_gate_source_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"controller", "Controller", "Ctrlr", "Open when a note is played", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"arp", "Arpeggiator", "Arp", "Open when the arpeggiator is playing a note", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"hold_pedal", "Hold pedal", "Hold", "Open when the hold pedal input is active", top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"poly1", "Chord note 1", "Chord1", "Open when playing the first note of a chord", 0, 0, 0, 4, 0, 0, 0, 0, 4},
    {"poly2", "Chord note 2", "Chord2", "Open when playing the second note of a chord", 0, 0, 0, 5, 0, 0, 0, 0, 5},
    {"poly3", "Chord note 3", "Chord3", "Open when playing the third note of a chord", 0, 0, 0, 6, 0, 0, 0, 0, 6},
    {"gate1", "GATE1", "GATE1", nullptr, 1, 0, 0, 7, 0, 0, 0, 0, 7},
    {"gate2", "GATE2", "GATE2", nullptr, 1, 0, 0, 8, 0, 0, 0, 0, 8},
    {"gate3", "GATE3", "GATE3", nullptr, 1, 0, 0, 9, 0, 0, 0, 0, 9},
    {"gate4", "GATE4", "GATE4", nullptr, 1, 0, 0, 10, 0, 0, 0, 0, 10},
};
// Each id equals its ordinal in this type, so the table maps 0 to 10 onto themselves and marks 11
// to 127 as unknown. Going through it still matters: a source inserted after "hold_pedal" would
// become ordinal 4 with id 11, and the rows after it would move up by one while keeping their ids.
// Code that took the id for the ordinal would then choose the wrong gate.
constexpr std::array<uint8_t, 128> metapatch_type_gate_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_gate_source_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_trigger_source_category[] = {
    {"controller", "Controller", nullptr, "Derived from controller input", {3, 4, 5}, 3},
    {"sync", "Sync", nullptr, "Derived from the clock", {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 14},
    {"tc", "Trigger channels", nullptr, "Generated by some modulators (indicated as TC.OUT)", {20, 21, 22, 23, 24, 25}, 6},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_trigger_source_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"mono", "Mono", "Mono", "Triggers whenever the pitch changes", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"legato", "Legato", "Legato", "Triggers only on the first note of a slur", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"note_on", "Note played", "NoteOn", "Triggers whenever a new note is played", 0, 0, 0, 3, 0, 0, 0, 0, 3},
    {"legato_end", "Last note released", "LstNtRls", "Triggers when the last note is released", 0, 0, 0, 4, 0, 0, 0, 0, 4},
    {"note_change", "Note transition", "NoteChg", "Triggers only when a note is played or released on top of another", 0, 0, 0, 5, 0, 0, 0, 0, 5},
    {"div4_1", "Sync (4/1)", "4/1", "Triggers every 4 whole notes", 1, 0, 0, 6, 0, 0, 0, 0, 11},
    {"div3_1", "Sync (3/1)", "3/1", "Triggers every 3 whole notes", 1, 0, 0, 7, 0, 0, 0, 0, 12},
    {"div2_1", "Sync (2/1)", "2/1", "Triggers every 2 whole notes", 1, 0, 0, 8, 0, 0, 0, 0, 13},
    {"div1_1", "Sync (1/1)", "1/1", "Triggers every whole note", 1, 0, 0, 9, 0, 0, 0, 0, 14},
    {"div1_2", "Sync (1/2)", "1/2", "Triggers every half note", 1, 0, 0, 10, 0, 0, 0, 0, 15},
    {"div1_3", "Sync (1/2T)", "1/2T", "Triggers every triplet whole note", 1, 0, 0, 11, 0, 0, 0, 0, 16},
    {"div1_4", "Sync (1/4)", "1/4", "Triggers every quarter note", 1, 0, 0, 12, 0, 0, 0, 0, 17},
    {"div1_6", "Sync (1/4T)", "1/4T", "Triggers every triplet quarter note", 1, 0, 0, 13, 0, 0, 0, 0, 18},
    {"div1_8", "Sync (1/8)", "1/8", "Triggers every eighth note", 1, 0, 0, 14, 0, 0, 0, 0, 19},
    {"div1_12", "Sync (1/8T)", "1/8T", "Triggers every triplet eighth note", 1, 0, 0, 15, 0, 0, 0, 0, 20},
    {"div1_16", "Sync (1/16)", "1/16", "Triggers every sixteenth note", 1, 0, 0, 16, 0, 0, 0, 0, 21},
    {"div1_24", "Sync (1/16T)", "1/16T", "Triggers every triplet sixteenth note", 1, 0, 0, 17, 0, 0, 0, 0, 22},
    {"div1_32", "Sync (1/32)", "1/32", "Triggers every thiry-second note", 1, 0, 0, 18, 0, 0, 0, 0, 23},
    {"div1_48", "Sync (1/32T)", "1/32T", "Triggers every triplet thirty-second note", 1, 0, 0, 19, 0, 0, 0, 0, 24},
    {"trig1", "Trigger channel 1", "TC1", nullptr, 2, 0, 0, 20, 0, 0, 0, 0, 6},
    {"trig2", "Trigger channel 2", "TC2", nullptr, 2, 0, 0, 21, 0, 0, 0, 0, 7},
    {"trig3", "Trigger channel 3", "TC3", nullptr, 2, 0, 0, 22, 0, 0, 0, 0, 8},
    {"trig4", "Trigger channel 4", "TC4", nullptr, 2, 0, 0, 23, 0, 0, 0, 0, 9},
    {"arp_step", "Arpeggiator step", "Arp+", "Triggers when the arpeggiator advances to the next note", 2, 0, 0, 24, 0, 0, 0, 0, 10},
    {"sync_reset", "Sync reset", "SyncRst", "Triggers when a MIDI start message or a \"Sync trig reset\" occurs", 2, 0, 0, 25, 0, 0, 0, 0, 25},
};
// Three runs of ids are interleaved here. The clock divisions at ordinals 6 to 19 have ids 11 to
// 24, which is the ordinal plus 5. The four trigger channels and the arpeggiator step at ordinals
// 20 to 24 have ids 6 to 10, which is the ordinal minus 14. The remaining rows have equal numbers.
// So id 6 gives ordinal 20 (trigger channel 1), while ordinal 6 is the 4/1 division, whose id is
// 11.
constexpr std::array<uint8_t, 128> metapatch_type_trigger_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_trigger_source_value);

// key, name, (reserved), description, member ordinals, member count
constexpr metapatch_category_t metapatch_type_value_source_category[] = {
    {"controller", "Controller", nullptr, nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
    {"mods", "Modulators", nullptr, nullptr, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}, 17},
    {"macros", "Matrix", nullptr, nullptr, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}, 14},
    {"poly", "Paraphonic", nullptr, nullptr, {42, 43, 44}, 3},
    {"other", "Other", nullptr, nullptr, {45, 46}, 2},
};

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_value_source_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"expression", "Expression/VelEnv", "Exp/VE", "CC2/11 by default, Velocity Envelope if not available", 0, 0, 0, 1, 0, 0, 0, 0, 1},
    {"ctrl1", "Control A", "A", "ModWheel by default", 0, 0, 0, 2, 0, 0, 0, 0, 2},
    {"ctrl2", "Control B", "B", "CC75/74 by default", 0, 0, 0, 3, 0, 0, 0, 0, 3},
    {"ctrl3", "Control C", "C", "CC76/Aftertouch by default", 0, 0, 0, 4, 0, 0, 0, 0, 4},
    {"ctrl4", "Control D", "D", "CC12/84 by default", 0, 0, 0, 5, 0, 0, 0, 0, 5},
    {"pitch", "Pitch", "Pitch", "The pitch of the controller", 0, 0, 0, 6, 0, 0, 0, 0, 6},
    {"bend", "Pitch-bend", "Bend", "The pitch-bend of the controller", 0, 0, 0, 7, 0, 0, 0, 0, 7},
    {"hold_pedal", "Hold pedal", "Hold", "Set to 100% when the hold pedal input is active", 0, 0, 0, 8, 0, 0, 0, 0, 41},
    {"pitch_class", "Pitch class", "PtcCls", "The degree of the current note in the 12-TET (e.g., C, C#, etc. up to B)", 0, 0, 0, 9, 0, 0, 0, 0, 42},
    {"arp", "Arp. velocity", "ArpVel", "Set to the velocity of the current arpeggiator note", 0, 0, 0, 10, 0, 0, 0, 0, 43},
    {"velenv", "Velocity Envelope", "VEnv", nullptr, 1, 0, 0, 11, 0, 1, 0, output, 8},
    {"mod1", "MOD1", "MOD1", nullptr, 1, 0, 0, 12, 3, 0, 0, output, 9},
    {"mod2", "MOD2", "MOD2", nullptr, 1, 0, 0, 13, 3, 1, 0, output, 10},
    {"mod3", "MOD3", "MOD3", nullptr, 1, 0, 0, 14, 3, 2, 0, output, 11},
    {"mod4", "MOD4", "MOD4", nullptr, 1, 0, 0, 15, 3, 3, 0, output, 12},
    {"mod5", "MOD5", "MOD5", nullptr, 1, 0, 0, 16, 3, 4, 0, output, 13},
    {"mod6", "MOD6", "MOD6", nullptr, 1, 0, 0, 17, 3, 5, 0, output, 14},
    {"mod7", "MOD7", "MOD7", nullptr, 1, 0, 0, 18, 3, 6, 0, output, 15},
    {"mod8", "MOD8", "MOD8", nullptr, 1, 0, 0, 19, 3, 7, 0, output, 16},
    {"mod9", "MOD9", "MOD9", nullptr, 1, 0, 0, 20, 3, 8, 0, output, 17},
    {"mod10", "MOD10", "MOD10", nullptr, 1, 0, 0, 21, 3, 9, 0, output, 18},
    {"mod11", "MOD11", "MOD11", nullptr, 1, 0, 0, 22, 3, 10, 0, output, 19},
    {"mod12", "MOD12", "MOD12", nullptr, 1, 0, 0, 23, 3, 11, 0, output, 20},
    {"mod13", "MOD13", "MOD13", nullptr, 1, 0, 0, 24, 3, 12, 0, output, 21},
    {"mod14", "MOD14", "MOD14", nullptr, 1, 0, 0, 25, 3, 13, 0, output, 22},
    {"mod15", "MOD15", "MOD15", nullptr, 1, 0, 0, 26, 3, 14, 0, output, 23},
    {"mod16", "MOD16", "MOD16", nullptr, 1, 0, 0, 27, 3, 15, 0, output, 24},
    {"macro1", "Timbre", "TIMBRE", nullptr, 2, 0, 0, 28, 0, 6, 0, param, 25},
    {"macro2", "Color", "COLOR", nullptr, 2, 0, 0, 29, 0, 6, 1, param, 26},
    {"macro3", "Chaos", "CHAOS", nullptr, 2, 0, 0, 30, 0, 6, 2, param, 27},
    {"macro4", "Position", "POS", nullptr, 2, 0, 0, 31, 0, 6, 3, param, 28},
    {"macro5", "Geometry", "GEOM", nullptr, 2, 0, 1, 32, 0, 6, 4, param, 29},
    {"macro6", "Material", "MATER", nullptr, 2, 0, 0, 33, 0, 6, 5, param, 30},
    {"macro7", "Decay", "DECAY", nullptr, 2, 0, 0, 34, 0, 6, 6, param, 31},
    {"macro8", "Resonate", "RESO", nullptr, 2, 0, 1, 35, 0, 6, 7, param, 32},
    {"macro9", "Drive", "DRIVE", nullptr, 2, 0, 0, 36, 0, 6, 8, param, 33},
    {"macro10", "Body", "BODY", nullptr, 2, 0, 0, 37, 0, 6, 9, param, 34},
    {"macro11", "Space", "SPACE", nullptr, 2, 0, 0, 38, 0, 6, 10, param, 35},
    {"macro12", "Source 2", "SRC2", nullptr, 2, 0, 1, 39, 0, 6, 12, param, 36},
    {"macro13", "FX 1", "FX1", nullptr, 2, 0, 0, 40, 0, 6, 13, param, 37},
    {"macro14", "FX 2", "FX2", nullptr, 2, 0, 0, 41, 0, 6, 14, param, 38},
    {"poly1", "Chord note 1 vel.", "Chord1", "The velocity of the first note a chord", 3, 0, 0, 42, 0, 0, 0, 0, 44},
    {"poly2", "Chord note 2 vel.", "Chord2", "The velocity of the second note of a chord", 3, 0, 0, 43, 0, 0, 0, 0, 45},
    {"poly3", "Chord note 3 vel.", "Chord3", "The velocity of the third note of a chord", 3, 0, 0, 44, 0, 0, 0, 0, 46},
    {"constant", "Constant", "Const", "A constant value (100%)", 4, 0, 1, 45, 0, 0, 0, 0, 39},
    {"random", "Random", "Random", "A random value", 4, 0, 0, 46, 0, 0, 0, 0, 40},
};
// The numbered sources follow fixed offsets: modulator n has id n + 8 and ordinal n + 11, and
// matrix control n has id n + 24 and ordinal n + 27, so id 9 gives 12 (mod1) and id 25 gives 28
// (macro1). The parameter they refer to cannot be worked out the same way: "macro11" is parameter
// 10 but "macro12" is parameter 12, as 11 is skipped. The hold pedal, pitch class and arpeggiator
// velocity have ids 41 to 43 although they are listed at ordinals 8 to 10.
constexpr std::array<uint8_t, 128> metapatch_type_value_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_value_source_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_boolean_value[] = {
    {"no", "No", "N", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"yes", "Yes", "Y", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// "no" is 0 and "yes" is 1, both as id and as ordinal, so the numbers agree with false and true in
// C++. The likeness ends there: a stored 2 is not another way to say yes, since entries 2 to 127
// hold 0x80. Swapping the two rows to change the menu order would break the match between ordinal
// and truth value even if the ids stayed with their rows.
constexpr std::array<uint8_t, 128> metapatch_type_boolean_stable_id_inverse =
    stable_id_inverse(metapatch_type_boolean_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_glide_type_value[] = {
    {"constant_rate", "Constant-rate", "Rate", "Synth-like glide, where the time to get to another note is proportional to how far away it is", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"constant_time", "Constant-time", "Time", "Realistic glide, where the time to get to another note is constant", top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// There is no neutral first row in this type: id 0 is a real choice, the constant-rate glide. A
// field that holds zero therefore reads as constant-rate and not as unset, and entry 0 of the
// table is a valid ordinal 0. A test for a missing value has to compare with 0x80 and must not
// treat zero as absent.
constexpr std::array<uint8_t, 128> metapatch_type_glide_type_stable_id_inverse =
    stable_id_inverse(metapatch_type_glide_type_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_smooth_shape_value[] = {
    {"exponential", "Exponential smoothing", "Exp", "Uses a low-pass filter", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"linear", "Linear smoothing", "Lin", "Uses linear interpolation", top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// Ids 0 and 1 are the exponential and the linear shape. The two are different methods, a low-pass
// filter and an interpolation, so exchanging their ids would change how a stored patch moves
// between values without any error being raised: the build check accepts any arrangement of
// distinct ids.
constexpr std::array<uint8_t, 128> metapatch_type_smooth_shape_stable_id_inverse =
    stable_id_inverse(metapatch_type_smooth_shape_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_curve_type_value[] = {
    {"exp", "Log/Exp", "LogExp", "Log -> Linear -> Exp", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"sigmoid", "Sigmoid", "Sigmoid", "Sigmoid Horiz. -> Linear -> Sigmoid Vert.", top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// The key of the first row is "exp" although its label is "Log/Exp", because the one value covers
// the whole range from logarithmic through linear to exponential. Both curves pass through a
// linear middle, so the id picks the family of curves and says nothing about the direction of the
// bend.
constexpr std::array<uint8_t, 128> metapatch_type_curve_type_stable_id_inverse =
    stable_id_inverse(metapatch_type_curve_type_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_lfo_shape_value[] = {
    {"sine", "Sine", "Sine", "Sine wave with 50% variation, wavefolded sine with more extreme values", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"triangle", "Triangle / Sawtooth", "Tri/Saw", "Triangle with 50% variation, morphing into sawtooth with more extreme values", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"square", "Square", "Square", "Variation adjusts pulse width", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"stepped_triangle", "Stepped triangle", "Steps", "Variation adjusts the number of steps (quantization)", top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"noise", "Noise", "Noise", "Variation adjusts the amount of interpolation between noise samples", top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// The meaning of the variation setting depends on the shape, according to the descriptions: it is
// the pulse width for "square" (id 2), the number of steps for "stepped_triangle" (id 3) and the
// interpolation for "noise" (id 4). An id resolved to the wrong ordinal would thus change what a
// second setting does as well. The ids are not those of the oscillator waveforms further down,
// where "square" is 0.
constexpr std::array<uint8_t, 128> metapatch_type_lfo_shape_stable_id_inverse =
    stable_id_inverse(metapatch_type_lfo_shape_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_bus_value[] = {
    {"main", "Main bus", "MAIN", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"aux", "Aux bus", "AUX", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// Main is 0 and aux is 1, for settings that name exactly one bus. These numbers must not be
// carried over to the type that follows, which has a value for both buses in front and so moves
// these two up by one.
constexpr std::array<uint8_t, 128> metapatch_type_bus_stable_id_inverse =
    stable_id_inverse(metapatch_type_bus_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_bus_with_both_value[] = {
    {"both", "Both buses", "BOTH", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"main", "Main bus", "MAIN", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"aux", "Aux bus", "AUX", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// With "both" at 0, the main bus is 1 and the aux bus is 2. Id 1 therefore means aux in the plain
// bus type and main in this one, and both readings are valid, so using the wrong table gives no
// sign of trouble. To turn a plain bus id into one of these, add 1; the way back has no answer for
// "both".
constexpr std::array<uint8_t, 128> metapatch_type_bus_with_both_stable_id_inverse =
    stable_id_inverse(metapatch_type_bus_with_both_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_filter_svf_mode_value[] = {
    {"lp2", "Low-pass", "LP2", "A low-pass filter (-12 dB/oct)", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"hp2", "High-pass", "HP2", "A high-pass filter (-12 dB/oct)", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"bp2", "Band-pass", "BP2", "A band-pass filter (-12 dB/oct)", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"notch", "Notch", "NOTCH", "A notch filter", top, 0, 0, 3, 0, 0, 0, 0, 3},
};
// The modes are numbered 0 for low-pass, 1 for high-pass, 2 for band-pass and 3 for notch. Keys
// are shared with the ladder filter but ids are not: "lp2" is 0 here and 1 there, and id 3 is the
// notch here but the steepest low-pass there. Changing a module from one filter to the other while
// keeping the stored mode number would pick another response.
constexpr std::array<uint8_t, 128> metapatch_type_filter_svf_mode_stable_id_inverse =
    stable_id_inverse(metapatch_type_filter_svf_mode_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_filter_ladder_mode_value[] = {
    {"lp1", "Low-pass LP1", "LP1", "A low-pass filter (-6 dB/oct)", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"lp2", "Low-pass LP2", "LP2", "A low-pass filter (-12 dB/oct)", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"lp3", "Low-pass LP3", "LP3", "A low-pass filter (-18 dB/oct)", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"lp4", "Low-pass LP4", "LP4", "A low-pass filter (-24 dB/oct)", top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"hp1", "High-pass HP1", "HP1", "A high-pass filter (-6 dB/oct)", top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"hp2", "High-pass HP2", "HP2", "A high-pass filter (-12 dB/oct)", top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"hp3", "High-pass HP3", "HP3", "A high-pass filter (-18 dB/oct)", top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"hp4", "High-pass HP4", "HP4", "A high-pass filter (-24 dB/oct)", top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"bp1", "Band-pass BP1", "BP1", "A band-pass filter (-6 dB/oct)", top, 0, 0, 8, 0, 0, 0, 0, 8},
    {"bp2", "Band-pass BP2", "BP2", "A band-pass filter (-12 dB/oct)", top, 0, 0, 9, 0, 0, 0, 0, 9},
    {"notch", "Notch", "NOTCH", "A notch filter", top, 0, 0, 10, 0, 0, 0, 0, 10},
};
// The ids go up with the steepness inside each family. For the low-pass modes 0 to 3 the slope is
// 6 dB per octave times the id plus 1, so id 3 is -24. For the high-pass modes 4 to 7 it is 6
// times the id minus 3, so id 5 is -12. The two band-pass modes and the notch follow at 8, 9 and
// 10. A further mode would take id 11 even if listed inside one of the families, which would end
// this regularity for the ordinals.
constexpr std::array<uint8_t, 128> metapatch_type_filter_ladder_mode_stable_id_inverse =
    stable_id_inverse(metapatch_type_filter_ladder_mode_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_color_value[] = {
    {"grey", "Grey", "Grey", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"red", "Red", "Red", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"orange", "Orange", "Orange", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"yellow", "Yellow", "Yellow", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"green", "Green", "Green", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"teal", "Teal", "Teal", nullptr, top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"blue", "Blue", "Blue", nullptr, top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"violet", "Violet", "Violet", nullptr, top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"pink", "Pink", "Pink", nullptr, top, 0, 0, 8, 0, 0, 0, 0, 8},
};
// All nine colours have a null description, so code that shows help text for a value has to test
// for null before using it. Grey comes first with id 0, which makes it the colour that a zero
// field stands for. Ids 9 to 127 give 0x80; the table does not choose a replacement colour, so
// that is left to the reader of the entry.
constexpr std::array<uint8_t, 128> metapatch_type_color_stable_id_inverse =
    stable_id_inverse(metapatch_type_color_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_modal_resonator_quality_value[] = {
    {"lowest", "Lowest", "Lowest", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"low", "Low", "Low", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"medium", "Medium", "Medium", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"high", "High", "High", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"highest", "Highest", "Highest", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// The levels are listed in rising order, so a larger ordinal means a higher quality. A level added
// between "medium" and "high" shows why ids are kept apart from this order: it would get ordinal 3
// and the free id 5, "high" would become ordinal 4 and "highest" ordinal 5. The table would then
// hold 3 at entry 5, 4 at entry 3 and 5 at entry 4, and stored patches would keep their level.
constexpr std::array<uint8_t, 128> metapatch_type_modal_resonator_quality_stable_id_inverse =
    stable_id_inverse(metapatch_type_modal_resonator_quality_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tressel_sub_waveform_value[] = {
    {"square", "Square", "Square", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"saw", "Sawtooth", "Saw", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// With two waveforms, square at 0 and sawtooth at 1, entries 2 to 127 are unknown. That matters
// because the type for the triple oscillator further down gives the same two ids to the same
// waveforms and then goes on to 4, so a number taken from there can be without meaning here.
constexpr std::array<uint8_t, 128> metapatch_type_tressel_sub_waveform_stable_id_inverse =
    stable_id_inverse(metapatch_type_tressel_sub_waveform_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tressel_sync_waveform_value[] = {
    {"square", "Square", "Square", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"saw", "Sawtooth", "Sawtooth", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// The keys and ids are the same as for the sub-oscillator waveform, but the short name of "saw" is
// "Sawtooth" here and "Saw" there. Folding the two types into one would therefore change a label
// on one of the menus. As separate types they can also gain waveforms independently, each handing
// out its own next id, which is 2 for both at present.
constexpr std::array<uint8_t, 128> metapatch_type_tressel_sync_waveform_stable_id_inverse =
    stable_id_inverse(metapatch_type_tressel_sync_waveform_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tressel_x3_waveform_value[] = {
    {"square", "Square", "Square", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"saw", "Sawtooth", "Saw", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"triangle", "Triangle", "Tri", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"sine", "Sine", "Sine", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"ring", "Ring-modulated sine", "Ring", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// Square and sawtooth keep the ids 0 and 1 that they have in the two preceding waveform types, and
// triangle, sine and ring-modulated sine add 2, 3 and 4. The numbers do not agree with the LFO
// shapes, where the sine is 0, the triangle 1 and the square 2. The last row is a sine too, told
// apart from "sine" by its key and id.
constexpr std::array<uint8_t, 128> metapatch_type_tressel_x3_waveform_stable_id_inverse =
    stable_id_inverse(metapatch_type_tressel_x3_waveform_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tressel_zpdf_mode_value[] = {
    {"zlpf", "Low-pass", "ZLPF", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"zpkf", "Peaking", "ZPKF", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"zbpf", "Band-pass", "ZBPF", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"zhpf", "High-pass", "ZHPF", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
};
// The modes are named after filter responses, but the numbering is not that of the state-variable
// filter. Low-pass is 0 and band-pass is 2 in both, while 1 is peaking here and high-pass there,
// and 3 is high-pass here and notch there. Because half of the ids agree, a mix-up would show up
// only with the other two modes.
constexpr std::array<uint8_t, 128> metapatch_type_tressel_zpdf_mode_stable_id_inverse =
    stable_id_inverse(metapatch_type_tressel_zpdf_mode_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tressel_fm_topology_value[] = {
    {"fm", "Classic", "FM", "A classic two-operator FM algorithm", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"fbfm", "Feedback", "FBFM", "Feedback from the carrier to itself", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"wtfm", "Chaotic feedback", "WTFM", "Feedback from the carrier to itself and to the modulator", top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// Each step in the order adds a feedback path: 0 has none in its description, 1 feeds the carrier
// back to itself, and 2 feeds it to the modulator as well. The short names repeat the keys in
// capitals, whereas the full names, such as "Chaotic feedback" for "wtfm", describe the effect, so
// a search by label will not find the key.
constexpr std::array<uint8_t, 128> metapatch_type_tressel_fm_topology_stable_id_inverse =
    stable_id_inverse(metapatch_type_tressel_fm_topology_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_calculate_operation_value[] = {
    {"add", "Add", "+", "Add both operands", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"subtract", "Subtract", "-", "Subtract both operands", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"multiply", "Multiply", "*", "Multiply both operands", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"min", "Minimum", "Min", "Take the minimum of both operands", top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"max", "Maximum", "Max", "Take the maximum both operands", top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// The short names of the first three operations are the operator signs themselves, so they are not
// usable as identifiers; the keys "add", "subtract" and "multiply" are. In a chain of operations
// the choice and the order of the ids both count: with 2, 3 and 4 as values, add then multiply
// gives (2 + 3) * 4 = 20, while multiply then add gives 2 * 3 + 4 = 10.
constexpr std::array<uint8_t, 128> metapatch_type_calculate_operation_stable_id_inverse =
    stable_id_inverse(metapatch_type_calculate_operation_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_trigger_operation_value[] = {
    {"set", "=", "=", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"or", "OR", "OR", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"and", "AND", "AND", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"xor", "XOR", "XOR", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"imply", "IMPLY", "IMPLY", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// "set" at id 0 is listed with the operators but combines nothing: its label is a plain equals
// sign. The five ids mean the same in the logical operation type that follows, which continues up
// to 8. Numbers 5 to 8 are unknown here, so an operation can be carried from this type to that one
// unchanged, but the reverse holds only for ids 0 to 4.
constexpr std::array<uint8_t, 128> metapatch_type_trigger_operation_stable_id_inverse =
    stable_id_inverse(metapatch_type_trigger_operation_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_logical_operation_value[] = {
    {"set", "Replace (=)", "=", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"or", "OR", "OR", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"and", "AND", "AND", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"xor", "XOR", "XOR", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"imply", "IMPLY", "IMPLY", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"nor", "NOR", "NOR", nullptr, top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"nand", "NAND", "NAND", nullptr, top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"xnor", "XNOR", "XNOR", nullptr, top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"nimply", "NIMPLY", "NIMPLY", nullptr, top, 0, 0, 8, 0, 0, 0, 0, 8},
};
// The last four operations are the negations of the four that follow "set", in the same order, so
// adding 4 to an id negates it: "or" 1 becomes "nor" 5, "and" 2 becomes "nand" 6, "xor" 3 becomes
// "xnor" 7 and "imply" 4 becomes "nimply" 8. "set" has no such partner, since 0 plus 4 is "imply".
// The pairing rests on the row order and is not something the build checks.
constexpr std::array<uint8_t, 128> metapatch_type_logical_operation_stable_id_inverse =
    stable_id_inverse(metapatch_type_logical_operation_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_windora_preset_value[] = {
    {"reed_one", "Reed One", "Reed1", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"flute", "Flute", "Flute", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"duduk", "Duduk", "Duduk", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"brisainet", "Brisainet", "Clar.", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
};
// These ids choose a preset within one oscillator and are separate from the ids of the
// oscillators. The key "flute" occurs in both: as a preset it is id 1, as an oscillator it is id
// 58. The short name of the last preset, "Clar.", is not a shortened form of its key or name, so a
// label cannot be traced back to a value by matching the beginning of the name.
constexpr std::array<uint8_t, 128> metapatch_type_windora_preset_stable_id_inverse =
    stable_id_inverse(metapatch_type_windora_preset_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_audio_source_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"audio_left", "Audio input (Left)", "AudioL", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"audio_right", "Audio input (Right)", "AudioR", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"main_post", "Main bus (post-FX)", "Main", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"aux_post", "Aux bus (post-FX)", "Aux", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// Id 0 is "none", so a zero field means that no audio source is chosen. The inputs are 1 and 2,
// and the buses follow at 3 and 4, taken after the effects according to their labels. Unlike the
// "none" rows of the oscillator, effect and modulator types, this one does not have the
// none-module flag set, since it switches off an input and not a whole module.
constexpr std::array<uint8_t, 128> metapatch_type_audio_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_audio_source_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_overflow_behavior_value[] = {
    {"saturate", "Saturate", "Saturate", "Keep the value to the maximum until it is reset", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"reset", "Reset", "Reset", "Reset to zero upon overflow", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"wrap", "Wrap", "Wrap", "Wrap around the value range", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"fold", "Fold", "Fold", "Go back towards zero upon overflow", top, 0, 0, 3, 0, 0, 0, 0, 3},
};
// The four behaviours differ once a value passes the end of its range. Taking a range of 0 to 1
// and a value that reaches 1.2, the descriptions give 1 for "saturate", 0 for "reset", 0.2 for
// "wrap" and 0.8 for "fold". Values that stay inside the range look alike under all four, so an id
// resolved to the wrong ordinal can go unnoticed for a long time.
constexpr std::array<uint8_t, 128> metapatch_type_overflow_behavior_stable_id_inverse =
    stable_id_inverse(metapatch_type_overflow_behavior_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_noise_source_value[] = {
    {"white_noise", "White noise", "Noise", "A random audio source", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"audioin_left", "Left channel", "In.L", "The left channel of the audio input", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"audioin_right", "Right channel", "In.R", "The right channel of the audio input", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"audioin_both", "Audio input (sum)", "In.L+R", "Both channels of the audio input summed", top, 0, 0, 3, 0, 0, 0, 0, 3},
};
// There is no "none" row: id 0 is white noise, so a zero field gives a sounding source. Left and
// right are 1 and 2 as in the audio source type, but the keys are spelled differently
// ("audioin_left" here, "audio_left" there), and id 3 is the sum of both channels here while it is
// the main bus there.
constexpr std::array<uint8_t, 128> metapatch_type_noise_source_stable_id_inverse =
    stable_id_inverse(metapatch_type_noise_source_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_velenv_follow_value[] = {
    {"controller", "Controller", "Ctrlr", "Follow the velocity of the controller", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"min", "Min. velocity", "MinVel", "Use a fixed velocity of 1", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"max", "Max. velocity", "MaxVel", "Use a fixed velocity of 127", top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// The two fixed choices are the ends of the MIDI velocity range of a sounding note. The minimum is
// 1 and not 0 because a MIDI note-on message with velocity 0 counts as a note-off. The ids 0, 1
// and 2 name the choice and are not velocities: id 2 stands for 127.
constexpr std::array<uint8_t, 128> metapatch_type_velenv_follow_stable_id_inverse =
    stable_id_inverse(metapatch_type_velenv_follow_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_trigger_output_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"trig1", "Trigger channel 1", "TC1", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"trig2", "Trigger channel 2", "TC2", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"trig3", "Trigger channel 3", "TC3", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"trig4", "Trigger channel 4", "TC4", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"arp_step", "Arpeggiator step", "Arp+", "Advances the arpeggiator by one step (if its rate is set to \"Trigger\")", top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"sync_reset", "Sync trig reset", "SyncRst", "Sets a common starting point for all the triggers in the \"Sync\" group", top, 0, 0, 6, 0, 0, 0, 0, 6},
};
// These are the places a trigger can be sent to, numbered apart from the sources that it can be
// taken from. Trigger channel 1 is id 1 here and id 6 as a source, the arpeggiator step is 5 here
// and 10 there, and the sync reset is 6 here and 25 there. For the four channels and the step,
// adding 5 gives the source id, but for the sync reset it does not.
constexpr std::array<uint8_t, 128> metapatch_type_trigger_output_stable_id_inverse =
    stable_id_inverse(metapatch_type_trigger_output_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_gate_output_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"gate1", "Gate 1", "GATE1", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"gate2", "Gate 2", "GATE2", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"gate3", "Gate 3", "GATE3", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"gate4", "Gate 4", "GATE4", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
};
// With "none" at 0, gate n has id n, so gate 3 is simply 3. As a gate source the same channel has
// id n + 6, which makes gate 3 a 9 there, since the controller, arpeggiator, pedal and chord rows
// come first. An output id used as a source would give another valid source, for instance the hold
// pedal for 3.
constexpr std::array<uint8_t, 128> metapatch_type_gate_output_stable_id_inverse =
    stable_id_inverse(metapatch_type_gate_output_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_tuning_value[] = {
    {"global", "Global", "Global", "Follow the global tuning set in the settings", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"tuning1", "Tuning 1", "TUN1", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"tuning2", "Tuning 2", "TUN2", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"tuning3", "Tuning 3", "TUN3", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"tuning4", "Tuning 4", "TUN4", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"tuning5", "Tuning 5", "TUN5", nullptr, top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"tuning6", "Tuning 6", "TUN6", nullptr, top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"tuning7", "Tuning 7", "TUN7", nullptr, top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"tuning8", "Tuning 8", "TUN8", nullptr, top, 0, 0, 8, 0, 0, 0, 0, 8},
    {"none", "None", "None", "Use the default 12-tone equal temperament", top, 0, 0, 9, 0, 0, 0, 0, 9},
};
// "none" is the last row here, with id 9, while id 0 is "global". A zero field thus means that the
// tuning of the settings is followed, and plain equal temperament has to be asked for. A ninth
// tuning listed before "none" would become ordinal 9 with the new id 10 and push "none" to ordinal
// 10 with its id 9 unchanged, so entry 9 would hold 10 and entry 10 would hold 9.
constexpr std::array<uint8_t, 128> metapatch_type_tuning_stable_id_inverse =
    stable_id_inverse(metapatch_type_tuning_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_arpeggiator_mode_value[] = {
    {"up", "Up", "UP", "From lowest to highest note", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"down", "Down", "DOWN", "From highest to lowest note", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"up_down", "Up/Down", "UP/DN", "Performs the Up and Down patterns in sequence", top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"down_up", "Down/Up", "DN/UP", "Performs the Down and Up patterns in sequence", top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"up_and_down", "Up and Down", "UP&DN", "Performs the Up and Down patterns in sequence, repeating the lowest/highest notes", top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"down_and_up", "Down and Up", "DN&UP", "Performs the Down and Up patterns in sequence, repeating the lowest/highest notes", top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"converge", "Converge", "CONVRG", "Starts from the extreme notes and alternates towards the middle", top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"diverge", "Diverge", "DIVERGE", "Starts from the middle notes and alternates towards the extreme notes", top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"converge_diverge", "Converge/Diverge", "CON/DIV", "Performs the Converge and Diverge patterns in sequence", top, 0, 0, 8, 0, 0, 0, 0, 8},
    {"thumb_up", "Thumb Up", "THUMB", "Alternates the lowest note with the Up pattern", top, 0, 0, 9, 0, 0, 0, 0, 9},
    {"thumb_up_down", "Thumb Up/Down", "THMB.UD", "Alternates the lowest note with the Up/Down pattern", top, 0, 0, 10, 0, 0, 0, 0, 10},
    {"pinky_up", "Pinky Up", "PINKY", "Alternates the Up pattern with the highest note", top, 0, 0, 11, 0, 0, 0, 0, 11},
    {"pinky_up_down", "Pinky Up/Down", "PNKY.UD", "Alternates the Up/Down pattern with the highest note", top, 0, 0, 12, 0, 0, 0, 0, 12},
    {"order", "Order", "ORDER", "Plays the notes in the order they have been entered", top, 0, 0, 13, 0, 0, 0, 0, 13},
    {"random", "Random", "RANDOM", "Plays the notes in random order", top, 0, 0, 14, 0, 0, 0, 0, 14},
};
// Several keys are close enough to be confused. "up_down" is 2 and "up_and_down" is 4, and the
// second repeats the lowest and highest notes at the turning points; "down_up" at 3 and
// "down_and_up" at 5 differ in the same way. The pairs are not neighbours, so each variant lies
// two above its counterpart. "order" and "random" at 13 and 14 do not depend on how high the notes
// are.
constexpr std::array<uint8_t, 128> metapatch_type_arpeggiator_mode_stable_id_inverse =
    stable_id_inverse(metapatch_type_arpeggiator_mode_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_arpeggiator_time_value[] = {
    {"div4_1", "4/1", "4/1", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"div3_1", "3/1", "3/1", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"div2_1", "2/1", "2/1", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"div1_1", "1/1", "1/1", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"div1_2", "1/2", "1/2", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"div1_3", "1/2T", "1/2T", nullptr, top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"div1_4", "1/4", "1/4", nullptr, top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"div1_6", "1/4T", "1/4T", nullptr, top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"div1_8", "1/8", "1/8", nullptr, top, 0, 0, 8, 0, 0, 0, 0, 8},
    {"div1_12", "1/8T", "1/8T", nullptr, top, 0, 0, 9, 0, 0, 0, 0, 9},
    {"div1_16", "1/16", "1/16", nullptr, top, 0, 0, 10, 0, 0, 0, 0, 10},
    {"div1_24", "1/16T", "1/16T", nullptr, top, 0, 0, 11, 0, 0, 0, 0, 11},
    {"div1_32", "1/32", "1/32", nullptr, top, 0, 0, 12, 0, 0, 0, 0, 12},
    {"div1_48", "1/32T", "1/32T", nullptr, top, 0, 0, 13, 0, 0, 0, 0, 13},
    {"trigger", "Trigger", "Trigger", nullptr, top, 0, 0, 14, 0, 0, 0, 0, 14},
};
// The second number in a key counts how many steps fit into a whole note, which explains the
// triplets: three triplet notes take the time of two plain ones, so 1/4T has 4 * 3 / 2 = 6 steps
// and the key "div1_6", and 1/32T has "div1_48". Ids 0 to 13 are the divisions from longest to
// shortest. Id 14 is no duration at all but hands the stepping over to a trigger, so code that
// turns an ordinal into a length has to treat it apart.
constexpr std::array<uint8_t, 128> metapatch_type_arpeggiator_time_stable_id_inverse =
    stable_id_inverse(metapatch_type_arpeggiator_time_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_time_sync_value[] = {
    {"div4_1", "4/1", "4/1", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"div3_1", "3/1", "3/1", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"div2_1", "2/1", "2/1", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
    {"div1_1", "1/1", "1/1", nullptr, top, 0, 0, 3, 0, 0, 0, 0, 3},
    {"div1_2", "1/2", "1/2", nullptr, top, 0, 0, 4, 0, 0, 0, 0, 4},
    {"div1_3", "1/2T", "1/2T", nullptr, top, 0, 0, 5, 0, 0, 0, 0, 5},
    {"div1_4", "1/4", "1/4", nullptr, top, 0, 0, 6, 0, 0, 0, 0, 6},
    {"div1_6", "1/4T", "1/4T", nullptr, top, 0, 0, 7, 0, 0, 0, 0, 7},
    {"div1_8", "1/8", "1/8", nullptr, top, 0, 0, 8, 0, 0, 0, 0, 8},
    {"div1_12", "1/8T", "1/8T", nullptr, top, 0, 0, 9, 0, 0, 0, 0, 9},
    {"div1_16", "1/16", "1/16", nullptr, top, 0, 0, 10, 0, 0, 0, 0, 10},
    {"div1_24", "1/16T", "1/16T", nullptr, top, 0, 0, 11, 0, 0, 0, 0, 11},
    {"div1_32", "1/32", "1/32", nullptr, top, 0, 0, 12, 0, 0, 0, 0, 12},
    {"div1_48", "1/32T", "1/32T", nullptr, top, 0, 0, 13, 0, 0, 0, 0, 13},
};
// The fourteen divisions have the same order and ids as in the arpeggiator type, but that type has
// "trigger" as id 14, which is unknown here. The trigger sources offer the same divisions with ids
// 11 higher: a quarter note is 6 here and 17 there. A division added to one of these lists is not
// added to the others, and giving it id 14 here would end the agreement with the arpeggiator.
constexpr std::array<uint8_t, 128> metapatch_type_time_sync_stable_id_inverse =
    stable_id_inverse(metapatch_type_time_sync_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_arpeggiator_enabled_value[] = {
    {"no", "No", "N", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"yes", "Yes", "Y", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"latch", "Latch", "LATCH", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// "no" and "yes" have the ids 0 and 1 of the boolean type, so a number stored for a plain boolean
// keeps its meaning if read through this table. The reverse fails for "latch", whose id 2 is
// unknown to the boolean table. Code that treats any ordinal other than 0 as enabled takes in
// "latch" too, while a comparison with 1 leaves it out.
constexpr std::array<uint8_t, 128> metapatch_type_arpeggiator_enabled_stable_id_inverse =
    stable_id_inverse(metapatch_type_arpeggiator_enabled_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_oversampling_value[] = {
    {"1x", "1x", "1x", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"2x", "2x", "2x", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"4x", "4x", "4x", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// The id is the exponent and not the factor: 1 shifted left by the ordinal gives 1, 2 and 4 for
// ordinals 0, 1 and 2. A stored 4 is therefore not four times oversampling but an unknown id, and
// a stored 2 means 4x. This works as long as the rows keep doubling in order. The keys begin with
// a digit, so they cannot serve as C++ identifiers.
constexpr std::array<uint8_t, 128> metapatch_type_oversampling_stable_id_inverse =
    stable_id_inverse(metapatch_type_oversampling_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_compressor_lookahead_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"1ms", "1ms", "1ms", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"10ms", "10ms", "10ms", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// The ids number the choices and are not durations: 0 is no lookahead, 1 is one millisecond and 2
// is ten. That id 1 happens to equal its time in milliseconds must not be relied upon, as id 2
// shows. A five millisecond choice could be listed between them as ordinal 2 with id 3, moving
// "10ms" to ordinal 3 under its old id 2.
constexpr std::array<uint8_t, 128> metapatch_type_compressor_lookahead_stable_id_inverse =
    stable_id_inverse(metapatch_type_compressor_lookahead_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_noise_gate_lookahead_value[] = {
    {"none", "None", "None", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"1_5ms", "1.5ms", "1.5ms", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"10ms", "10ms", "10ms", nullptr, top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// Close to the compressor type but not interchangeable: id 1 is 1.5 ms here and 1 ms there, while
// 0 and 2 agree. The key of that row is written "1_5ms", with an underscore in place of the
// decimal point in its label, so a key cannot be formed from the label or turned into a number
// without handling that.
constexpr std::array<uint8_t, 128> metapatch_type_noise_gate_lookahead_stable_id_inverse =
    stable_id_inverse(metapatch_type_noise_gate_lookahead_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_polarity_change_value[] = {
    {"unipolar_to_bipolar", "Unipolar to bipolar", "UNI>BI", nullptr, top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"bipolar_to_unipolar", "Bipolar to unipolar", "BI>UNI", nullptr, top, 0, 0, 1, 0, 0, 0, 0, 1},
};
// The two rows are opposite conversions, and there is no row for leaving the value as it is.
// Taking unipolar as 0 to 1 and bipolar as -1 to 1, a value of 0.5 becomes 0 with id 0, and a
// value of 0 becomes 0.5 with id 1. Zero is thus a working choice here, and exchanging the ids
// would reverse the conversion in patches that are already stored.
constexpr std::array<uint8_t, 128> metapatch_type_polarity_change_stable_id_inverse =
    stable_id_inverse(metapatch_type_polarity_change_value);

// key, name, short name, description, category, none module, separator, ordinal,
// referenced section, slot, parameter and kind, stable id
constexpr metapatch_type_ordinal_value_t metapatch_type_polyphony_mode_value[] = {
    {"global", "Global", "Global", "Follow the global polyphony mode in the settings", top, 0, 0, 0, 0, 0, 0, 0, 0},
    {"poly", "Polyphonic", "Poly", "Allow multiple notes to be played simultaneously", top, 0, 0, 1, 0, 0, 0, 0, 1},
    {"mono", "Monophonic", "Mono", "Only allow one note to be played at a time", top, 0, 0, 2, 0, 0, 0, 0, 2},
};
// As with the tuning, id 0 means that the patch follows the settings, so a zero field is a
// deferral and not a mode: the actual choice has to be looked up elsewhere before notes are
// handled. Ids 1 and 2 fix polyphonic or monophonic play for the patch. The ordinal is no voice
// count either, since 1 is the polyphonic mode and 2 the one limited to a single note.
constexpr std::array<uint8_t, 128> metapatch_type_polyphony_mode_stable_id_inverse =
    stable_id_inverse(metapatch_type_polyphony_mode_value);
