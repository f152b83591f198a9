// Value texts of the continuous types, drawn from the tables the engine shares (dsp_tables.h).
// Bytes above 127 (never stored by a valid patch) read as 127, the top of every range, and every
// table index is limited to its table, so no byte can make a formatter read out of bounds.

#include "patch/metapatch_format.h"

#include "patch/dsp_tables.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Tests for the top on a raw byte are written `>= top`, not `==`, so that a byte of 200 lands on
// the same end value as 127.
constexpr uint8_t top = 127;

// Returns what vsnprintf returns: the full length of the text without its terminator, even when
// the buffer was too small and the text was cut. A null buffer is passed on with size 0, so a
// caller can measure a text without storing it. The attribute lets the compiler check the
// arguments against the format string.
[[gnu::format(printf, 3, 4)]] int print(char* buf, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, buf ? size : 0, format, args);
  va_end(args);
  return n;
}

// For table indexes and whole-number arithmetic, where the jump to an exact 1 made by unipolar and
// bipolar is not wanted.
uint8_t limited(uint8_t v) { return std::min(v, top); }

// 0..1 over the byte range: v / 128, exactly 1 at the top.
float unipolar(uint8_t v) { return v >= top ? 1.0f : static_cast<float>(v) / 128.0f; }

// -1..1 centred on 64: v / 64 - 1, exactly 1 at the top.
float bipolar(uint8_t v) { return v >= top ? 1.0f : static_cast<float>(v) / 64.0f - 1.0f; }

// The table length is deduced from the array, so it cannot drift from the data. `position` counts
// entries, not 0..1: callers pass 0 for the first entry and n - 1 for the last.
template <size_t n> float lerp(const float (&table)[n], float position) {
  return dsp_lut_interpolate(table, n, position);
}

// Expects x already in percent. Rounding to whole numbers means neighbouring bytes can share a
// text.
int print_percent(char* buf, size_t size, float x) { return print(buf, size, "%.0f%%", x); }

// Ramp time at `position` of the envelope table: `scale` / increment seconds, scale being the
// length of a block (0.001 s, or 0.008 s for the slow envelope, whose ramps run 8 times longer).
int print_envelope_time(char* buf, size_t size, float position, float scale) {
  // A larger table entry is a faster ramp and so a shorter time. An entry of 0.001 gives 1 s at
  // scale 0.001 and 8 s at scale 0.008.
  const float t = scale / dsp_lut_interpolate(dsp_lut_envelope_time, dsp_lut_envelope_time_size, position);
  if (t >= 1.0f)
    return print(buf, size, "%.3f s", t);
  // Anything up to and including 2 ms reads as "0 ms".
  if (t > 0.002f)
    return print(buf, size, "%.0f ms", 1000.0f * t);
  return print(buf, size, "0 ms");
}

// Seconds from 1 s up, milliseconds with three significant digits below.
int print_dynamics_time(char* buf, size_t size, float t) {
  // The unit is chosen before rounding, from the time in seconds: 0.15 reads "150 ms", 0.05 reads
  // "50.0 ms" and 0.001 reads "1.00 ms".
  if (t >= 1.0f)
    return print(buf, size, "%.1f s", t);
  const float m = 1000.0f * t;
  if (m >= 100.0f)
    return print(buf, size, "%.0f ms", m);
  if (m >= 10.0f)
    return print(buf, size, "%.1f ms", m);
  return print(buf, size, "%.2f ms", m);
}

int print_delay_time(char* buf, size_t size, float s) {
  // Takes seconds and drops one decimal for each tenfold step, so short delays keep their
  // resolution: 0.005 reads "5.00 ms", 0.05 reads "50.0 ms", 0.5 reads "500 ms" and 1 reads "1.000
  // s".
  if (s < 0.01f)
    return print(buf, size, "%.2f ms", 1000.0f * s);
  if (s < 0.1f)
    return print(buf, size, "%.1f ms", 1000.0f * s);
  if (s < 1.0f)
    return print(buf, size, "%.0f ms", 1000.0f * s);
  return print(buf, size, "%.3f s", s);
}

// Frequency of an LFO increment (2^-32 cycle per block, 1000 blocks a second). The rate table
// stops at 150 Hz, so the text is always in hertz.
int print_lfo_rate(char* buf, size_t size, float position) {
  // The position is cut to a whole number here. Callers scale bytes so that the full table ends at
  // about 65535, hence their factor 516.0236, which is 65535 / 127.
  const uint32_t increment = dsp_lut_increment_at(dsp_lut_lfo_increment, static_cast<uint32_t>(position));
  return print(buf, size, "%.2f Hz", static_cast<float>(increment) * 1000.0f / 4294967296.0f);
}

// Position 0..3 in the four-entry time tables of the dynamics effects.
float dynamics_position(uint8_t v) { return v >= top ? 3.0f : static_cast<float>(v) * 0.0234375f; }

// Steps of the Euclidean sequencer for its steps byte: 2..63, and 64 at the top.
uint32_t euclidean_steps(uint8_t v) {
  // 0.484375 is 62 / 128, and the fraction is dropped: byte 2 gives 2.97 and so 2 steps, byte 64
  // gives 33. Byte 127 would come to 63.5, hence 63, so 64 needs its own case.
  return v >= top ? 64u : static_cast<uint32_t>(static_cast<float>(v) * 0.484375f + 2.0f);
}

int print_pair_blend(char* buf, size_t size, const char* from, const char* to, float x) {
  // Only the fraction of x counts, as the share of `to`; the caller has already used the whole
  // part to choose the names. An x of 2.25 prints 75/25, and the padding keeps two digits, as in
  // 97/03.
  const float c = 100.0f * (x - std::floor(x));
  return print(buf, size, "%s/%s %02.0f/%02.0f", from, to, 100.0f - c, c);
}

// Indexed directly by the wavetable formatter, whose clamp to 0..19 must change together with the
// length of this list.
constexpr const char* wavetable_names[20] = {
    "01. Male", "02. Female", "03. Choir", "04. Space voice", "05. Tampura",
    "06. Shamus", "07. Swept string", "08. Bowed", "09. Cello", "10. Vibes",
    "11. Slap", "12. Piano", "13. Organ!", "14. Waves!", "15. Digital",
    "16. Drone 1", "17. Drone 2", "18. Metallic", "19. Fantasy", "20. Bell",
};

// Entry k belongs to byte 32 * k, except the last, which sits at 127. Blends take entry k and its
// successor.
constexpr const char* va_shape_names[5] = {"Sine", "Tri.", "Saw", "Sqr.", "Pulse"};

// Short forms for the blend texts, in the order in which the equation byte passes through the
// maps.
constexpr const char* chaotic_map_short_names[4] = {"Duff.", "Ggbr.", "Bern.", "Henon"};

} // namespace

// Byte 64 reads "50%" and 126 reads "98%"; only the top reads "100%". The coordinates and the
// patch belong to the common formatter signature, and among the formatters of that signature here
// only the Euclidean proportion uses them.
int metapatch_type_default_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_macro_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_volume_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_fx_dry_wet_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_arpeggiator_swing_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                            uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_compressor_makeup_gain_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                 uint8_t*) {
  return print_percent(buf, size, 100.0f * unipolar(v));
}

// The same curve as the default, ending at 25: byte 32 reads "6%".
int metapatch_type_25percent_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 25.0f * unipolar(v));
}

// Unity gain is at byte 32, which reads "100%"; byte 64 reads "200%" and the top "400%".
int metapatch_type_gain_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 400.0f * unipolar(v));
}

// Byte 64 reads "100%", so the upper half of the range covers gates longer than that, up to
// "200%".
int metapatch_type_arpeggiator_gate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                           uint8_t*) {
  return print_percent(buf, size, 200.0f * unipolar(v));
}

// Byte 0 reads "-100%", 64 "0%", 96 "50%" and 127 "100%". The other formatters that pass 100 times
// bipolar to print_percent read the same.
int metapatch_type_bidirectional_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                        uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_keyfollow_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_mapping_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                         uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_envelope_shape_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                         uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_curve_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                       uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_booster_amount_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                         uint8_t*) {
  return print_percent(buf, size, 100.0f * bipolar(v));
}

int metapatch_type_pan_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  const float p = 100.0f * bipolar(v);
  // Byte 64 is exactly 0 in floating point, so it alone reads "Center"; byte 63 already reads "L
  // 2%". The left side is negated because the letter carries the sign.
  if (p > 0.0f)
    return print(buf, size, "R %.0f%%", p);
  if (p < 0.0f)
    return print(buf, size, "L %.0f%%", -p);
  return print(buf, size, "Center");
}

int metapatch_type_bus_balance_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                      uint8_t*) {
  // The two sides do not cross-fade: below the centre Main stays at 100 while Aux rises, above it
  // Aux stays at 100 while Main falls. Byte 0 reads "Main 100 / 0 Aux", 64 "Main 100 / 100 Aux"
  // and 96 "Main 50 / 100 Aux".
  const float b = bipolar(v);
  return print(buf, size, "Main %.0f / %.0f Aux", 100.0f - 100.0f * std::clamp(b, 0.0f, 1.0f),
               100.0f * std::clamp(b + 1.0f, 0.0f, 1.0f));
}

int metapatch_type_pitch_semitone_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                         uint8_t*) {
  // One semitone per byte, so the range is lopsided: -64 at byte 0, 0 at 64 and 63 at the top,
  // which gets no special case.
  return print(buf, size, "%d st", static_cast<int>(limited(v)) - 64);
}

int metapatch_type_pitch_fine_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  // A full semitone each way: byte 96 reads "50 cents".
  return print(buf, size, "%.0f cents", 100.0f * bipolar(v));
}

int metapatch_type_tressel_x3_detune_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                            uint8_t*) {
  // Half the span of the fine pitch: byte 96 reads "25 cents" and the ends are 50 cents either
  // way.
  return print(buf, size, "%.0f cents", 50.0f * bipolar(v));
}

int metapatch_type_pitch_octave_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                       uint8_t*) {
  // An octave each way, with a decimal because one byte is 0.1875 semitones: byte 96 reads "6.0
  // st".
  return print(buf, size, "%.1f st", 12.0f * bipolar(v));
}

int metapatch_type_counter_steps_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                        uint8_t*) {
  // Bytes 0 and 1 read as 2, the shortest count. The template argument is spelled out because
  // uint8_t and the int literal would otherwise give std::max two conflicting types.
  return print(buf, size, "%d", static_cast<int>(std::max<uint8_t>(limited(v), 2)));
}

// 1.5 times the frequency of MIDI note v.
int metapatch_type_filter_cutoff_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                        uint8_t*) {
  // The table holds cycles per sample at 48 kHz, and 72000 is 1.5 times 48000. Note 69, 440 Hz,
  // therefore reads about 660 Hz.
  const float note = dsp_osc_lut_note_increment[limited(v)];
  const float f = 72000.0f * note;
  if (f < 1000.0f)
    return print(buf, size, "%.2f Hz", f);
  return print(buf, size, "%.2f kHz", note * 72.00001f);
}

int metapatch_type_envelope_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                        uint8_t*) {
  // 2.015748 is 256 / 127, so bytes 0..127 spread over positions 0..256 of the envelope table.
  return print_envelope_time(buf, size, static_cast<float>(limited(v)) * 2.015748f, 0.001f);
}

int metapatch_type_slow_envelope_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                             uint8_t*) {
  // The same positions as the normal envelope, with the longer block: a byte that means 1 s there
  // means 8 s here.
  return print_envelope_time(buf, size, static_cast<float>(limited(v)) * 2.015748f, 0.008f);
}

// Left of the centre the LFO fades out, right of it in, over the envelope time of the distance.
int metapatch_type_lfo_fade_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  // Byte 64 gives exactly 0 and counts as a fade-in, at the table's first time.
  const float c = bipolar(v);
  const float distance = std::fabs(c);
  // 0.9921875 is 127 / 128, reached only by the two ends, which go to the last position. Otherwise
  // the distance is turned back into a byte on the envelope time scale: byte 96 is 0.5 from the
  // centre, becomes 64 and shows the same time as envelope byte 64.
  const float position = distance >= 0.9921875f ? 256.0f : std::trunc(128.0f * distance) * 2.015748f;
  // The time is written to a local buffer first so that it can follow the prefix in a single
  // print, which then returns the length of the whole text.
  char time[32];
  print_envelope_time(time, sizeof time, position, 0.001f);
  return print(buf, size, "%s%s", c >= 0.0f ? "Fade-in " : "Fade-out ", time);
}

int metapatch_type_delay_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  // Divided by 127, not 128, so the top comes to one second without a special case: byte 1 reads
  // "7.87 ms", 64 "504 ms" and 127 "1.000 s".
  return print_delay_time(buf, size, static_cast<float>(limited(v)) / 127.0f);
}

int metapatch_type_chorus_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                      uint8_t*) {
  // The factor is 0.0265 / 127, so the range ends at 26.5 ms; byte 64 reads "13.4 ms".
  return print_delay_time(buf, size, static_cast<float>(limited(v)) * 0.00020866141f);
}

int metapatch_type_pitch_shifter_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                             uint8_t*) {
  // Starts at 20 ms, never at 0, and adds 0.98 s over the range, ending at about one second. Byte
  // 64 reads "514 ms".
  const float t = static_cast<float>(limited(v)) * 0.0077165356f + 0.02f;
  if (t >= 1.0f)
    return print(buf, size, "%.3f s", t);
  return print(buf, size, "%.0f ms", 1000.0f * t);
}

int metapatch_type_glide_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  const uint8_t i = limited(v);
  const float milliseconds = dsp_lut_glide_time[i];
  // Here the unit follows the byte, not the value as in the other time texts. The 99 is therefore
  // tied to the contents of the glide table, and a change to that table has to move it too.
  if (i < 99)
    return print(buf, size, "%.0f ms", milliseconds);
  return print(buf, size, "%.3f s", milliseconds / 1000.0f);
}

int metapatch_type_lfo_rate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  // Byte 127 reaches position 65535, the end of the rate table.
  return print_lfo_rate(buf, size, static_cast<float>(limited(v)) * 516.0236f);
}

// The chorus sweeps the lower 70 percent of the LFO rate table.
int metapatch_type_chorus_rate_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                      uint8_t*) {
  // 361.21652 is 0.7 times the factor of the LFO rate, so the top byte stops at about position
  // 45874.
  return print_lfo_rate(buf, size, static_cast<float>(limited(v)) * 361.21652f);
}

// The slow LFO's period, from about a second at 0 to a day at 127. Its slowest entry still
// turns once a day, so the rate is never 0.
int metapatch_type_slow_lfo_period_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                          uint8_t*) {
  // The byte is reversed because the table runs from slow to fast while the text runs from short
  // to long: byte 0 reads position 65535 and byte 127 position 0.
  const float position = static_cast<float>(top - limited(v)) * 516.0236f;
  const uint32_t increment = dsp_lut_increment_at(dsp_lut_slow_lfo_increment, static_cast<uint32_t>(position));
  // 0.992126 is 126 / 127, so periods up to about 1.008 s read as one second rather than as an odd
  // fraction.
  if (static_cast<float>(increment) * 1000.0f / 4294967296.0f >= 0.992126f)
    return print(buf, size, "Every second");
  // 2^32 steps per cycle at 1000 blocks a second make about 4294967 / increment seconds. An
  // increment of 1193 gives 3600.1 s, "Every 1h0m". The division relies on the increment not being
  // 0.
  const double period = 4294967.5 / increment;
  const int hours = static_cast<int>(period / 3600.0);
  const int minutes = static_cast<int>(period / 60.0) % 60;
  const double seconds = period - 3600.0 * hours - 60.0 * minutes;
  // The tests go from the longest unit to the shortest, and each text drops what is too small to
  // matter. An increment of 49 gives about 87652 s, so hours is 24 and the text is "Every day".
  if (hours >= 24)
    return print(buf, size, "Every day");
  if (hours > 0)
    return print(buf, size, "Every %dh%dm", hours, minutes);
  if (minutes > 0)
    return print(buf, size, "Every %dm%ds", minutes, static_cast<int>(seconds));
  return print(buf, size, "Every %.2fs", seconds);
}

// The index formula is -1 at byte 0; it is limited to the twenty tables.
int metapatch_type_tressel_wtbl_wavetable_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                 uint8_t*) {
  // 0.15625 is 20 / 128. The small subtraction puts exact multiples in the lower table: byte 32
  // gives 4.99 and index 4, byte 33 gives 5.15 and index 5. Byte 127 gives 19.8 and index 19.
  const float x = std::floor(static_cast<float>(limited(v)) * 0.15625f - 0.007874f);
  const int index = static_cast<int>(std::clamp(x, 0.0f, 19.0f));
  return print(buf, size, "%s", wavetable_names[index]);
}

// Sine, triangle, saw, square and pulse at 0, 32, 64, 96 and 127, blends between them.
int metapatch_type_va_waveform_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  const uint8_t i = limited(v);
  // Tested first because 127 is no multiple of 32; it would otherwise read as a blend, "Sqr./Pulse
  // 03/97".
  if (i == top)
    return print(buf, size, "%s", va_shape_names[4]);
  // Pure shapes print their name alone instead of a blend of 100/00.
  if (i % 32 == 0)
    return print(buf, size, "%s", va_shape_names[i / 32]);
  // With i at most 126 here, pair is at most 3, so pair + 1 stays inside the five names. Byte 40
  // gives pair 1 and 1.25: "Tri./Saw 75/25".
  const int pair = i / 32;
  return print_pair_blend(buf, size, va_shape_names[pair], va_shape_names[pair + 1], static_cast<float>(i) / 32.0f);
}

int metapatch_type_arpeggiator_offset_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                             uint8_t*) {
  const float x = v >= top ? 8.0f : static_cast<float>(v) / 8.0f - 8.0f;
  // Bytes 57 to 71 lie less than one step from the centre and read "0". Plain rounding would turn
  // byte 57, at -0.875, into "-1" and byte 60, at -0.5, into "-0".
  if (std::fabs(x) >= 1.0f)
    return print(buf, size, "%.0f", x);
  return print(buf, size, "0");
}

int metapatch_type_fm_operator_scale_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                            uint8_t*) {
  // 0.7734375 is 99 / 128, taking the scale from 1 at byte 0 towards 100, which only the top
  // reaches; byte 126 reads "98".
  return print(buf, size, "%.0f", v >= top ? 100.0f : 1.0f + static_cast<float>(v) * 0.7734375f);
}

int metapatch_type_compressor_ratio_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                           uint8_t*) {
  static constexpr float ratios[5] = {1.0f, 1.5f, 2.0f, 5.0f, 64.0f};
  // The five ratios sit at bytes 0, 32, 64, 96 and 127, so byte 32 reads "1.50:1" and byte 96
  // "5.00:1".
  const float r = lerp(ratios, v >= top ? 4.0f : static_cast<float>(v) / 32.0f);
  // Only the last entry, at position 4, counts as infinite; values on the way to it still print as
  // numbers.
  if (r == 64.0f)
    return print(buf, size, "inf:1");
  if (r < 1.01f)
    return print(buf, size, "1:1");
  if (r >= 10.0f)
    return print(buf, size, "%.0f:1", r);
  return print(buf, size, "%.2f:1", r);
}

int metapatch_type_compressor_threshold_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                               uint8_t*) {
  // c is the distance below 0 dB as a positive number, and the formats supply the minus sign.
  // Squaring gives finer steps near the top: byte 64 reads "-15 dB" and byte 96 "-3.75 dB".
  const float below_top = 1.0f - unipolar(v);
  const float c = 60.0f * below_top * below_top;
  // Handled apart so that the top does not read "-0.00 dB".
  if (c == 0.0f)
    return print(buf, size, "0 dB");
  // Reached at byte 0 alone, where the full 60 dB stands for no threshold level at all.
  if (c >= 60.0f)
    return print(buf, size, "-inf dB");
  if (c >= 10.0f)
    return print(buf, size, "-%.0f dB", c);
  return print(buf, size, "-%.2f dB", c);
}

int metapatch_type_compressor_knee_width_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                uint8_t*) {
  // Squared for finer control of narrow knees: byte 64 reads "4.5 dB", a quarter of the 18 dB
  // reached at the top.
  const float u = unipolar(v);
  return print(buf, size, "%.1f dB", 18.0f * u * u);
}

int metapatch_type_noise_gate_hysteresis_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                uint8_t*) {
  // The same square curve as the knee width, ending at 24 dB: byte 64 reads "6.0 dB".
  const float u = unipolar(v);
  return print(buf, size, "%.1f dB", 24.0f * u * u);
}

int metapatch_type_compressor_attack_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                 uint8_t*) {
  static constexpr float times[4] = {0.00001f, 0.001f, 0.01f, 1.0f};
  // Byte 0 is a true zero and reads "0.00 ms", although the table starts at 0.01 ms. From byte 1
  // on, 3 * u is the position that dynamics_position gives the other times.
  const float u = unipolar(v);
  return print_dynamics_time(buf, size, u == 0.0f ? 0.0f : lerp(times, 3.0f * u));
}

int metapatch_type_compressor_release_time_format(char* buf, size_t size, uint8_t v,
                                                  const metapatch_param_coords_t&, uint8_t*) {
  // Table ends are what bytes 0 and 127 show: "1.00 ms" and "3.0 s".
  static constexpr float times[4] = {0.001f, 0.1f, 1.0f, 3.0f};
  return print_dynamics_time(buf, size, lerp(times, dynamics_position(v)));
}

int metapatch_type_noise_gate_attack_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                 uint8_t*) {
  // Runs from "0.10 ms" to "150 ms", so this time never reaches the seconds format.
  static constexpr float times[4] = {0.0001f, 0.05f, 0.1f, 0.15f};
  return print_dynamics_time(buf, size, lerp(times, dynamics_position(v)));
}

int metapatch_type_noise_gate_hold_time_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                               uint8_t*) {
  // Each entry is ten times the one before, from "1.00 ms" at byte 0 to "1.0 s" at the top.
  static constexpr float times[4] = {0.001f, 0.01f, 0.1f, 1.0f};
  return print_dynamics_time(buf, size, lerp(times, dynamics_position(v)));
}

int metapatch_type_noise_gate_release_time_format(char* buf, size_t size, uint8_t v,
                                                  const metapatch_param_coords_t&, uint8_t*) {
  // Starts at 0.1 ms like the gate's attack but ends at a full second.
  static constexpr float times[4] = {0.0001f, 0.005f, 0.1f, 1.0f};
  return print_dynamics_time(buf, size, lerp(times, dynamics_position(v)));
}

int metapatch_type_tonewheel_organ_drawbar_format(char* buf, size_t size, uint8_t v,
                                                  const metapatch_param_coords_t&, uint8_t*) {
  // Sixteen bytes per drawbar unit: byte 64 reads "4.0", and the top is set to 8 because 127 / 16
  // falls short of it.
  return print(buf, size, "%.1f", v >= top ? 8.0f : static_cast<float>(v) / 16.0f);
}

int metapatch_type_logistic_map_r_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                         uint8_t*) {
  // Nine entries, one every 16 bytes, so the uneven steps of r get equal travel: byte 32 reads
  // "3.00000", byte 48 "3.44949" and the top "3.99990".
  static constexpr float r[9] = {2.0f, 2.5f, 3.0f, 3.44949f, 3.54409f, 3.54409f, 3.56995f, 3.82843f, 3.9999f};
  return print(buf, size, "%.5f", lerp(r, v >= top ? 8.0f : static_cast<float>(v) / 16.0f));
}

int metapatch_type_tent_map_mu_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&, uint8_t*) {
  // Entries at bytes 0, 64 and 127: "1.000", "1.414" and "1.999".
  static constexpr float mu[3] = {1.0f, 1.414214f, 1.999f};
  return print(buf, size, "%.3f", lerp(mu, v >= top ? 2.0f : static_cast<float>(v) / 64.0f));
}

// Duffing, Gingerbreadman, Bernoulli and Henon maps at 0, 51, 76 and 127, blends between them.
int metapatch_type_chaotic_map_equation_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                               uint8_t*) {
  const uint8_t i = limited(v);
  // 0.0390625 is 5 / 128, so x crosses five zones. The first varies the Duffing map, the next
  // three blend neighbouring maps and the last varies the Henon map.
  const float x = i == top ? 5.0f : static_cast<float>(i) * 0.0390625f;
  const float fraction = x - std::floor(x);
  if (i <= 25)
    return print(buf, size, "Duffing (b=%.2f)", 0.2f * fraction);
  // Bytes 51 and 76 give 1.99 and 2.97, just short of the whole numbers where one map stands
  // alone. They are named here, before the blend branch, which would print 01/99 and 03/97.
  if (i == 51)
    return print(buf, size, "Gingerbreadman");
  if (i == 76)
    return print(buf, size, "Bernoulli");
  if (i <= 101) {
    // Zones 1 to 3 become pairs 0 to 2, so pair + 1 stays within the four names. Byte 38 gives x =
    // 1.48 and reads "Duff./Ggbr. 52/48".
    const int pair = std::clamp(static_cast<int>(x), 1, 3) - 1;
    return print_pair_blend(buf, size, chaotic_map_short_names[pair], chaotic_map_short_names[pair + 1], x);
  }
  // At the top x is exactly 5, so the fraction is 0 and a is 1.40; byte 115 gives about 0.49 and
  // reads "Henon (a=1.20)".
  return print(buf, size, "Henon (a=%.2f)", 1.4f - 0.4f * fraction);
}

int metapatch_type_cellular_automaton_cell_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                  uint8_t*) {
  // 0.2421875 is 31 / 128; the result is rounded, so byte 64, at 15.5, reads "16".
  return print(buf, size, "%.0f", v >= top ? 31.0f : static_cast<float>(v) * 0.2421875f);
}

int metapatch_type_cellular_automaton_rule_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                                  uint8_t*) {
  const size_t last = dsp_lut_cellular_automaton_rule_size - 1;
  // 0.7265625 is 93 / 128. The fraction is dropped, and the top goes straight to the last entry.
  // The text shows the rule number stored in the table, not the index.
  const size_t index = v >= top ? last : std::min(static_cast<size_t>(static_cast<float>(v) * 0.7265625f), last);
  return print(buf, size, "%u", static_cast<unsigned>(dsp_lut_cellular_automaton_rule[index]));
}

int metapatch_type_cellular_automaton_initial_state_format(char* buf, size_t size, uint8_t v,
                                                           const metapatch_param_coords_t&, uint8_t*) {
  const unsigned i = limited(v);
  // Bytes 0 to 31 pick a single cell. The other 96 are seeds counted from 0: byte 32 reads "Random
  // (seed 0)" and 127 "Random (seed 95)".
  if (i <= 31)
    return print(buf, size, "Cell %u only", i);
  return print(buf, size, "Random (seed %u)", i - 32);
}

int metapatch_type_euclidean_sequencer_steps_format(char* buf, size_t size, uint8_t v,
                                                    const metapatch_param_coords_t&, uint8_t*) {
  return print(buf, size, "%u", static_cast<unsigned>(euclidean_steps(v)));
}

// Beats and rotation are fractions of the step count set by byte 2 of the same slot; like the
// sequencer, the fraction applies to the whole number of steps. Without a patch or a slot that
// has a byte 2, the text falls back to the fraction itself.
int metapatch_type_euclidean_sequencer_proportion_format(char* buf, size_t size, uint8_t v,
                                                         const metapatch_param_coords_t& coords, uint8_t* patch) {
  const float u = unipolar(v);
  // The section is checked before it indexes metapatch_section, and the slot before its bytes are
  // read.
  if (!patch || coords.section >= patch_section_count)
    return print_percent(buf, size, 100.0f * u);
  const metapatch_section_t& section = metapatch_section[coords.section];
  if (coords.slot >= section.slot_count || section.slot_size <= 2)
    return print_percent(buf, size, 100.0f * u);
  const uint8_t steps_byte = metapatch_module_param(patch, {coords.section, coords.slot})[2];
  const float steps = static_cast<float>(euclidean_steps(steps_byte));
  // The cast drops the fraction: with 16 steps, byte 64 reads "8", byte 39 gives 4.875 and reads
  // "4", and only the top reads all 16.
  return print(buf, size, "%u", static_cast<unsigned>(steps * u));
}

int metapatch_type_hexadecimal_sequencer_digit_format(char* buf, size_t size, uint8_t v,
                                                      const metapatch_param_coords_t&, uint8_t*) {
  // Keeps the upper four of the seven bits, eight bytes to a digit: byte 64 reads "0x8" and 127
  // "0xF".
  return print(buf, size, "0x%X", static_cast<unsigned>(limited(v) >> 3));
}

int metapatch_type_bouncing_ball_initial_height_format(char* buf, size_t size, uint8_t v,
                                                       const metapatch_param_coords_t&, uint8_t*) {
  // Byte 0 is a choice of its own, not a height of zero; heights start at byte 1 with "1%".
  if (v == 0)
    return print(buf, size, "Current");
  return print_percent(buf, size, 100.0f * unipolar(v));
}

int metapatch_type_bitcrusher_depth_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                           uint8_t*) {
  // 0.1171875 is 15 / 128: byte 0 reads "16.00 bits", 64 "8.50 bits" and the top "1.00 bit".
  // Everything below 2 takes the singular.
  const float bits = v >= top ? 1.0f : 16.0f - static_cast<float>(v) * 0.1171875f;
  return print(buf, size, "%.2f bit%s", bits, bits >= 2.0f ? "s" : "");
}

int metapatch_type_bitcrusher_reduction_format(char* buf, size_t size, uint8_t v, const metapatch_param_coords_t&,
                                               uint8_t*) {
  // 0.3671875 is 47 / 128, from "1.00x" at byte 0 through "24.50x" at 64 to "48.00x" at the top.
  return print(buf, size, "%.2fx", v >= top ? 48.0f : 1.0f + static_cast<float>(v) * 0.3671875f);
}

namespace {

// What the description of a modulator source tells about the module in its slot.
enum class source_detail : uint8_t { none, input, trigger, two_inputs, position, lfo_shape };

// Ties a module, by its key, to the way its slot bytes are put into words.
struct source_detail_rule {
  const char* module_key;
  source_detail detail;
};

// A module whose key is not listed gets an empty description, so a new modulator needs a row here
// to be described.
constexpr source_detail_rule source_detail_rules[] = {
    {"xform", source_detail::input},   {"curve", source_detail::input},    {"quantize", source_detail::input},
    {"smooth", source_detail::input},  {"latch", source_detail::input},    {"min", source_detail::input},
    {"max", source_detail::input},     {"clamp", source_detail::input},    {"wrap", source_detail::input},
    {"fold", source_detail::input},    {"count", source_detail::trigger},  {"time", source_detail::trigger},
    {"lerp", source_detail::two_inputs}, {"morph", source_detail::position}, {"lfo", source_detail::lfo_shape},
};

// Compares key texts, not pointers. A module without a key matches no row and ends as none.
source_detail detail_of(const metapatch_module_t& module) {
  for (const source_detail_rule& rule : source_detail_rules) {
    if (module.key && std::strcmp(module.key, rule.module_key) == 0)
      return rule.detail;
  }
  return source_detail::none;
}

// Name of value `ordinal` of an enumerated type, or null when the type has no such value.
const char* value_name(const metapatch_type_t* type, uint8_t ordinal) {
  // Ordinals can come straight from patch bytes, so they are checked against the count before they
  // index the values.
  if (!type || !type->values || ordinal >= type->value_count)
    return nullptr;
  return type->values[ordinal].name;
}

// Name of the enumerated value held by byte `index` of a module's slot, or null when the byte is
// not a parameter or holds no value of its type (a damaged or foreign file).
const char* byte_value_name(const metapatch_module_t& module, const uint8_t* bytes, uint8_t index) {
  // Checked before either array is read at `index`, since a module may have fewer parameters than
  // the caller assumes.
  if (index >= module.param_count)
    return nullptr;
  return value_name(module.params[index].type, bytes[index]);
}

// Name of a non-zero source or trigger byte; value 0 ("none") needs no description.
const char* chosen_name(const metapatch_module_t& module, const uint8_t* bytes, uint8_t index) {
  return bytes[index] != 0 ? byte_value_name(module, bytes, index) : nullptr;
}

// Writes only when there is something to say and otherwise leaves `text` as it was, so the caller
// has to empty it first.
void describe(char (&text)[64], const metapatch_module_t& module, const uint8_t* bytes) {
  const char* name = nullptr;
  switch (detail_of(module)) {
  case source_detail::input:
    if ((name = chosen_name(module, bytes, 1)))
      print(text, sizeof text, "Using %s", name);
    break;
  case source_detail::trigger:
    if ((name = chosen_name(module, bytes, 1)))
      print(text, sizeof text, "On %s", name);
    break;
  case source_detail::position:
    if ((name = chosen_name(module, bytes, 3)))
      print(text, sizeof text, "Using %s", name);
    break;
  case source_detail::two_inputs: {
    // Uses byte_value_name, not chosen_name, so a zero byte shows the name its type gives it. "0"
    // stands in only for a missing name, and if both are missing nothing is written.
    const char* begin = byte_value_name(module, bytes, 1);
    const char* end = byte_value_name(module, bytes, 2);
    if (begin || end)
      print(text, sizeof text, "%s <> %s", begin ? begin : "0", end ? end : "0");
    break;
  }
  case source_detail::lfo_shape:
    // The LFO's shape (byte 3), named by its own type.
    if ((name = byte_value_name(module, bytes, 3)))
      print(text, sizeof text, "%s", name);
    break;
  case source_detail::none:
    break;
  }
}

} // namespace

void metapatch_type_value_source_ordinal_value_format(metapatch_type_ordinal_value_format_data_t& out, uint8_t ordinal,
                                                      const metapatch_type_t* type, uint8_t* patch) {
  constexpr uint8_t first_modulator_source = 12; // mod1 .. mod16 are value sources 12..27
  // Ordinals outside the modulator range return with `out` untouched, so whatever the caller put
  // there stands.
  if (ordinal < first_modulator_source || ordinal >= first_modulator_source + patch_mod_slot_count)
    return;
  // Set before the early returns, so a null patch or an empty slot leaves the source unavailable.
  out.available = 0;
  if (!patch)
    return;
  // Ordinal 14 is slot 2, the third modulator.
  const uint8_t slot = ordinal - first_modulator_source;
  const uint8_t* bytes = metapatch_module_param(patch, {patch_section_mod, slot});
  const metapatch_module_t* module = metapatch_module(patch, {patch_section_mod, slot});
  if (bytes[0] == 0 || !module)
    return; // empty slots are hidden from source menus
  const char* name = value_name(type ? type : &metapatch_type_value_source, ordinal);
  out.available = 1;
  // Cleared only once a text is certain to be written; the early returns leave it as the caller
  // set it.
  out.keep_catalogue_text = 0;
  // Null names become empty strings because %s must not be given a null pointer.
  print(out.text, sizeof out.text, "%s (%s)", name ? name : "", module->name ? module->name : "");
  out.description[0] = '\0';
  describe(out.description, *module, bytes);
}
