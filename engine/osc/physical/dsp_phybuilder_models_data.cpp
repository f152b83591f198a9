// The five waveguide model tables: base parameters, key scales, mappings, biquad sections, tuning
// tables (cents at the three level breakpoints, one row per semitone above the lowest note) and
// switch bytes.

#include "engine/osc/physical/dsp_phybuilder.h"

#include <iterator>

namespace {

// Mapping sources: 1 level, 13..16 macros 1..4.
constexpr uint8_t level = 1, macro1 = 13, macro2 = 14, macro3 = 15, macro4 = 16;

// P0..P51 of each model.
constexpr float brass_parameters[dsp_phybuilder_parameter_count] = {
    0.25f,     0.5f,      0.5f,    0.0f, 0.0f,      0.5f,      1.0f,      0.955416f, 0.500455f, 0.499119f, 1.0f,
    0.0f,      0.0f,      0.1455f, 0.0f, 0.857084f, 0.386748f, 0.769796f, 0.538475f, 1.0f,      0.0f,      0.0f,
    1.0f,      0.697398f, 0.0f,    0.0f, 0.404811f, 0.019766f, 0.981761f, 0.5f,      0.154488f, 0.0f,      0.291559f,
    0.0f,      0.461584f, 0.0f,    0.0f, 0.0f,      0.0f,      0.002705f, 0.180392f, 0.113986f, 0.399054f, 0.688058f,
    0.526228f, 1.0f,      0.5f,    0.5f, 0.5f,      0.25f,     0.5f,      1.0f,
};

constexpr float bass_brass_parameters[dsp_phybuilder_parameter_count] = {
    0.25f,     0.5f,      0.5f,      0.0f,      0.0f,      0.5f,      1.0f,      1.0f,      0.5f,
    0.5f,      1.0f,      0.0f,      0.0f,      0.1455f,   0.622122f, 0.857084f, 0.386748f, 0.906602f,
    0.555363f, 1.0f,      0.288504f, 0.0f,      1.0f,      0.495594f, 0.0f,      0.0f,      0.393327f,
    0.0f,      0.714051f, 0.085115f, 0.154488f, 0.0f,      0.291559f, 0.0f,      0.461584f, 0.0f,
    0.0f,      0.0f,      0.0f,      0.0f,      0.180392f, 0.113986f, 0.399054f, 0.688058f, 0.542763f,
    1.0f,      0.5f,      0.847509f, 0.905956f, 0.1f,      0.5f,      1.0f,
};

constexpr float cylysax_parameters[dsp_phybuilder_parameter_count] = {
    0.28636f,  0.5f,      0.5f,      1.0f,      0.026551f, 0.5f,      0.68985f,  0.571105f, 0.5f,
    0.5f,      0.0f,      0.0f,      0.0f,      0.773941f, 0.0f,      0.918233f, 1.0f,      0.5f,
    1.0f,      0.496593f, 0.592458f, 0.289797f, 0.361783f, 0.817552f, 0.0f,      0.447574f, 0.55968f,
    0.568353f, 0.5f,      0.5f,      0.682037f, 0.5f,      0.5f,      0.5f,      0.5f,      0.5f,
    0.5f,      0.0f,      0.0f,      0.0f,      0.25f,     0.11613f,  0.0f,      0.76119f,  0.708118f,
    0.63058f,  0.871505f, 0.501938f, 0.555921f, 0.25f,     0.5f,      1.0f,
};

// The level breakpoints P49..P51 sit at 0.221653, 0.501689 and 0.842378, not at the 0.25, 0.5 and
// 1.0 of the cylysax and flute, so note table columns can't be compared or exchanged between the
// models. P15, P19, P21 and P30 are starting points for the key scales, and P3, P4, P11 and P30
// for the mappings; P30 is a target of both.
constexpr float pocketsax_parameters[dsp_phybuilder_parameter_count] = {
    0.224794f, 0.5f, 0.5f,      1.0f,      0.0f,      0.521247f, 0.848052f, 0.633895f, 0.5f,      0.5f,      0.0f,
    0.0f,      0.0f, 0.807908f, 0.0f,      0.737912f, 1.0f,      0.5f,      1.0f,      0.482079f, 0.63437f,  0.192752f,
    0.0f,      1.0f, 0.0f,      0.411529f, 0.408995f, 0.550098f, 0.488862f, 0.5f,      0.344225f, 0.5f,      0.5f,
    0.5f,      0.5f, 0.5f,      0.5f,      0.0f,      0.098105f, 0.0f,      0.25f,     0.156646f, 0.584354f, 0.922033f,
    0.597366f, 1.0f, 0.642552f, 0.512405f, 0.56609f,  0.221653f, 0.501689f, 0.842378f,
};

// P27 ties this table to flute_notes. Line A's share is 1 - 0.363722 = 0.636278, so for line A
// alone to span one period the whole bore must be tuned lower by 1200 x log2(1 / 0.636278), about
// 783 cents. The low rows of flute_notes lie around that figure, and a new P27 would shift what
// they need to hold.
constexpr float flute_parameters[dsp_phybuilder_parameter_count] = {
    0.198978f, 0.46687f,  0.5f,      1.0f,      0.08767f,  0.445224f, 0.693873f, 0.304071f, 0.5f,
    0.5f,      0.0f,      0.0f,      0.0f,      0.197574f, 0.0f,      0.76821f,  1.0f,      0.584293f,
    0.815907f, 0.536184f, 0.624295f, 0.09513f,  0.132636f, 1.0f,      0.0f,      0.160098f, 0.174078f,
    0.363722f, 0.654253f, 0.5f,      0.836002f, 0.617217f, 0.0f,      0.0f,      0.0f,      0.236078f,
    0.0f,      0.0f,      0.0f,      0.0f,      0.347832f, 0.102326f, 0.163504f, 0.5f,      1.0f,
    1.0f,      0.5f,      0.5f,      0.5f,      0.25f,     0.5f,      1.0f,
};

// Rows 0-7 (notes 48-55) held one placeholder, -68, where the measured rows begin at -108, and the
// model played up to a semitone and a quarter sharp there; they hold values measured on this engine
// at the three level breakpoints.
constexpr int16_t cylysax_notes[dsp_phybuilder_note_rows][3] = {
    {-246, -213, -181}, {-216, -202, -159}, {-206, -192, -145}, {-207, -181, -131}, {-200, -170, -119},
    {-192, -161, -110}, {-185, -153, -104}, {-179, -148, -102}, {-108, -101, -100}, {-116, -111, -110},
    {-124, -120, -117}, {-130, -125, -124}, {-136, -131, -129}, {-141, -135, -133}, {-143, -138, -135},
    {-147, -140, -139}, {-146, -138, -139}, {-144, -136, -138}, {-142, -133, -138}, {-137, -128, -134},
    {-130, -120, -127}, {-122, -115, -119}, {-114, -107, -113}, {-106, -97, -104},  {-98, -91, -97},
    {-89, -85, -88},    {-81, -77, -80},    {-72, -69, -72},    {-64, -60, -63},    {-55, -51, -53},
    {-45, -42, -44},    {-34, -33, -34},    {-24, -22, -24},    {-14, -11, -13},    {-2, 0, -2},
    {9, 11, 9},         {24, 25, 23},       {40, 40, 39},       {55, 55, 54},       {73, 73, 72},
    {91, 91, 90},       {112, 111, 110},    {134, 133, 131},    {157, 155, 154},    {181, 180, 178},
    {209, 207, 205},    {234, 231, 230},    {259, 257, 255},    {287, 285, 283},    {319, 316, 314},
    {350, 348, 347},    {383, 379, 379},    {424, 416, 416},    {443, 443, 443},    {779, 779, 779},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
};

// Row 0 is note 24, the model's lowest_note, and changing that field alone would shift every note
// to a wrong row. Note 60 reads row 36, {-131, -122, -134}; with the model's trim of 25 cents the
// middle column gives -97 cents, or -0.97 semitones. The highest note, 103, uses row 79, so the
// last four rows lie above the playing range.
constexpr int16_t pocketsax_notes[dsp_phybuilder_note_rows][3] = {
    {-233, -233, -233}, {-228, -228, -228}, {-228, -228, -228}, {-255, -255, -255}, {-260, -260, -260},
    {-305, -305, -305}, {-332, -332, -332}, {-392, -392, -392}, {-426, -426, -426}, {-453, -453, -453},
    {-425, -425, -425}, {-406, -353, -406}, {-327, -496, -378}, {-333, -390, -301}, {-325, -325, -255},
    {-298, -288, -233}, {-292, -270, -246}, {-266, -266, -266}, {-249, -249, -249}, {-253, -239, -191},
    {-251, -220, -170}, {-251, -218, -189}, {-246, -197, -163}, {-241, -191, -156}, {-233, -183, -153},
    {-233, -182, -152}, {-224, -174, -146}, {-215, -164, -140}, {-206, -157, -141}, {-196, -149, -137},
    {-188, -146, -137}, {-178, -141, -136}, {-168, -135, -135}, {-159, -133, -136}, {-150, -132, -135},
    {-141, -126, -135}, {-131, -122, -134}, {-122, -118, -133}, {-114, -113, -131}, {-104, -105, -128},
    {-94, -96, -125},   {-84, -87, -121},   {-74, -79, -114},   {-64, -72, -104},   {-55, -64, -94},
    {-45, -55, -85},    {-34, -46, -75},    {-23, -36, -64},    {-11, -24, -50},    {0, -13, -36},
    {11, 0, -21},       {24, 13, -5},       {35, 26, 10},       {48, 42, 26},       {61, 56, 41},
    {76, 70, 57},       {89, 85, 72},       {104, 100, 88},     {118, 116, 105},    {136, 132, 121},
    {151, 148, 138},    {169, 165, 155},    {186, 183, 174},    {204, 202, 193},    {223, 222, 213},
    {243, 242, 234},    {266, 264, 257},    {289, 287, 280},    {313, 311, 305},    {338, 337, 331},
    {379, 363, 359},    {390, 392, 387},    {421, 421, 417},    {426, 452, 449},    {456, 484, 482},
    {474, 515, 514},    {504, 548, 548},    {530, 582, 581},    {552, 608, 618},    {570, 619, 654},
    {628, 759, 775},    {1431, 715, 715},   {756, 756, 756},    {776, 776, 776},
};

// The large negative offsets stretch the bore until line A alone is one period long. Note 60 is
// row 12, with -775 cents at the middle breakpoint: the period grows by 2^(775/1200) = 1.565, and
// line A's share of 0.636 makes that 0.996 of the played period. The highest note, 110, is row 62;
// from row 66 on the entries are 0, which means no correction.
constexpr int16_t flute_notes[dsp_phybuilder_note_rows][3] = {
    {-820, -825, -837}, {-822, -821, -824}, {-814, -816, -821}, {-811, -810, -816}, {-805, -807, -810},
    {-805, -804, -804}, {-801, -801, -804}, {-798, -796, -796}, {-793, -792, -791}, {-791, -788, -790},
    {-788, -783, -784}, {-776, -781, -780}, {-773, -775, -773}, {-770, -771, -770}, {-763, -767, -765},
    {-754, -763, -758}, {-756, -758, -753}, {-749, -753, -747}, {-749, -750, -743}, {-746, -743, -739},
    {-739, -739, -734}, {-735, -737, -728}, {-732, -729, -724}, {-724, -725, -719}, {-720, -720, -714},
    {-715, -715, -709}, {-709, -709, -703}, {-703, -704, -698}, {-698, -697, -692}, {-692, -692, -688},
    {-683, -685, -682}, {-679, -680, -676}, {-673, -675, -670}, {-666, -666, -664}, {-658, -659, -655},
    {-653, -651, -649}, {-644, -645, -642}, {-635, -635, -634}, {-627, -626, -626}, {-618, -617, -617},
    {-609, -609, -608}, {-600, -598, -597}, {-585, -586, -587}, {-575, -577, -575}, {-558, -565, -565},
    {-553, -552, -553}, {-535, -540, -541}, {-532, -528, -529}, {-521, -515, -515}, {-481, -502, -500},
    {-470, -480, -485}, {-473, -465, -471}, {-444, -444, -457}, {-435, -444, -447}, {-427, -392, -431},
    {-357, -401, -385}, {-304, -327, -347}, {-316, -234, -300}, {-119, -203, -264}, {-216, -241, -308},
    {-90, -143, -233},  {364, 144, -25},    {496, 496, 496},    {373, 373, 373},    {373, 373, 373},
    {373, 373, 373},    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
    {0, 0, 0},          {0, 0, 0},          {0, 0, 0},          {0, 0, 0},
};
// {offset, scale, curve, min, max, source, scale source, target}
constexpr dsp_phybuilder_mapping_t brass_mappings[] = {
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro3, 0, 11}, {0.400455f, 0.0f, 0.200392f, 0.0f, 1.0f, level, 0, 25},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro2, 0, 21}, {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro1, 0, 3},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro4, 0, 13},
};
// No two rows share a target, so each macro can be retuned alone. The curves are all 0.5, a
// straight line, and the limits are the full normalised range. P11 starts at 0 in
// cylysax_parameters, its lower limit, while P45, P4 and P30 start inside the range.
constexpr dsp_phybuilder_mapping_t cylysax_mappings[] = {
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro1, 0, 45},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro2, 0, 4},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro3, 0, 11},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro4, 0, 30},
};
// Two rows target P4: the level with a negative offset on a convex curve, and macro 1 with a
// positive offset on a straight one. Changing either alters how the other is heard. Offsets are
// signed to suit the base values: P3 starts at its upper limit, 1.0, and takes -1.0, while P11
// starts at its lower limit, 0, and takes 1.0.
constexpr dsp_phybuilder_mapping_t pocketsax_mappings[] = {
    {-0.070597f, 0.0f, 0.705824f, 0.0f, 1.0f, level, 0, 4}, {0.12571f, 0.0f, 0.5f, 0.0f, 1.0f, macro1, 0, 4},
    {1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro2, 0, 11},          {-0.306463f, 0.0f, 0.5f, 0.0f, 1.0f, macro3, 0, 30},
    {-1.0f, 0.0f, 0.5f, 0.0f, 1.0f, macro4, 0, 3},
};
// Macros 2..4 have no row here, so whatever the oscillator passes in them changes no parameter
// through this table. The level has no row either, unlike in the brass and pocket sax tables.
constexpr dsp_phybuilder_mapping_t flute_mappings[] = {
    {1.0f, 0.0f, 0.496901f, 0.0f, 1.0f, macro1, 0, 11},
};

// {values, notes, count, target}
constexpr dsp_phybuilder_keyscale_t cylysax_key_scales[] = {
    {{-1.0f, 0.0f, -0.004185f, -0.06822f}, {42, 65, 83, 95}, 4, 23},
    {{0.0f, -0.350865f}, {84, 106}, 2, 21},
};
// Each list gives its notes in ascending order, and count must match the number written: the
// unused slots of the eight are zero-filled, so a count one too high would add a breakpoint at
// note 0 after the highest one. Breakpoints may lie below the lowest playable note, 24: that note
// falls between 13 and 31 in the P15 list, and between 23 and 48 in the P21 list.
constexpr dsp_phybuilder_keyscale_t pocketsax_key_scales[] = {
    {{1.0f, 1.0f, 0.0f}, {21, 23, 48}, 3, 21},
    {{-0.87779f, -0.406669f, 0.0f}, {13, 31, 48}, 3, 15},
    {{0.15904f, 0.0f}, {32, 51}, 2, 30},
    {{-0.211541f, 0.0f}, {28, 42}, 2, 19},
};

// {b0, b1, b2, a1, a2}
constexpr dsp_phybuilder_section_t brass_sections[] = {
    {0.00762900012f, 0.015257f, 0.015257f, -1.90890396f, 0.939418018f},
};
// All three sections pass the lowest frequencies at a gain of about 1. The first is a low-pass.
// The second is a notch: b0 equals b2 and b1 equals a1, which puts its null near 0.022 radians per
// sample. The third is a peak near 0.245 radians per sample with a gain of (b0 - b2) / (1 - a2) =
// 0.07419 / 0.01590, about 4.7. The core has state for three sections, so a fourth needs a larger
// biquad array.
constexpr dsp_phybuilder_section_t cylysax_sections[] = {
    {0.235695004f, 0.0369179994f, 0.0714569986f, -1.14346802f, 0.487536997f},
    {0.980355024f, -1.96021605f, 0.980355024f, -1.96021605f, 0.960711002f},
    {1.02914703f, -1.92462897f, 0.954955995f, -1.92462897f, 0.984103024f},
};
// A low shelf that cuts the bottom. At zero frequency the gain is (b0 + b1 + b2) / (1 + a1 + a2) =
// 0.000117 / 0.001429, about 0.08, and at half the sample rate it is 1. Both sums are tiny
// differences of large coefficients, so rounding the digits would change the bass level
// noticeably.
constexpr dsp_phybuilder_section_t pocketsax_sections[] = {
    {0.987151027f, -1.96415699f, 0.977123022f, -1.96350098f, 0.964929998f},
};

// Narrows a table size to the model's byte fields. The cast wraps without a warning, so a table
// must stay below 256 entries: 256 would be stored as 0.
constexpr uint8_t count(size_t n) { return static_cast<uint8_t>(n); }

} // namespace

// A const at namespace scope is private to its file unless declared extern first, so the header's
// declarations are what let the oscillators link to these models. Each null table is paired with a
// count of 0, and the two must change together. Fields left out keep the header's defaults, here
// return_b 1, bore_limit 1 and no trim.
const dsp_phybuilder_model_t dsp_phybuilder_model_brass = {
    .parameters = brass_parameters,
    .note_table = nullptr,
    .key_scales = nullptr,
    .mappings = brass_mappings,
    .sections = brass_sections,
    .key_scale_count = 0,
    .mapping_count = count(std::size(brass_mappings)),
    .section_count = count(std::size(brass_sections)),
    .reed_type = 0,
    .tap_a = 1,
    .tap_b = 0,
    .growl_source = 3,
    .lfo_ratio_index = 0,
    .line_a_select = 0,
    .lowest_note = 47,
    .highest_note = 86,
    .output_filter = 0,
    // The return meets the mouthpiece upright: line A, a whole period long, rings at every multiple
    // of the played frequency (inverted it rang at odd multiples of half of it, an octave low). The
    // feedback sum turns with it, so the lips' flow still takes from the reflection and the loop's
    // gain stays below 1.
    .return_a = 1,
    .return_feedback = -1,
};

// Shares the mappings and the biquad section with the brass, so editing either array changes both
// instruments; just the parameters and the note range differ. The range of 11..98 spans 88 notes,
// four more than a note table has rows, so a table added here could not cover all of it.
const dsp_phybuilder_model_t dsp_phybuilder_model_bassbrassphybuilder = {
    .parameters = bass_brass_parameters,
    .note_table = nullptr,
    .key_scales = nullptr,
    .mappings = brass_mappings,
    .sections = brass_sections,
    .key_scale_count = 0,
    .mapping_count = count(std::size(brass_mappings)),
    .section_count = count(std::size(brass_sections)),
    .reed_type = 0,
    .tap_a = 1,
    .tap_b = 0,
    .growl_source = 3,
    .lfo_ratio_index = 0,
    .line_a_select = 0,
    .lowest_note = 11,
    .highest_note = 98,
    .output_filter = 0,
    // As the brass.
    .return_a = 1,
    .return_feedback = -1,
};

// Notes 48..101 use rows 0..53 of the note table. Row 54 holds 779 cents and the rows after it 0,
// so raising highest_note past 102 would drop the correction by almost eight semitones in one
// step. The return signs stay at the defaults, -1, 1, 1, so line A's loop inverts.
const dsp_phybuilder_model_t dsp_phybuilder_model_cylisaxphybuilder = {
    .parameters = cylysax_parameters,
    .note_table = cylysax_notes,
    .key_scales = cylysax_key_scales,
    .mappings = cylysax_mappings,
    .sections = cylysax_sections,
    .key_scale_count = count(std::size(cylysax_key_scales)),
    .mapping_count = count(std::size(cylysax_mappings)),
    .section_count = count(std::size(cylysax_sections)),
    .reed_type = 0,
    .tap_a = 6,
    .tap_b = 4,
    .growl_source = 3,
    .lfo_ratio_index = 0,
    .line_a_select = 0,
    .lowest_note = 48,
    .highest_note = 101,
    .output_filter = 1,
};

// The trim is added to the table's offset at every note, so notes outside the centred range also
// move up by a quarter of a semitone. Adjust single notes in pocketsax_notes instead, and
// remeasure the trim if the loop gain or bore_limit changes, because the flattening it offsets
// depends on both.
const dsp_phybuilder_model_t dsp_phybuilder_model_pocketsax = {
    .parameters = pocketsax_parameters,
    .note_table = pocketsax_notes,
    .key_scales = pocketsax_key_scales,
    .mappings = pocketsax_mappings,
    .sections = pocketsax_sections,
    .key_scale_count = count(std::size(pocketsax_key_scales)),
    .mapping_count = count(std::size(pocketsax_mappings)),
    .section_count = count(std::size(pocketsax_sections)),
    .reed_type = 0,
    .tap_a = 0,
    .tap_b = 5,
    .growl_source = 3,
    .lfo_ratio_index = 0,
    .line_a_select = 0,
    .lowest_note = 24,
    .highest_note = 103,
    .output_filter = 1,
    // Its loop gain exceeds 1, and settled at the bore's limit it plays its middle register up to 46
    // cents flatter than its table expects: the trim centres notes 48-72 on their keys.
    .tuning_trim = 25.0f,
};

// The return signs, bore limit and note table work as a set: the table's cents assume an upright
// line A and a bore that saturates at 3. The output is scaled by 1 / bore_limit, so a bore sample
// at the limit of 3.0 leaves as 1.0 and the higher limit adds no level of its own.
const dsp_phybuilder_model_t dsp_phybuilder_model_flutephybuilder = {
    .parameters = flute_parameters,
    .note_table = flute_notes,
    .key_scales = nullptr,
    .mappings = flute_mappings,
    .sections = nullptr,
    .key_scale_count = 0,
    .mapping_count = count(std::size(flute_mappings)),
    .section_count = 0,
    .reed_type = 0,
    .tap_a = 0,
    .tap_b = 4,
    .growl_source = 3,
    .lfo_ratio_index = 0,
    .line_a_select = 0,
    .lowest_note = 48,
    .highest_note = 110,
    .output_filter = 1,
    // Open at both ends: the return comes back to line A upright, and line A alone is one period
    // long where the table puts it, so it rings at every multiple of the played frequency (inverted
    // it rang at 1.5 times it, a fifth up). The jet, line B of about half a period, takes the return
    // inverted, which keeps its push in phase with the fundamental. Held at full scale the jet's
    // loop drags the low notes flat and breaks note 50; three times full scale keeps them in tune.
    .return_a = 1,
    .return_b = -1,
    .bore_limit = 3.0f,
};
