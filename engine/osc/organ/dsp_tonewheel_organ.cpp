/*
 * Synthesises an organ note as a sum of sine wheels. Each block, the note is mapped to a list of
 * distinct wheels, the drawbar gains plus the click and percussion envelopes are added up per
 * wheel, and the wheels are rendered four at a time. The lowest wheels also get a third and a
 * fifth harmonic, and the sum passes through a drive stage. Amplitudes, phases and envelopes are
 * members, so successive blocks join smoothly; an onset restarts the envelopes but not the phases.
 */
#include "engine/osc/organ/dsp_tonewheel_organ.h"

#include "engine/dsp/dsp_drive_stage.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"

#include <array>
#include <cstdint>
#include <emmintrin.h>

namespace {

// The twelve lowest wheels in Hz; every higher wheel is twice the one 12 below, except the top
// seven (84..90), which are 1.5 times it.
constexpr float lowest_wheels_hz[12] = {32.6923f, 34.6341f, 36.7123f, 38.8889f, 41.2f,   43.6364f,
                                        46.25f,   49.0f,    51.8919f, 55.0f,    58.2609f, 61.7143f};

// Cycles per sample at 48 kHz, built in ascending order because each entry from 12 up reads the
// one 12 below it.
constexpr std::array<float, dsp_tonewheel_wheel_count> wheel_increments() {
  std::array<float, dsp_tonewheel_wheel_count> w{};
  for (size_t j = 0; j < dsp_tonewheel_wheel_count; ++j)
    w[j] = j < 12 ? lowest_wheels_hz[j] / 48000.0f : w[j - 12] * (j < 84 ? 2.0f : 1.5f);
  return w;
}

constexpr std::array<float, dsp_tonewheel_wheel_count> wheel_table = wheel_increments();

// 76 registrations of nine drawbar positions, 16' first.
constexpr char registrations[] =
    "888000000888000004888000008888000808808080808808000008808800008808808008808808000838000000838600000"
    "888800000888800008088800808088000888880000888800008888000000888800000008800000000880000000800800000"
    "808880000888110000888630000688600000082600000004800000004370000005320000004432000005403000008008000"
    "008808008008800006608807006868600006888400080888040000008740000008030000008080840088800880888888888"
    "848848448888877666888804664768878667008875400004675300004685300005644320006644322006554322004544222"
    "004544220004545440006845433006876540006888654008408004608088000635800000856000008850000058858855557"
    "884455678885324588435434334336866330427866244327645222005642200004423220007373430003800460";
// The extra 1 is the string's terminating zero; a registration with a missing or surplus digit
// stops the build.
static_assert(sizeof(registrations) == dsp_tonewheel_registration_count * dsp_tonewheel_drawbar_count + 1);

// Footage of each drawbar in semitones above the note's sub-fundamental wheel.
constexpr int32_t drawbar_offset[dsp_tonewheel_drawbar_count] = {0, 19, 12, 24, 31, 36, 40, 43, 48};

// 0, then -21 dB .. 0 dB in 3 dB steps, and 1 again as the interpolation guard.
constexpr float drawbar_law[10] = {0.0f,        0.08912509f, 0.12589254f, 0.17782794f, 0.25118864f,
                                   0.35481339f, 0.50118723f, 0.70794578f, 1.0f,        1.0f};

constexpr float wheel_smoothing = 0.97161883f;
// Applied once per process call, whereas wheel_smoothing applies per sample, so the length of the
// click depends on the block size.
constexpr float click_decay = 0.75850946f;
constexpr float low_wheel_scale = 0.14147106f;
// This and fifth_gain are one third and one fifth of low_wheel_scale, the first overtone weights
// of a square wave.
constexpr float third_gain = 0.04715702f;
constexpr float fifth_gain = 0.028294213f;

float advance(float& phase, float increment) {
  phase += increment;
  // One subtraction is enough because the increments used here are far below 1; a phase of exactly
  // 1 is left as it is.
  if (phase > 1.0f)
    phase -= 1.0f;
  return dsp_osc_sine(phase);
}

// Four wheels into out, side by side in the lanes of a vector: per sample each amplitude steps
// toward its target, each phase turns (less 1 past 1) and reads the sine table, with the very
// operations of the scalar forms (dsp_one_pole_step, advance); the four products are then added
// to out one by one in wheel order, as wheel after wheel would add them. Unused lanes carry
// zeros and add +0, which leaves out as it is (a sum from +0 never holds -0).
void add_four_wheels(float* out, size_t count, float* amplitude, const float* target, float* phase,
                     const float* increment) {
  const __m128 c = _mm_set1_ps(wheel_smoothing);
  const __m128 zero = _mm_setzero_ps();
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 table_scale = _mm_set1_ps(1024.0f);
  const __m128 t = _mm_loadu_ps(target);
  const __m128 inc = _mm_loadu_ps(increment);
  __m128 a = _mm_loadu_ps(amplitude);
  __m128 p = _mm_loadu_ps(phase);
  for (size_t i = 0; i < count; ++i) {
    a = _mm_add_ps(t, _mm_mul_ps(_mm_sub_ps(a, t), c));
    p = _mm_add_ps(p, inc);
    p = _mm_sub_ps(p, _mm_and_ps(_mm_cmpgt_ps(p, one), one));
    // dsp_osc_sine: the phase limited to 0..1 (maxps gives 0 for a NaN), the table read between
    // its entries.
    const __m128 x = _mm_mul_ps(_mm_min_ps(_mm_max_ps(p, zero), one), table_scale);
    const __m128i index = _mm_cvttps_epi32(x);
    const __m128 fraction = _mm_sub_ps(x, _mm_cvtepi32_ps(index));
    alignas(16) int32_t k[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(k), index);
    const __m128 s0 = _mm_setr_ps(dsp_osc_lut_sine[k[0]], dsp_osc_lut_sine[k[1]], dsp_osc_lut_sine[k[2]],
                                  dsp_osc_lut_sine[k[3]]);
    // A phase of exactly 1 gives index 1024, so entry 1025 of the sine table is read too, with a
    // fraction of 0.
    const __m128 s1 = _mm_setr_ps(dsp_osc_lut_sine[k[0] + 1], dsp_osc_lut_sine[k[1] + 1],
                                  dsp_osc_lut_sine[k[2] + 1], dsp_osc_lut_sine[k[3] + 1]);
    alignas(16) float term[4];
    _mm_store_ps(term, _mm_mul_ps(a, _mm_add_ps(s0, _mm_mul_ps(_mm_sub_ps(s1, s0), fraction))));
    out[i] = out[i] + term[0] + term[1] + term[2] + term[3];
  }
  _mm_storeu_ps(amplitude, a);
  _mm_storeu_ps(phase, p);
}

} // namespace

float dsp_tonewheel_wheel_increment(size_t j) {
  return wheel_table[j];
}

// No bounds check: r must be below the registration count and k below the drawbar count.
uint8_t dsp_tonewheel_registration(size_t r, size_t k) {
  return static_cast<uint8_t>(registrations[r * dsp_tonewheel_drawbar_count + k] - '0');
}

dsp_tonewheel_wheel_list dsp_tonewheel_wheels(int32_t note) {
  dsp_tonewheel_wheel_list list;
  if (note < dsp_tonewheel_lowest_note || note > dsp_tonewheel_highest_note)
    return list;
  constexpr int32_t top = static_cast<int32_t>(dsp_tonewheel_wheel_count) - 1;
  for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k) {
    // Note 60 gives wheel 24 for the first drawbar and 24 + 19 = 43 for the second.
    int32_t w = note - 36 + drawbar_offset[k];
    if (w < 0)
      w += 12;
    // Wheels past the top drop by up to two octaves: 103 becomes 91, then 79. One that is still
    // too high is left out.
    for (int fold = 0; fold < 2 && w > top; ++fold)
      w -= 12;
    if (w > top)
      continue;
    size_t j = 0;
    // Folding can bring several drawbars to the same wheel. They share one entry with a bit for
    // each drawbar, so the wheel is rendered once with their summed gain.
    while (j < list.count && list.wheel[j] != w)
      ++j;
    if (j == list.count) {
      list.wheel[j] = static_cast<uint8_t>(w);
      ++list.count;
    }
    list.drawbars[j] = static_cast<uint16_t>(list.drawbars[j] | (1u << k));
  }
  return list;
}

float dsp_tonewheel_drawbar_gain(float x) {
  const float p = 8.0f * dsp_clamp(x, 0.0f, 1.0f);
  const size_t i = static_cast<size_t>(p);
  // At x = 1 the index is 8 and entry 9 is read, which is why the table carries a guard. For x =
  // 0.9375, p is 7.5 and the gain about 0.854.
  return drawbar_law[i] + (drawbar_law[i + 1] - drawbar_law[i]) * (p - static_cast<float>(i));
}

void dsp_tonewheel_organ::process(float* out, size_t count, float note, bool onset, float level, float gain,
                                  float click, float percussion, bool third, const float* drawbars) {
  if (onset) {
    // Clearing the last note makes the comparison below see a new note, so an onset on the same
    // key clicks again.
    last_note_ = 0;
    percussion_envelope_ = 3.0f * percussion * percussion;
  }
  const float pitch = dsp_clamp(note, 0.0f, 127.0f);
  const int32_t n = static_cast<int32_t>(pitch);
  const dsp_tonewheel_wheel_list list = dsp_tonewheel_wheels(n);
  const bool in_range = list.count > 0;
  const size_t fraction = static_cast<size_t>((pitch - static_cast<float>(n)) * 256.0f);
  const float ratio = dsp_osc_lut_semitone_fraction[fraction < 255 ? fraction : 255];
  // A change of note without an onset restarts the click but leaves the percussion decaying.
  if (in_range && n != last_note_) {
    click_envelope_ = 3.0f * click * click;
    last_note_ = static_cast<uint8_t>(n);
  }

  for (size_t i = 0; i < count; ++i)
    out[i] = 0.0f;
  float a[dsp_tonewheel_drawbar_count];
  float sum = 0.0f;
  for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k) {
    a[k] = in_range ? dsp_tonewheel_drawbar_gain(drawbars[k]) : 0.0f;
    sum += a[k];
  }
  // The decay comes before the use, so a full click of 3 enters its first block at about 2.28.
  click_envelope_ *= click_decay;
  percussion_envelope_ *= dsp_one_pole_50ms_per_block;
  // The sum is taken before the envelopes are added: with all drawbars closed, neither click nor
  // percussion sounds, though both keep decaying.
  if (in_range && sum != 0.0f) {
    a[7] += click_envelope_;
    // Drawbars 3 and 4 lie 24 and 31 semitones up, the second and third harmonics of drawbar 2 at
    // 12.
    a[third ? 4 : 3] += percussion_envelope_;
  }

  float energy[dsp_tonewheel_drawbar_count] = {};
  float increment[dsp_tonewheel_drawbar_count] = {};
  float low_energy[2] = {};
  size_t lows = 0;
  for (size_t j = 0; j < list.count; ++j) {
    for (size_t k = 0; k < dsp_tonewheel_drawbar_count; ++k)
      if (list.drawbars[j] & (1u << k))
        energy[j] += a[k];
    increment[j] = wheel_table[list.wheel[j]] * ratio;
    if (list.wheel[j] < 12 && lows < 2) {
      // Kept as a member so that when no low wheel is left, the fading overtones hold their last
      // pitch.
      low_increment_[lows] = increment[j];
      low_energy[lows] = energy[j];
      ++lows;
    }
  }

  // Without low wheels the sum is divided by the nine drawbars; a single low wheel switches every
  // wheel of the note to the larger scale.
  const float scale = lows > 0 ? low_wheel_scale : 1.0f / 9.0f;
  for (size_t first = 0; first < list.count; first += 4) {
    float amplitude[4] = {}, target[4] = {}, phase[4] = {}, step[4] = {};
    const size_t used = list.count - first < 4 ? list.count - first : 4;
    for (size_t l = 0; l < used; ++l) {
      // State belongs to the list position, not the wheel number: after a note change, a position
      // still in use keeps its phase and amplitude and only turns at a new rate, which avoids a
      // jump.
      amplitude[l] = amplitude_[first + l];
      target[l] = energy[first + l] * scale * level;
      phase[l] = phase_[first + l];
      step[l] = increment[first + l];
    }
    add_four_wheels(out, count, amplitude, target, phase, step);
    for (size_t l = 0; l < used; ++l) {
      amplitude_[first + l] = amplitude[l];
      phase_[first + l] = phase[l];
    }
  }
  // Both slots run even without low wheels: their targets are then 0 and the overtones fade out
  // instead of stopping short.
  for (size_t w = 0; w < 2; ++w) {
    const float third_target = third_gain * level * low_energy[w];
    const float fifth_target = fifth_gain * level * low_energy[w];
    // In locals: the stores into out could otherwise alias the members.
    float third_amplitude = low_amplitude_[2 * w], fifth_amplitude = low_amplitude_[2 * w + 1];
    float third_phase = low_phase_[2 * w], fifth_phase = low_phase_[2 * w + 1];
    const float third_increment = 3.0f * low_increment_[w], fifth_increment = 5.0f * low_increment_[w];
    for (size_t i = 0; i < count; ++i) {
      dsp_one_pole_step(third_amplitude, third_target, wheel_smoothing);
      dsp_one_pole_step(fifth_amplitude, fifth_target, wheel_smoothing);
      out[i] += third_amplitude * advance(third_phase, third_increment) +
                fifth_amplitude * advance(fifth_phase, fifth_increment);
    }
    low_amplitude_[2 * w] = third_amplitude;
    low_amplitude_[2 * w + 1] = fifth_amplitude;
    low_phase_[2 * w] = third_phase;
    low_phase_[2 * w + 1] = fifth_phase;
  }

  const float g = 1.0f - dsp_clamp(gain, 0.0f, 1.0f);
  // The square makes the drive rise fastest at low gain: 0 gives position 0, 0.5 gives 0.675 and 1
  // gives 0.9.
  drive_.process(out, count, dsp_drive_lookup(0.9f - 0.9f * g * g));
}
