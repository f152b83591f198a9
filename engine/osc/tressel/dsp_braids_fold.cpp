/*
 * Renders blocks of samples mostly in integer arithmetic, with floats for pitches, ramps and the
 * final scaling. A pitch becomes a phase increment, phases wrap mod 2^32 at the end of a cycle,
 * and table or step-shape readers turn them into 16-bit values that are then folded, multiplied,
 * filtered or fed to a delay line. Phases, filter states and pending edge corrections stay in the
 * objects between calls, so one object must get the consecutive blocks of one sound. Cores that
 * glide start from a previous_ member and store the new target there at the block's end.
 */
#include "engine/osc/tressel/dsp_braids_fold.h"

#include "engine/dsp/dsp_pitch_tables.h"
#include "patch/dsp_random.h"

namespace {

// Increment of a pitch p (1..127 semitones) as trunc(note increment x 2^32 x fraction).
uint32_t note_increment32(float p) {
  p = dsp_clamp(p, 1.0f, 127.0f);
  const int32_t n = static_cast<int32_t>(p);
  const int32_t f = static_cast<int32_t>((p - static_cast<float>(n)) * 256.0f);
  const float inc = dsp_osc_lut_note_increment[n] * 4294967296.0f * dsp_osc_lut_semitone_fraction[f < 255 ? f : 255];
  return static_cast<uint32_t>(static_cast<int64_t>(dsp_clamp(inc, 0.0f, 4294967040.0f)));
}

// Gain of the moment between the previous and the new gain: 2048 + 0.9375 g.
int32_t fold_drive(int32_t previous, int32_t gain, int64_t ramp) {
  const int64_t g = dsp_s16(previous + ((ramp * (gain - previous)) >> 15));
  // A gain of 0 still drives the folder with 2048, and 32767 gives 32767, so the drive times a
  // 16-bit sample fits in 32 bits. For example, 16384 gives 15360 + 2048 = 17408.
  return static_cast<int32_t>((g * 61440 + (1 << 27)) >> 16);
}

// The 16-bit triangle of the fold branch at phase q.
int32_t fold_triangle(uint32_t q) {
  // The second half of the cycle is inverted, which turns the ramp back down: q = 0 gives -32768,
  // a quarter cycle gives 0 and half a cycle gives 32767.
  const uint32_t folded = ((q >> 15) & 0xFFFE) ^ ((q & 0x80000000u) ? 0xFFFFu : 0u);
  return dsp_s16(folded ^ 0x8000u);
}

} // namespace

void dsp_braids_sine_triangle::process(float* out, size_t count, float pitch, int32_t fold, uint32_t balance) {
  const float increment = dsp_osc_pitch_increment(pitch);
  const int32_t p = dsp_braids_pitch(pitch);
  // The folds fade out toward the top of the range, where they would alias.
  int32_t sine_gain = p < 17238 ? 103423 - 6 * p : 0;
  // With the cap of 32767 below, the sine's fold stays full up to p = 11776 (note 92) and reaches
  // 0 near note 135; the triangle's starts to fade at 10240 (note 80) and ends near note 117.
  int32_t triangle_gain = p < 14922 ? 104447 - 7 * p : 0;
  sine_gain = static_cast<int32_t>((static_cast<int64_t>(sine_gain < 32767 ? sine_gain : 32767) * fold) >> 15);
  triangle_gain =
      static_cast<int32_t>((static_cast<int64_t>(triangle_gain < 32767 ? triangle_gain : 32767) * fold) >> 15);

  dsp_parameter_ramp f(previous_increment, increment, count);
  // A ramp that does not move keeps its first value, and gains equal to the last ones keep the
  // drives: they then hold for the block.
  const bool increment_held = f.held();
  const bool drives_held = previous_sine_gain == sine_gain && previous_triangle_gain == triangle_gain;
  uint32_t half = 0;
  int32_t sine_drive = 0, triangle_drive = 0;
  for (size_t k = 1; k <= count; ++k) {
    if (k == 1 || !increment_held)
      half = (dsp_braids_increment(f.next()) >> 1) & 0x7FFFFFFFu;
    if (k == 1 || !drives_held) {
      // The step is sized for 48 samples: at k = 48 the ramp is 32736 of 32768, and the next block
      // starts from the exact gains stored after the loop.
      const int64_t ramp = static_cast<int64_t>(k) * dsp_braids_ramp_step;
      sine_drive = fold_drive(previous_sine_gain, sine_gain, ramp);
      triangle_drive = fold_drive(previous_triangle_gain, triangle_gain, ramp);
    }
    int32_t sine = 0, triangle = 0;
    // Two half steps per sample, each folded and halved before summing, run the folders at twice
    // the sample rate, which lessens the aliasing of the harmonics they add.
    for (int i = 0; i < 2; ++i) {
      sine_phase += half;
      sine += dsp_braids_fold_at(dsp_braids_sine_fold, dsp_braids_sine16(sine_phase) * sine_drive) >> 1;
      triangle_phase += half;
      triangle += dsp_braids_fold_at(dsp_braids_triangle_fold, fold_triangle(triangle_phase) * triangle_drive) >> 1;
    }
    const int64_t mix =
        (static_cast<int64_t>(triangle) * balance + static_cast<int64_t>(sine) * (65535 - balance)) >> 16;
    out[k - 1] = static_cast<float>(mix) * dsp_braids_sample_scale;
  }
  previous_sine_gain = sine_gain;
  previous_triangle_gain = triangle_gain;
  previous_increment = increment;
}

template <dsp_braids_multiple_shape Shape>
void dsp_braids_multiple<Shape>::process(float* out, size_t count, float pitch) {
  dsp_parameter_ramp ramp(previous_pitch, pitch, count);
  const float offsets[3] = {0.0f, offset2, offset3};
  // A ramp that does not move keeps its first value: the increments then hold for the block.
  const bool held = ramp.held();
  uint32_t increments[3] = {};
  for (size_t k = 0; k < count; ++k) {
    if (k == 0 || !held) {
      const float base = ramp.next();
      for (size_t v = 0; v < 3; ++v)
        increments[v] = note_increment32(base + offsets[v]);
    }
    int32_t sum = 0;
    for (size_t v = 0; v < 3; ++v) {
      const uint32_t inc = increments[v];
      dsp_braids_step_state& s = voice[v];
      int32_t x = 0;
      if constexpr (Shape == dsp_braids_multiple_shape::square) {
        x = dsp_braids_step<dsp_braids_square>(s, inc, 0x80000000u);
      } else if constexpr (Shape == dsp_braids_multiple_shape::saw) {
        x = dsp_braids_step<dsp_braids_saw>(s, inc, 0);
      } else if constexpr (Shape == dsp_braids_multiple_shape::triangle) {
        x = dsp_braids_triangle_step(s.phase, inc);
      } else {
        s.phase += inc;
        x = dsp_braids_sine16(s.phase);
      }
      // Three voices at 21/64 add up to 63/64 of full scale: the lowest sum is 3 x -10752 =
      // -32256, so the 16-bit cast below does not wrap.
      sum += (x * 21) >> 6;
    }
    out[k] = static_cast<float>(dsp_s16(sum)) * dsp_braids_sample_scale;
  }
  previous_pitch = pitch;
}

template class dsp_braids_multiple<dsp_braids_multiple_shape::square>;
template class dsp_braids_multiple<dsp_braids_multiple_shape::saw>;
template class dsp_braids_multiple<dsp_braids_multiple_shape::triangle>;
template class dsp_braids_multiple<dsp_braids_multiple_shape::sine>;

void dsp_braids_ring::process(float* out, size_t count, float pitch) {
  const uint32_t inc1 = note_increment32(pitch);
  const uint32_t inc2 = note_increment32(pitch + offset2);
  const uint32_t inc3 = note_increment32(pitch + offset3);
  for (size_t k = 0; k < count; ++k) {
    phase[1] += inc2;
    phase[2] += inc3;
    // Voice 1 a quarter cycle ahead: the table starts at its trough.
    const int32_t s1 = dsp_braids_sine16(phase[0] + inc1 + 0x40000000u);
    phase[0] += inc1;
    const int32_t s2 = dsp_braids_sine16(phase[1]);
    const int32_t s3 = dsp_braids_sine16(phase[2]);
    // Shifting the first product keeps the second within 2^29, so it fits in 32 bits and the curve
    // is read between entries 96 and 160, a quarter of its span.
    const int32_t product = s3 * ((s2 * s1) >> 16);
    out[k] = static_cast<float>(dsp_braids_curve_at32(dsp_braids_soft_clip, product)) * dsp_braids_sample_scale;
  }
}

dsp_braids_saw_swarm::dsp_braids_saw_swarm() {
  for (uint32_t& p : phase)
    p = dsp_random();
}

void dsp_braids_saw_swarm::process(float* out, size_t count, float pitch, float detune, int32_t filter) {
  static constexpr float spread[7] = {0.099f,       0.07261225f,  0.05030612f,  0.032081626f,
                                      0.017938772f, 0.007877549f, 0.0018979568f};
  // The cube gives fine control near 0, where 0.0015 still keeps the voices slightly apart. At
  // detune 1 the widest voice runs at 1 + 1.0015 x 0.099 = 1.099 times the note's increment, about
  // 1.6 semitones up.
  const float d = detune * detune * detune + 0.0015f;
  const float base = dsp_osc_pitch_increment(pitch) * 4294967296.0f;
  uint32_t inc[7];
  for (size_t i = 0; i < 7; ++i)
    inc[i] = static_cast<uint32_t>(static_cast<int64_t>(dsp_clamp(base * (1.0f + d * spread[i]), 0.0f, 4294967040.0f)));

  // The high-pass runs from 64 semitones below the note (word 0) through the note (10922) to 64
  // semitones above (32767).
  const int32_t offset = ((filter < 10922 ? 24 : 12) * (filter - 10922)) >> 5;
  int32_t c = dsp_braids_pitch(pitch) + offset;
  c = c < 0 ? 0 : c > 32767 ? 32767 : c;
  const int64_t coefficient = dsp_braids_svf_coefficient(c);

  for (size_t k = 0; k < count; ++k) {
    int32_t s = 0;
    for (size_t i = 0; i < 7; ++i) {
      const uint32_t h = inc[i] >> 16;
      if (h == 0)
        continue;
      int32_t current = next[i];
      phase[i] += inc[i];
      int32_t correction = 0;
      // A phase below its increment has just wrapped. With h = 256 and a phase of 0x00800000, t is
      // 32768, half a sample: this sample loses 4096 and the next gains 4095.
      if (phase[i] < inc[i]) {
        const uint32_t t = dsp_braids_edge_position(phase[i], h);
        current -= dsp_braids_blep_this(t);
        correction = dsp_braids_blep_next(t);
      }
      next[i] = correction + static_cast<int32_t>(phase[i] >> 17);
      // A saw of -4096..4095: the 16-bit bipolar sample divided by 8.
      s += dsp_s16(static_cast<uint32_t>(dsp_s16(static_cast<uint32_t>(current) * 2u) >> 3) ^ 0xF000u);
    }
    // The order matters: low takes the old band, high takes the new low and the old band, and band
    // then takes the new high. The limit of 32767 on band keeps band x 65534 within 32 bits.
    low = dsp_clamp16(low + ((band * coefficient) >> 15));
    const int32_t high = s - static_cast<int32_t>(((band * 65534) >> 15) + low);
    band = dsp_clamp16(band + ((high * coefficient) >> 15));
    out[k] = static_cast<float>(dsp_s16(high)) * 5.340739e-05f;
  }
}

uint32_t dsp_braids_saw_comb::delay(int32_t c) {
  constexpr uint32_t longest = 1u << 29; // the whole line
  int32_t d = 0;
  int32_t shift = 12;
  if (c < 16384) {
    // Raising c by k octaves brings it into the octave the table covers. For c = 7680, k is 5, d
    // is 512 and the shift is 6, so entry 32 is read and shifted down by 6 bits.
    const int32_t k = c >= 14848 ? 0 : (14848 - c + 1535) / 1536;
    // Twelve octaves down the period exceeds the line; the shift 11 - k would be negative.
    if (k >= 12)
      return longest;
    d = c + 1536 * k - 14848;
    shift = 11 - k;
  }
  const uint32_t a = dsp_braids_comb_delays[d >> 4];
  const uint32_t b = dsp_braids_comb_delays[(d >> 4) + 1];
  const int64_t period = a + ((static_cast<int64_t>(d & 15) * (static_cast<int64_t>(b) - a)) >> 4);
  const uint64_t result = static_cast<uint64_t>(period) >> shift;
  return result < longest ? static_cast<uint32_t>(result) : longest;
}

void dsp_braids_saw_comb::process(float* out, size_t count, float pitch, float tuning, int32_t feedback) {
  const float increment = dsp_osc_pitch_increment(pitch);
  // Each call moves the comb a sixteenth of the way to its target, so the speed depends on the
  // block length: from 0 toward 7680 the first step gives 480.
  comb_pitch = (15 * comb_pitch + dsp_s16(dsp_braids_pitch(tuning + pitch))) >> 4;
  const uint32_t delay16 = delay(dsp_s16(comb_pitch));
  const uint32_t whole = delay16 >> 16;
  const int64_t fraction = (delay16 & 0xFFFF) >> 1;

  dsp_parameter_ramp f(previous_increment, increment, count);
  const bool held = f.held();
  uint32_t inc = 0;
  for (size_t k = 0; k < count; ++k) {
    if (k == 0 || !held)
      inc = dsp_braids_increment(f.next());
    const int32_t v = dsp_braids_step<dsp_braids_saw>(saw, inc, 0);
    // The read comes before the write, so a delay of 8192, whose index masks to write_index, still
    // finds the oldest sample. Its fraction is 0, so the neighbour b, by then the newest sample,
    // has no weight.
    const int32_t a = line[(write_index - whole) & (line_size - 1)];
    const int32_t b = line[(write_index - whole - 1) & (line_size - 1)];
    const int32_t w = a + static_cast<int32_t>(((b - a) * fraction) >> 15);
    line[write_index] = static_cast<int16_t>(dsp_clamp16(((static_cast<int64_t>(w) * feedback) >> 15) + (v >> 1)));
    out[k] = static_cast<float>(dsp_clamp16((2 * w + v) >> 1)) * dsp_braids_sample_scale;
    write_index = (write_index + 1) & (line_size - 1);
  }
  previous_increment = increment;
}
