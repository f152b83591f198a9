#include "engine/osc/physical/dsp_phybuilder.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "engine/dsp/dsp_waveguide.h"
#include "patch/dsp_random.h"

#include <array>
#include <bit>
#include <cmath>

namespace {

constexpr size_t block = 48;
constexpr float pi = 3.14159265358979f;
constexpr float smoothing = 0.99712497f; // per sample, the default of every smoothed value
constexpr float slow_smoothing = dsp_one_pole_100ms_per_sample;
// The output gain under which the model counts as silent: some 140 dB under its full output.
constexpr float silent_gain = 1e-7f;

// Concave curve (1 - 10^(-4 i/63)) / (1 - 10^-4), i = 0..63, and 1 at 64 for interpolation.
const std::array<float, 65> concave = [] {
  std::array<float, 65> c{};
  for (size_t i = 0; i < 64; ++i)
    c[i] = static_cast<float>((1.0 - std::pow(10.0, -4.0 * static_cast<double>(i) / 63.0)) / (1.0 - 1e-4));
  c[64] = 1.0f;
  return c;
}();

constexpr float lfo_ratios[24] = {0.125f, 0.140625f, 0.15625f, 0.1666667f, 0.1875f, 0.2083333f,
                                  0.25f,  0.28125f,  0.3125f,  0.3333333f, 0.375f,  0.4166667f,
                                  0.5f,   0.5625f,   0.625f,   0.6666667f, 0.75f,   0.8333333f,
                                  1.0f,   1.125f,    1.25f,    1.3333333f, 1.5f,    1.6666667f};

enum source_t : uint8_t {
  src_zero, src_level, src_pitch, src_bend, src_bend_abs, src_bend_up, src_bend_down, src_envelope1,
  src_envelope2, src_lfo_a, src_lfo_a_abs, src_lfo_b, src_lfo_b_abs, src_macro1, src_count = src_macro1 + 5
};

// Increment of MIDI note x, cycles per sample.
float note(float x) { return dsp_osc_pitch_increment(x); }

// One-pole coefficient of note x: 2 pi times the increment limited to 1/2400..1/3.
float cutoff(float x) { return 2.0f * pi * dsp_clamp(note(x), 1.0f / 2400.0f, 1.0f / 3.0f); }

float signed_square(float x) { return x < 0.0f ? -x * x : x * x; }

float bipolar(float p) { return 2.0f * p - 1.0f; }

float sign(float x) { return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f; }

// 2^(13 p) + 1 blocks.
float blocks_of(float p) { return std::exp2(13.0f * p) + 1.0f; }

uint32_t saturating_increment(uint32_t n) { return n == UINT32_MAX ? n : n + 1; }

// The output stays within full scale: linear up to the knee, then bending smoothly onto +-1, which
// it reaches at 1.5. Excitation peaks, a resonant biquad chain or output filter can otherwise
// carry a bounded bore past full scale.
float full_scale(float x) {
  constexpr float knee = 0.75f;
  const float a = std::fabs(x);
  if (!(a > knee))
    return x;
  return std::copysign(knee + (1.0f - knee) * dsp_soft_clip_limited((a - knee) / (1.0f - knee)), x);
}

// Curve of shape s at x, computing only the side (concave or convex) that s selects.
inline float curve(float s, float x) {
  const float j = 63.0f * dsp_clamp(x, 0.0f, 1.0f);
  const float l = j * (1.0f / 63.0f);
  if (s < 0.5f) {
    const size_t i = static_cast<size_t>(j);
    const float f = j - static_cast<float>(i);
    const float c = concave[i] + (concave[i + 1] - concave[i]) * f;
    return c + (l - c) * 2.0f * s;
  }
  // Convex X(i) = 1 - C(63 - i), read at 63 - j.
  const float k = 63.0f - j;
  const size_t ki = static_cast<size_t>(k);
  const float v = 1.0f - (concave[ki] + (concave[ki + 1] - concave[ki]) * (k - static_cast<float>(ki)));
  return l + (v - l) * (2.0f * s - 1.0f);
}

// Whether one step toward `target` leaves `s` as it is, to the bit: with the target fixed over a
// block, every further step of that block leaves it so too.
bool at_rest(float s, float target, float c) {
  float next = s;
  dsp_one_pole_step(next, target, c);
  return std::bit_cast<uint32_t>(next) == std::bit_cast<uint32_t>(s);
}

// A one-pole smoother over one block, toward a target fixed for the block; one at rest stays.
struct block_smoother {
  block_smoother(float v, float t, float c) : value(v), target(t), factor(c), moving(!at_rest(v, t, c)) {}
  // One sample's step; whether the value may have moved.
  bool step() {
    if (moving)
      dsp_one_pole_step(value, target, factor);
    return moving;
  }
  float value;
  float target, factor;
  bool moving;
};

// std::fmax and std::fmin against a positive bound, inline: a NaN gives the bound.
float at_least(float x, float bound) { return x > bound ? x : bound; }
float at_most(float x, float bound) { return x < bound ? x : bound; }

float read(const float* line, uint32_t write, float delay) {
  return dsp_waveguide_read(line, dsp_phybuilder_line_size, write, delay);
}

} // namespace

float dsp_phybuilder_curve(float s, float x) { return curve(s, x); }

float dsp_phybuilder_core::envelope::process(bool onset) {
  if (onset) {
    counter = 0;
    decay = false;
    active = true;
  }
  if (!active)
    return 0.0f;
  const float x = static_cast<float>(counter) / (decay ? decay_blocks : attack_blocks);
  counter = saturating_increment(counter);
  if (x > 1.0f) {
    counter = 0;
    if (!decay) {
      decay = true;
      return 1.0f;
    }
    active = false;
    return 0.0f;
  }
  return decay ? 1.0f - x : x;
}

void dsp_phybuilder_core::reset(float* lines) {
  *this = dsp_phybuilder_core{};
  line_a = lines;
  line_b = lines + dsp_phybuilder_line_size;
  for (size_t i = 0; i < 2 * dsp_phybuilder_line_size; ++i)
    lines[i] = 0.0f;
}

void dsp_phybuilder_core::apply_keyscales_mappings(const dsp_phybuilder_model_t& model, const dsp_phybuilder_in_t& in,
                                                   bool onset, const float* macros, float* p) {
  for (size_t i = 0; i < dsp_phybuilder_parameter_count; ++i)
    p[i] = model.parameters[i];
  const float pitch = dsp_clamp(in.pitch, 0.0f, 127.0f);
  const int32_t g = static_cast<int32_t>(pitch);
  for (size_t k = 0; k < model.key_scale_count; ++k) {
    const dsp_phybuilder_keyscale_t& s = model.key_scales[k];
    if (s.count == 0 || s.target >= dsp_phybuilder_parameter_count)
      continue;
    const size_t last = s.count <= 8 ? s.count - 1u : 7u;
    size_t n = 0;
    while (n < last && s.note[n + 1] <= g)
      ++n;
    const float a = s.note[n], b = s.note[n + 1 <= last ? n + 1 : last];
    const float v = a == b ? s.value[n]
                           : s.value[n] + (s.value[n + 1] - s.value[n]) * dsp_clamp((pitch - a) / (b - a), 0.0f, 1.0f);
    p[s.target] += v;
  }

  float src[src_count] = {};
  src[src_level] = in.level;
  src[src_pitch] = pitch;
  src[src_bend] = in.bend;
  src[src_bend_abs] = std::fabs(in.bend);
  src[src_bend_up] = in.bend > 0.0f ? in.bend : 0.0f;
  src[src_bend_down] = in.bend < 0.0f ? -in.bend : 0.0f;
  src[src_envelope1] = envelope1.process(onset);
  src[src_envelope2] = envelope2.process(onset);
  for (size_t l = 0; l < 2; ++l) {
    lfo_phase[l] += lfo_rate[l];
    lfo_phase[l] -= std::floor(lfo_phase[l]);
    const float s = dsp_osc_sine(lfo_phase[l]);
    src[src_lfo_a + 2 * l] = s;
    src[src_lfo_a_abs + 2 * l] = std::fabs(s);
  }
  for (size_t m = 0; m < dsp_phybuilder_macro_count; ++m)
    src[src_macro1 + m] = macros[m];

  for (size_t k = 0; k < model.mapping_count; ++k) {
    const dsp_phybuilder_mapping_t& r = model.mappings[k];
    if (r.source == src_zero || r.source >= src_count || r.target >= dsp_phybuilder_parameter_count)
      continue;
    const float x = src[r.source];
    const float lo = r.min < r.max ? r.min : r.max, hi = r.min < r.max ? r.max : r.min;
    float v = hi > lo ? dsp_clamp((std::fabs(x) - lo) / (hi - lo), 0.0f, 1.0f) : (std::fabs(x) >= hi ? 1.0f : 0.0f);
    if (r.min > r.max)
      v = 1.0f - v;
    const float scale_source = r.scale_source < src_count ? src[r.scale_source] : 0.0f;
    const float amount = dsp_clamp(r.offset + r.scale * scale_source, -1.0f, 1.0f);
    const float y = amount * dsp_phybuilder_curve(r.curve, v);
    p[r.target] += x < 0.0f ? -y : y;
  }

  for (size_t i = 0; i < dsp_phybuilder_parameter_count; ++i)
    p[i] = dsp_clamp(p[i], 0.0f, 1.0f);
  envelope1.attack_blocks = blocks_of(p[31]);
  envelope1.decay_blocks = blocks_of(p[32]);
  envelope2.attack_blocks = blocks_of(p[33]);
  envelope2.decay_blocks = blocks_of(p[34]);
  lfo_rate[0] = std::exp2(13.0f * p[35] - 13.013f);
  lfo_rate[1] = std::exp2(13.0f * p[36] - 13.013f);
}

float dsp_phybuilder_core::tuning_offset(const dsp_phybuilder_model_t& model, float pitch, float level,
                                         const float* p) {
  if (!model.note_table)
    return 0.0f;
  const float span = static_cast<float>(model.highest_note - model.lowest_note);
  float x = dsp_clamp(pitch - static_cast<float>(model.lowest_note), 0.0f, span);
  x = dsp_clamp(x, 0.0f, static_cast<float>(dsp_phybuilder_note_rows - 1));
  size_t c0 = 0, c1 = 1;
  if (level > p[49] && level > p[50]) {
    c0 = level <= p[51] ? 1 : 2;
    c1 = 2;
  }
  // Two equal breakpoints leave no span to interpolate across: the lower column alone.
  const float range = p[49 + c1] - p[49 + c0];
  const float t = range != 0.0f ? dsp_clamp((level - p[49 + c0]) / range, 0.0f, 1.0f) : 0.0f;
  const size_t r0 = static_cast<size_t>(x);
  const size_t r1 = (r0 < dsp_phybuilder_note_rows - 2 ? r0 : dsp_phybuilder_note_rows - 2) + 1;
  const auto across = [&](size_t r) {
    const float a = model.note_table[r][c0], b = model.note_table[r][c1];
    return a + (b - a) * t;
  };
  const float lower = across(r0), upper = across(r1);
  return (lower + (upper - lower) * (x - static_cast<float>(r0))) * 0.01f;
}

float dsp_phybuilder_core::hermite(const float* line, uint32_t write, float delay) { return read(line, write, delay); }

void dsp_phybuilder_core::process(const dsp_phybuilder_model_t& model, const dsp_phybuilder_in_t& in,
                                  const float* macros, float* out) {
  if (!line_a) {
    for (size_t k = 0; k < block; ++k)
      out[k] = 0.0f;
    return;
  }
  const float level = dsp_clamp(in.level, 0.0f, 1.0f);
  const float pitch = dsp_clamp(in.pitch, 0.0f, 127.0f);
  const bool gate = pitch > 0.0f && level > 0.0f;
  const bool onset = gate && !previous_gate;
  // A note that starts after the model has fallen silent starts from rest, as in a voice never
  // played: the bore still holds the previous note's residue, and near the bottom of a model's
  // range that residue can lead the bore to settle tens of cents off the key's pitch.
  if (onset && gain < silent_gain)
    reset(line_a);
  previous_gate = gate;
  float p[dsp_phybuilder_parameter_count];
  apply_keyscales_mappings(model, in, onset, macros, p);
  const float offset = tuning_offset(model, pitch, level, p) + model.tuning_trim * 0.01f;

  // Bore period from the tuned pitch, its offsets and the level.
  const float w = dsp_clamp(offset + pitch + (bipolar(p[8]) + bipolar(p[9]) * level) * 48.0f, 1.0f, 127.0f);
  const float inc = std::fmax(note(w), 1.0f / 8192.0f);
  const float d = 1.0f / inc - 1.0f;
  const bool in_range = in.note >= model.lowest_note && in.note <= model.highest_note;
  const float l = in_range ? level : 0.0f;

  const float c1 = cutoff(24.0f + 103.0f * p[6]), c2 = cutoff(24.0f + 103.0f * p[7]);
  const float c3 = cutoff(24.0f + 103.0f * p[23]), c4 = cutoff(24.0f + 103.0f * p[24]);
  const float cg = cutoff(127.0f * p[26]);
  const float co = note(dsp_clamp(w - 48.0f + 96.0f * p[43], 1.0f, 127.0f));
  const float lfo_inc =
      p[12] > 0.0f ? note(127.0f * p[12]) : inc * lfo_ratios[model.lfo_ratio_index < 24 ? model.lfo_ratio_index : 0];
  const float post = 1.759f - 0.558f * p[22], pre = 0.641f + 0.558f * p[22];
  const float breath_target = sign(l) * dsp_phybuilder_curve(p[1], std::fmin(std::fabs(l), 1.0f));

  // A new note moves the read positions to the new period with a crossfade from the old ones; a
  // change that arrives during a crossfade waits for its end.
  if (!in.glide && (in.note != last_note || change_pending)) {
    if (crossfade_running) {
      change_pending = true;
    } else {
      change_pending = false;
      if (last_note != 0) {
        crossfade = 0.0f;
        crossfade_running = true;
      }
      old_period = period;
      active_bank ^= 1;
      period = d;
      banks[active_bank].target = co;
      banks[active_bank ^ 1].target = stored_cutoff;
      stored_cutoff = co;
    }
  } else {
    if (blocks_since_onset < mute_blocks)
      period = d;
    banks[active_bank].target = co;
    banks[active_bank ^ 1].target = stored_cutoff;
  }
  last_note = in.note;
  blocks_since_onset = onset ? 0 : saturating_increment(blocks_since_onset);
  const float crossfade_step =
      (1.0f / 48000.0f) / (0.001f + 0.099f * (blocks_since_onset < mute_blocks ? p[42] : p[41]));

  uint32_t noise[block];
  dsp_random_block(noise, block);
  // The bore's return as the feedback sum, line A and line B take it.
  const float k13 = bipolar(p[13]) * model.return_feedback, k14 = bipolar(p[14]);
  const float return_a = model.return_a, return_b = model.return_b;
  const float limit = model.bore_limit;
  const float noise_shape = p[5], noise_amount = p[4], offset_e = bipolar(p[2]);
  const float pitch_depth = p[10], bore_mix = p[16];
  const float reed_offset = bipolar(p[19]), reed_slope = bipolar(p[20]), drive = p[21] + 1.0f;
  const bool inverse = model.reed_type == 1;
  const bool filtered = model.output_filter == 1;
  const uint8_t growl_source = model.growl_source, tap_a = model.tap_a, tap_b = model.tap_b;
  const bool growl_tapped = growl_source >= 1 && growl_source <= 8;

  // The loop keeps the state in locals: its stores into the lines and the output could otherwise
  // alias the members, which would be reloaded at every sample. Coefficients computed from a
  // smoother at rest stay as they are for the whole block.
  float s_noise1 = noise1, s_noise2 = noise2, s_lfo_phase = lfo_sample_phase, s_pitch_phase = pitch_phase;
  float s_previous_bl = previous_bl, s_dc = dc, s_drive1 = drive1, s_drive2 = drive2;
  float s_growl_smoothed = growl_smoothed, s_previous_growl = previous_growl, s_growl = growl;
  float s_line_a_out = line_a_out, s_line_b_out = line_b_out, s_crossfade = crossfade;
  bool s_crossfade_running = crossfade_running;
  uint32_t s_write = write;
  dsp_allpass_lowpass s_bore_lowpass = bore_lowpass;
  dsp_dispersion_allpass s_dispersion = dispersion;
  bank s_banks[2] = {banks[0], banks[1]};
  // Smoothers without coefficients of their own, stepped together while any of them moves (a step
  // leaves one at rest as it is).
  float s_breath = breath, s_depth = depth, s_flow = flow, s_direct = direct, s_growl_depth = growl_depth;
  float s_period = period, s_split_a = split_a, s_split_b = split_b, s_tap_mix = tap_mix;
  float s_weight[4] = {weight[0], weight[1], weight[2], weight[3]};
  const float depth_target = p[11] * p[11], flow_target = bipolar(p[18]), direct_target = bipolar(p[17]);
  const float growl_target = p[25], split_b_target = p[27];
  const float split_a_target = model.line_a_select == 1 ? p[28] : 1.0f - p[27];
  const float tap_mix_target = bipolar(p[30]);
  float weight_target[4];
  for (size_t i = 0; i < 4; ++i)
    weight_target[i] = signed_square(bipolar(p[45 + i]));
  bool smoothers_moving = !at_rest(s_breath, breath_target, 0.9857073f) || !at_rest(s_depth, depth_target, smoothing) ||
                          !at_rest(s_flow, flow_target, smoothing) || !at_rest(s_direct, direct_target, smoothing) ||
                          !at_rest(s_growl_depth, growl_target, smoothing) || !at_rest(s_period, d, smoothing) ||
                          !at_rest(s_split_a, split_a_target, smoothing) ||
                          !at_rest(s_split_b, split_b_target, smoothing) ||
                          !at_rest(s_tap_mix, tap_mix_target, smoothing);
  if (filtered)
    for (size_t i = 0; i < 4; ++i)
      smoothers_moving = smoothers_moving || !at_rest(s_weight[i], weight_target[i], smoothing);
  block_smoother s_bore_cutoff(bore_cutoff, note(24.0f + 103.0f * p[15]), smoothing);
  block_smoother s_rho(rho, bipolar(p[29]), smoothing), s_damping(damping, p[44], smoothing);
  block_smoother s_bank_cutoff[2] = {{banks[0].cutoff, banks[0].target, dsp_one_pole_25ms_per_sample},
                                     {banks[1].cutoff, banks[1].target, dsp_one_pole_25ms_per_sample}};

  const auto bore_coefficient = [&] {
    const float g = dsp_waveguide_tan(dsp_clamp(s_bore_cutoff.value, 1.0f / 2400.0f, 1.0f / 3.0f) * pi);
    return (g - 1.0f) / (g + 1.0f);
  };
  float kk = bore_coefficient();
  float r = 0.0f, spread = 0.0f, inverse_spread = 0.0f;
  const auto dispersion_coefficients = [&] {
    r = dsp_clamp(s_rho.value, -0.999f, 0.999f);
    spread = std::sqrt((1.0f - r) / (1.0f + r));
    inverse_spread = 1.0f / spread;
  };
  dispersion_coefficients();
  float k2 = 2.0f * (1.0f - 1.02f * s_damping.value);
  float gb[2], gk[2], h[2];
  const auto bank_coefficients = [&](size_t j, bool cutoff_moved) {
    if (cutoff_moved)
      gb[j] = dsp_waveguide_tan(dsp_clamp(s_bank_cutoff[j].value, 0.0f, 0.5f) * (pi * 0.5f));
    gk[j] = gb[j] + k2;
    h[j] = 1.0f / (gk[j] * gb[j] + 1.0f);
  };
  for (size_t j = 0; j < 2; ++j)
    bank_coefficients(j, true);

  for (size_t k = 0; k < block; ++k) {
    if (smoothers_moving) {
      dsp_one_pole_step(s_breath, breath_target, 0.9857073f);
      dsp_one_pole_step(s_depth, depth_target, smoothing);
      dsp_one_pole_step(s_flow, flow_target, smoothing);
      dsp_one_pole_step(s_direct, direct_target, smoothing);
      dsp_one_pole_step(s_growl_depth, growl_target, smoothing);
      dsp_one_pole_step(s_period, d, smoothing);
      dsp_one_pole_step(s_split_b, split_b_target, smoothing);
      dsp_one_pole_step(s_split_a, split_a_target, smoothing);
      dsp_one_pole_step(s_tap_mix, tap_mix_target, smoothing);
      if (filtered)
        for (size_t i = 0; i < 4; ++i)
          dsp_one_pole_step(s_weight[i], weight_target[i], smoothing);
    }
    const float b = s_breath;

    s_noise1 += (static_cast<float>(noise[k]) * (1.0f / 2147483648.0f) - 1.0f - s_noise1) * c1;
    s_noise2 += (s_noise1 - s_noise2) * c2;
    const float nb = s_noise1 - s_noise2;
    const float nc = sign(nb) * curve(noise_shape, at_most(std::fabs(nb), 1.0f));

    s_lfo_phase += lfo_inc;
    if (s_lfo_phase > 1.0f)
      s_lfo_phase -= 1.0f;
    s_pitch_phase += inc;
    if (s_pitch_phase > 1.0f)
      s_pitch_phase -= 1.0f;
    const float e = (1.0f + pitch_depth * dsp_osc_sine(s_pitch_phase)) *
                        (1.0f + s_depth * dsp_osc_sine(s_lfo_phase)) * (b + noise_amount * b * nc) +
                    offset_e;

    // Bore low-pass (an all-pass averaged with its input) and DC blocker on line A's output.
    if (s_bore_cutoff.step())
      kk = bore_coefficient();
    const float x = s_line_a_out;
    const float bl = x + (s_bore_lowpass.process(x, kk) - x) * bore_mix;
    s_dc = s_dc * 0.99540627f + (bl - s_previous_bl);
    s_previous_bl = bl;
    const float lb = s_dc;

    const float f = lb * k13 + s_line_b_out * k14;
    const float dp = e - f;
    float ro = 0.0f;
    if (b > 0.0f) {
      float reed;
      if (inverse) {
        const float z = (dp + reed_offset) * (4.0f * reed_slope + 1.0f) + 0.75f;
        const float z2 = z * z;
        reed = dsp_clamp(1.0f / (z2 * z2), 0.01f, 0.98f);
      } else {
        const float yr = dsp_clamp(dp * reed_slope + reed_offset, -1.0f, 1.0f);
        reed = (dsp_soft_clip_limited(2.0f * yr + 0.5f) + yr) * 0.5f;
      }
      ro = reed * dp * s_flow + e * s_direct;
    }

    const float c = dsp_soft_clip_limited(ro * drive * pre) * post;
    s_drive1 += (c - s_drive1) * c3;
    s_drive2 += (s_drive1 - s_drive2) * c4;
    const float band = s_drive1 - s_drive2;

    const float ap_in = inverse ? band + s_line_b_out * k14 : band + lb * return_a;
    const float b_in = lb * return_b + (inverse ? band : 0.0f);

    if (s_rho.step())
      dispersion_coefficients();
    const float ap = s_dispersion.process(ap_in, r, spread, inverse_spread);

    const auto tap = [&](uint8_t n, float other) {
      switch (n) {
      case 1: return dp;
      case 2: return band;
      case 3: return ro;
      case 4: return ap;
      case 5: return s_line_a_out;
      case 6: return bl;
      case 7: return b_in;
      case 8: return s_line_b_out;
      default: return other;
      }
    };
    // The clipped pressure only where no tap feeds the growl.
    const float growl_in = growl_tapped ? tap(growl_source, 0.0f) : dsp_soft_clip_limited(std::fabs(2.5f * dp));
    s_growl_smoothed += (growl_in - s_growl_smoothed) * cg;
    const float gm = s_growl_depth * s_growl_smoothed;
    s_growl = s_growl * 0.981625f + (gm - s_previous_growl);
    s_previous_growl = gm;

    // Bore: both lines read at the new period and, during a crossfade, at the old one. Out of a
    // crossfade the old reads weigh 0 and change nothing but the sign of a zero new read.
    const float stretch = at_least(1.0f + s_growl, 0.001f);
    const float new_a = read(line_a, s_write, at_least(s_split_a * s_period * stretch, 4.0f));
    const float new_b = read(line_b, s_write, at_least(s_split_b * s_period * stretch, 4.0f));
    float po = 0.0f, qn = 1.0f;
    if (s_crossfade_running || new_a == 0.0f || new_b == 0.0f) {
      const float old_a = read(line_a, s_write, at_least(s_split_a * stretch * old_period, 4.0f));
      const float old_b = read(line_b, s_write, at_least(s_split_b * stretch * old_period, 4.0f));
      if (s_crossfade_running) {
        const float cp = s_crossfade, cq = 1.0f - s_crossfade;
        po = cq + (cq * cq - cq) * 0.25f;
        qn = cp + (cp * cp - cp) * 0.25f;
        s_crossfade += crossfade_step;
        if (s_crossfade >= 1.0f)
          s_crossfade_running = false;
      }
      s_line_a_out = old_a * po + new_a * qn;
      s_line_b_out = old_b * po + new_b * qn;
    } else {
      s_line_a_out = new_a;
      s_line_b_out = new_b;
    }
    line_a[s_write] = dsp_clamp(ap, -limit, limit);
    line_b[s_write] = dsp_clamp(b_in, -limit, limit);
    s_write = (s_write + 1) & (dsp_phybuilder_line_size - 1);

    const float ta = tap(tap_a, f), tb = tap(tap_b, f);
    const float yo = 0.5f * (ta + s_tap_mix * (ta + tb));

    if (filtered) {
      const bool damping_moved = s_damping.step();
      if (damping_moved)
        k2 = 2.0f * (1.0f - 1.02f * s_damping.value);
      for (size_t j = 0; j < 2; ++j) {
        const bool cutoff_moved = s_bank_cutoff[j].step();
        if (cutoff_moved || damping_moved)
          bank_coefficients(j, cutoff_moved);
        bank& s = s_banks[j];
        s.hp = (yo - (gk[j] * s.s1 + s.s2)) * h[j];
        const float tb2 = s.hp * gb[j];
        s.bp = s.s1 + tb2;
        s.lp = s.s2 + gb[j] * s.bp;
        s.s1 = dsp_soft_clip_limited(s.bp + tb2);
        s.s2 = s.lp + gb[j] * s.bp;
      }
      const bank& on = s_banks[active_bank];
      const bank& off = s_banks[active_bank ^ 1];
      out[k] = s_weight[0] * yo + s_weight[1] * (off.lp + qn * (on.lp - off.lp)) +
               s_weight[2] * (off.hp + qn * (on.hp - off.hp)) +
               s_weight[3] * (off.bp + qn * (on.bp - off.bp));
    } else {
      out[k] = yo;
    }
  }

  breath = s_breath, noise1 = s_noise1, noise2 = s_noise2, lfo_sample_phase = s_lfo_phase;
  pitch_phase = s_pitch_phase, depth = s_depth, bore_cutoff = s_bore_cutoff.value;
  previous_bl = s_previous_bl, dc = s_dc, flow = s_flow, direct = s_direct;
  drive1 = s_drive1, drive2 = s_drive2, rho = s_rho.value, growl_smoothed = s_growl_smoothed;
  growl_depth = s_growl_depth, previous_growl = s_previous_growl, growl = s_growl;
  period = s_period, split_a = s_split_a, split_b = s_split_b, tap_mix = s_tap_mix;
  line_a_out = s_line_a_out, line_b_out = s_line_b_out, crossfade = s_crossfade, damping = s_damping.value;
  for (size_t i = 0; i < 4; ++i)
    weight[i] = s_weight[i];
  crossfade_running = s_crossfade_running;
  write = s_write;
  bore_lowpass = s_bore_lowpass;
  dispersion = s_dispersion;
  for (size_t j = 0; j < 2; ++j) {
    banks[j] = s_banks[j];
    banks[j].cutoff = s_bank_cutoff[j].value;
  }

  if (model.section_count > 0) {
    float copy[block];
    for (size_t k = 0; k < block; ++k)
      copy[k] = out[k];
    for (size_t s = 0; s < model.section_count && s < 3; ++s) {
      const dsp_phybuilder_section_t q = model.sections[s];
      float z0 = biquad[s][0], z1 = biquad[s][1];
      for (size_t k = 0; k < block; ++k) {
        const float x = copy[k];
        const float yq = q.b0 * x + z0;
        z0 = q.b1 * x - q.a1 * yq + z1;
        z1 = q.b2 * x - q.a2 * yq;
        copy[k] = yq;
      }
      biquad[s][0] = z0;
      biquad[s][1] = z1;
    }
    block_smoother s_wet(wet, p[3], slow_smoothing);
    for (size_t k = 0; k < block; ++k) {
      s_wet.step();
      out[k] += (copy[k] - out[k]) * s_wet.value;
    }
    wet = s_wet.value;
  }

  // Release over 2^(13 P40) + 1 blocks once the level is 0; silent for the first blocks after an
  // onset and when the period does not fit the lines.
  float ratio = 0.0f;
  if (l == 0.0f) {
    ratio = std::fmin(static_cast<float>(release_counter) / blocks_of(p[40]), 1.0f);
    release_counter = saturating_increment(release_counter);
  } else {
    release_counter = 0;
  }
  const bool audible = d <= static_cast<float>(dsp_phybuilder_line_size) && blocks_since_onset >= mute_blocks;
  const float target = audible ? 4.0f * (1.0f - ratio) * p[0] / limit : 0.0f;
  block_smoother s_gain(gain, target, slow_smoothing);
  for (size_t k = 0; k < block; ++k) {
    s_gain.step();
    out[k] = full_scale(out[k] * s_gain.value);
  }
  gain = s_gain.value;
}
