/*
 * Makes vocal and filter-like tones from table reads at phases that wrap mod 2^32. One core
 * crossfades neighbouring wavetable rows chosen by pitch and brightness; the other two restart
 * formant oscillators in step with a carrier and window them over its period, so the carrier sets
 * the pitch and the formants the colour. In the speech core, start_consonant loads the formant
 * settings and a block countdown; process holds them until it runs out, then refills them from the
 * vowel table on every call. Phases persist between calls.
 */
#include "engine/osc/tressel/dsp_braids_formant.h"

#include "patch/dsp_random.h"

namespace {

// Entry i of a buzz row at phase q, 16-bit interpolation.
int32_t buzz_at(const int16_t* row, uint32_t q) {
  const uint32_t i = q >> 24;
  return row[i] + static_cast<int32_t>((static_cast<int64_t>((q >> 8) & 0xFFFF) * (row[i + 1] - row[i])) >> 16);
}

// Rows a and b crossfaded by c / 65536 (a 64-bit product: the difference times c exceeds 31 bits).
int32_t buzz_voice(uint32_t a, uint32_t b, int64_t c, uint32_t q) {
  const int64_t va = buzz_at(dsp_braids_buzz_waves[a], q);
  const int64_t vb = buzz_at(dsp_braids_buzz_waves[b], q);
  return static_cast<int32_t>(va + (vb - va) * c / 65536);
}

} // namespace

void dsp_braids_buzz::process(float* out, size_t count, float pitch, int32_t waveform, float detune) {
  const int32_t p = dsp_braids_pitch(pitch);
  int32_t p2 = p + static_cast<int32_t>(128.0f * dsp_clamp(detune, 0.0f, 1.0f));
  p2 = p2 > 128 ? p2 : 128;
  const uint32_t inc1 = dsp_braids_pitch_increment(p);
  const uint32_t inc2 = dsp_braids_pitch_increment(p2);
  // Each row covers an 8-semitone zone; a lower waveform word moves up the zones toward the sine.
  const int32_t zone = p + ((32767 - waveform) >> 1);
  // With p = 7680 and waveform 32767, zone is 7680: row a is 7, b is 8 and c is 32768, halfway
  // between them. With waveform 0, zone is 24063 and both rows are capped at 14.
  const uint32_t a = static_cast<uint32_t>(zone >> 10) < 14 ? static_cast<uint32_t>(zone >> 10) : 14;
  const uint32_t b = (a < 13 ? a : 13) + 1;
  const int64_t c = (static_cast<uint32_t>(zone) * 64) & 0xFFFF;
  for (size_t k = 0; k < count; ++k) {
    phase[0] += inc1;
    phase[1] += inc2;
    out[k] = static_cast<float>((buzz_voice(a, b, c, phase[0]) >> 1) + (buzz_voice(a, b, c, phase[1]) >> 1)) *
             dsp_braids_sample_scale;
  }
}

void dsp_braids_digital::process(float* out, size_t count, float pitch, float cutoff, float waveform, uint32_t mode) {
  // The sine table starts at its trough, so 0 restarts the formant at the bottom, 0x40000000 at a
  // rising zero crossing and 0x80000000 at the peak.
  static constexpr uint32_t formant_reset[4] = {0, 0x80000000u, 0x40000000u, 0x80000000u};
  static constexpr uint32_t second_reset[4] = {0x40000000u, 0x80000000u, 0x40000000u, 0x80000000u};
  mode = mode < 4 ? mode : 0;
  const int32_t f = static_cast<int32_t>(dsp_clamp((pitch - 8.0f + 64.0f * cutoff) * 128.0f, 128.0f, 16383.0f));
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t g = dsp_braids_pitch_increment(p);
  const uint32_t fi = dsp_braids_pitch_increment(f);

  uint32_t used = previous_formant_increment;
  uint32_t step = 0; // added mod 2^32, so "all ones" steps down by 1
  if (first_block) {
    used = fi;
    first_block = false;
  } else if (fi > used) {
    // The division here and below needs a count of at least 1.
    step = (fi - used) / static_cast<uint32_t>(count);
  } else {
    // This branch moves even when the two are equal: 1000 to 1000 over 48 samples ends at 952, and
    // the next block climbs back by 1 a sample. Storing the value reached, not the target, keeps
    // such errors from adding up.
    step = static_cast<uint32_t>(-1 - static_cast<int64_t>((used - fi) / count));
  }

  // A triangle 0..65532..0 across the knob; below the middle a falling-saw window, above it the
  // carrier's triangle.
  const int32_t t = dsp_braids_word(waveform);
  const int64_t t2 = t < 16384 ? (4 * t) & 0xFFFF : (4 * (-t - 1)) & 0xFFFF;
  const int64_t u = 65535 - t2;
  for (size_t k = 0; k < count; ++k) {
    used += step;
    carrier_phase += g;
    if (carrier_phase < g)
      formant_phase = formant_reset[mode];
    else
      formant_phase += used;
    // With the top bit masked off, this holds at each half cycle of the carrier, so the second
    // formant restarts twice per cycle, and the flipping sign makes the two halves opposite.
    if ((carrier_phase & 0x7FFFFFFFu) < g) {
      polarity = !polarity;
      second_formant_phase = second_reset[mode];
    } else {
      second_formant_phase += used;
    }
    const int64_t window = t < 16384
                               ? 65535 - (carrier_phase >> 16)
                               : ((carrier_phase >> 15) ^ ((carrier_phase & 0x80000000u) ? 0xFFFFu : 0u)) & 0xFFFF;
    const int64_t i = dsp_braids_sine16(formant_phase);
    int64_t h =
        (dsp_braids_sine16(second_formant_phase) * static_cast<int64_t>(((carrier_phase >> 15) & 0xFFFF) ^ 0xFFFF)) >>
        16;
    if (polarity)
      h = -h;
    // The gain used / 2^30 is four times the formant's cycles per sample, so the sum keeps about
    // the same level at any formant pitch; without it low formants would swell.
    integrator = dsp_clamp16(integrator + ((h * (used >> 14)) >> 16));
    int64_t l, kk;
    if (mode >= 2) {
      l = (window * i) >> 16;
      kk = h;
    } else {
      l = dsp_s16(((window * (i + 32768)) >> 16) ^ 0x8000);
      kk = mode == 0 ? integrator : (h + integrator) >> 1;
    }
    out[k] = static_cast<float>((u * l + kk * t2) >> 16) * dsp_braids_sample_scale;
  }
  previous_formant_increment = used;
}

constinit const uint8_t dsp_braids_vowl_vowels[10][6] = {
    {27, 40, 89, 15, 13, 1}, {18, 51, 62, 13, 12, 6}, {15, 69, 93, 14, 12, 7}, {10, 84, 110, 13, 10, 8},
    {23, 44, 87, 15, 12, 1}, {13, 29, 80, 13, 8, 0},  {6, 46, 81, 12, 3, 0},   {9, 51, 95, 15, 3, 0},
    {6, 73, 99, 7, 3, 14},   {0, 0, 0, 0, 0, 0},
};

constinit const uint8_t dsp_braids_vowl_consonants[8][6] = {
    {6, 54, 121, 9, 9, 0},   {18, 50, 51, 12, 10, 5}, {11, 24, 70, 13, 8, 0}, {15, 69, 74, 14, 12, 7},
    {16, 37, 111, 14, 8, 1}, {18, 51, 62, 14, 12, 6}, {6, 26, 81, 5, 5, 5},   {6, 73, 99, 7, 10, 14},
};

namespace {

// Rows 0..7 from the listed half-wave rows in `order`, rows 8..15 the same negated.
constexpr dsp_braids_vowl_wave vowl_wave(const int8_t (&listed)[5][16], const int (&order)[8]) {
  dsp_braids_vowl_wave t{};
  for (size_t r = 0; r < 8; ++r)
    for (size_t a = 0; a < 16; ++a) {
      t[r][a] = listed[order[r]][a];
      t[r + 8][a] = static_cast<int8_t>(-listed[order[r]][a]);
    }
  return t;
}

constexpr int8_t vowl_sine_rows[5][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 2, 3, 3, 4, 5, 6, 7, 8, 10, 12, 14, 17, 20, 24},
    {0, 3, 4, 5, 6, 7, 9, 10, 12, 15, 18, 21, 26, 31, 37, 45},
    {0, 4, 5, 6, 8, 9, 11, 13, 16, 19, 23, 28, 34, 40, 49, 58},
    {0, 5, 6, 7, 8, 10, 12, 15, 17, 21, 25, 30, 36, 44, 53, 63},
};
constexpr int8_t vowl_square_rows[5][16] = {{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 8, 9, 11, 13, 16}};
constexpr int vowl_sine_order[8] = {0, 1, 2, 3, 4, 3, 2, 1}; // rising to the peak and back
constexpr int vowl_square_order[8] = {};

} // namespace

constinit const dsp_braids_vowl_wave dsp_braids_vowl_sine = vowl_wave(vowl_sine_rows, vowl_sine_order);
constinit const dsp_braids_vowl_wave dsp_braids_vowl_square = vowl_wave(vowl_square_rows, vowl_square_order);

dsp_braids_vowl::dsp_braids_vowl() { start_consonant(((dsp_random() >> 16) + 1) & 7, 320); }

void dsp_braids_vowl::start_consonant(uint32_t index, uint32_t blocks) {
  const uint8_t* row = dsp_braids_vowl_consonants[index & 7];
  for (size_t i = 0; i < 3; ++i) {
    // The shift by 12 stands for the 4096 that the two vowel weights in process add up to, so both
    // paths give the same units: factor 27 at scale 200 is 22118400.
    formant_increment[i] = row[i] * (formant_scale << 12);
    formant_amplitude[i] = row[3 + i];
  }
  noise = (index & 7) >= 6 ? 4095 : 0;
  countdown = blocks;
}

void dsp_braids_vowl::process(float* out, size_t count, float increment) {
  if (countdown > 0) {
    --countdown;
  } else {
    const uint32_t d = 4096 - vowel_fraction;
    const uint8_t* a = dsp_braids_vowl_vowels[vowel_index];
    // Index 0 at fraction 2048 gives a first formant of 200 x (27 + 18) x 2048 = 18432000 and an
    // amplitude of (15 + 13) x 2048 >> 12 = 14. The amplitude picks a wave column, so it must stay
    // within 0..15.
    const uint8_t* b = dsp_braids_vowl_vowels[vowel_index + 1];
    for (size_t i = 0; i < 3; ++i) {
      formant_increment[i] = formant_scale * (a[i] * d + b[i] * vowel_fraction);
      formant_amplitude[i] = (a[3 + i] * d + b[3 + i] * vowel_fraction) >> 12;
    }
    noise = 0;
  }
  const uint32_t c = dsp_braids_increment(increment);
  for (size_t k = 0; k < count; ++k) {
    carrier_phase += c;
    for (size_t i = 0; i < 3; ++i)
      formant_phase[i] += 2 * formant_increment[i];
    // Consonants 6 and 7 restart the formants at random moments; the others at each carrier wrap.
    const int32_t r = noise ? dsp_s16(dsp_random() >> 16) : 0;
    int32_t h = 0;
    // With noise 0 this is the plain wrap test. Otherwise the offset reaches about 2^27 either
    // way, 1/32 of a cycle, so restarts scatter around the wrap and may come several times or not
    // at all.
    if (static_cast<uint32_t>(r * noise) + carrier_phase < c) {
      formant_phase[0] = formant_phase[1] = formant_phase[2] = 0;
    } else {
      // The loudest row of the two tables, with amplitudes 15, 13 and 1, peaks at 63 + 44 + 1 =
      // 108; times 255 that is 27540, so the cast to 16 bits does not wrap.
      const int32_t s = dsp_braids_vowl_sine[formant_phase[0] >> 28][formant_amplitude[0]] +
                        dsp_braids_vowl_sine[formant_phase[1] >> 28][formant_amplitude[1]] +
                        dsp_braids_vowl_square[formant_phase[2] >> 28][formant_amplitude[2]];
      // The formants fade over each carrier period.
      h = dsp_s16(s * static_cast<int32_t>(255 - (carrier_phase >> 24)));
    }
    out[k] = static_cast<float>(dsp_braids_curve_at16(dsp_braids_soft_clip, h)) * dsp_braids_sample_scale;
  }
}
