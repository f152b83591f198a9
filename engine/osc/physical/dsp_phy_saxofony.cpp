/*
 * Models a blown reed pipe with two delay-line cores that take turns playing notes.
 * dsp_phy_reed_one first merges a preset with the played controls into one parameter set, which
 * process then renders in blocks of at most 48 samples. Each block builds one mouth pressure
 * signal, feeds it to both cores through run_cores, and mixes their outputs with the crossfade
 * weights. A new note starts on the other core, so the old one keeps sounding while it fades.
 * setup must supply the delay memory before the first process call.
 */
#include "engine/osc/physical/dsp_phy_saxofony.h"

#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/dsp/dsp_sine_tables.h"
#include "engine/dsp/dsp_soft_clip.h"
#include "patch/dsp_random.h"

#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;
// Indexed by growl_octave + 2, so octaves -2..2 select a quarter to four times the note frequency.
constexpr float growl_octave_ratios[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
constexpr float growl_ratios[7] = {0.5f, 0.5625f, 0.625f, 0.6666667f, 0.75f, 0.8333333f, 1.0f};
constexpr float crossfade_step = 1.0f / 1200.0f; // 25 ms
constexpr float growl_smoothing = 0.18325958f;  // 2 pi 1400 / 48000

// Nearest integer, halves away from zero.
int32_t round_half_away(float x) { return static_cast<int32_t>(x < 0.0f ? x - 0.5f : x + 0.5f); }

// std::fmax against a bound, inline: a NaN gives the bound.
float at_least(float x, float bound) { return x > bound ? x : bound; }

// 2 pi times a cutoff in cycles per sample limited to 1 Hz .. 7100 Hz.
float one_pole(float c) { return 2.0f * pi * dsp_clamp(c, 2.0833333e-5f, 0.14791666f); }

} // namespace

// Interpolates offset row t at note k between the two anchors around it. For T2 of Reed One at
// note 54, the segment 48..60 gives x = 0.5, hence halfway from -0.1581 to 0, about -0.079. Notes
// beyond the outer anchors take the end values.
float dsp_phy_reed_offset(const dsp_phy_reed_preset_t& preset, size_t t, int32_t k) {
  const float* v = preset.offsets[t];
  size_t a = 0;
  // Stops at the last segment at the latest, so that a + 1 stays a valid anchor. A note equal to
  // an inner anchor starts the next segment with x = 0.
  while (a + 2 < dsp_phy_reed_anchor_count && k >= dsp_phy_reed_anchor_notes[a + 1])
    ++a;
  const float n0 = dsp_phy_reed_anchor_notes[a], n1 = dsp_phy_reed_anchor_notes[a + 1];
  const float x = dsp_clamp((static_cast<float>(k) - n0) / (n1 - n0), 0.0f, 1.0f);
  return v[a] + (v[a + 1] - v[a]) * x;
}

// Builds the engine parameters for one block: preset controls are rescaled, the played controls
// and the note-dependent offsets are added, and most sums are clamped again because they can leave
// the range the engine works in.
dsp_phy_saxofony_t dsp_phy_reed_one(const dsp_phy_reed_preset_t& r, float note, float level, float loss_filter,
                                    float noise, float growl, float am_depth) {
  // The clamp keeps the correction index below within 0..72.
  const float n = dsp_clamp(note, static_cast<float>(dsp_phy_reed_first_note),
                            static_cast<float>(dsp_phy_reed_last_note));
  // The offsets use the rounded note and the correction the truncated one: note 60.7 reads the
  // offsets at 61 and correction entry 28.
  const int32_t k = static_cast<int32_t>(n + 0.5f);
  const auto offset = [&](size_t t) { return dsp_phy_reed_offset(r, t, k); };
  // Maps 0..1 to a whole octave of -1, 0 or 1: 0.851447 gives 0.70 and rounds to 1, 0.502065 gives
  // 0.004 and rounds to 0.
  const float octave = static_cast<float>(round_half_away(2.0f * r.octave_shift - 1.0f));
  const float correction = r.pitch_correction[static_cast<size_t>(n) - dsp_phy_reed_first_note];
  // Spreads 0..1 over -pi..pi before the soft clip, so a preset reflection of 0.5 means none and
  // the sign says which way the bore end reflects.
  const float b = dsp_soft_clip_limited(2.0f * pi * r.reflection - pi);
  const float modulation = dsp_clamp(offset(2) + r.pitch_modulation_base, 0.0f, 1.0f);

  dsp_phy_saxofony_t s;
  s.breath = dsp_clamp(level, 0.0f, 1.0f);
  // A transposition of 0.5 cancels the -12. Reed One at note 60 gives 60 - 12 + 15.19 - 1.20 + 0,
  // about 61.99.
  s.pitch = dsp_clamp(n - 12.0f + 24.0f * r.transposition + correction + 12.0f * octave, 32.0f, 116.0f);
  // The offset takes the sign of b, so a positive one strengthens the reflection in either
  // polarity.
  s.reflection = dsp_clamp(b + (b < 0.0f ? -0.25f : 0.25f) * offset(0), -1.0f, 1.0f);
  s.split = r.split;
  s.noise = dsp_clamp(noise + r.noise, 0.0f, 1.0f);
  s.noise_breath_shaping = r.noise_breath_shaping;
  s.reed_stiffness = r.reed_stiffness;
  s.stiffness_by_breath = r.stiffness_by_breath;
  s.reed_offset = 0.75f * r.reed_offset + 0.16f;
  s.growl = dsp_clamp(growl + r.growl + offset(1), 0.0f, 1.0f);
  s.note = n;
  // Five steps, -2..2: 0.221532 gives 0.886 + 0.5, truncated to 1, hence octave -1.
  s.growl_octave = static_cast<int8_t>(static_cast<int32_t>(4.0f * r.growl_octave + 0.5f) - 2);
  s.growl_ratio_index = static_cast<uint8_t>(6.0f * r.growl_ratio + 0.5f);
  // A modulation of 0.5 leaves the preset value alone. Above it, harder blowing lowers the depth,
  // by at most a quarter; below it, harder blowing raises it.
  s.pitch_modulation = dsp_clamp(r.pitch_modulation - 0.25f * level * level * (2.0f * modulation - 1.0f), 0.0f, 1.0f);
  s.growl_source = static_cast<uint8_t>(3.0f * r.growl_source + 0.5f);
  // The played depth is centred: 0.5 keeps the preset, 0 and 1 move it by a full unit before the
  // clamp.
  s.am_depth = dsp_clamp(2.0f * am_depth - 1.0f + r.am_depth, 0.0f, 1.0f);
  s.am_polarity = r.am_polarity >= 0.5f;
  s.reed_shape = r.reed_shape;
  s.dc_cutoff = r.dc_cutoff * r.dc_cutoff;
  s.alternative_reed = r.alternative_reed >= 0.5f;
  s.breath_brightness = r.breath_brightness;
  s.brightness = r.brightness;
  s.loss_cutoff = dsp_clamp(r.stiffness_by_breath * (loss_filter - 0.5f) + 0.25f * offset(3), 0.0f, 1.0f);
  // Gives 1..5. Flute's 0.709138 yields 3.84 and rounds to type 4; types 1 and 5 fall to the
  // default case of the loss filter.
  s.loss_filter_type = static_cast<uint8_t>(round_half_away(4.0f * r.loss_filter_type + 1.0f));
  s.dispersion = dsp_clamp(r.dispersion, 0.0f, 1.0f);
  s.noise_lowpass1 = r.noise_lowpass1;
  s.noise_lowpass2 = r.noise_lowpass2;
  s.output_gain = offset(4);
  return s;
}

// Splits the caller's buffer into four lines of dsp_phy_reed_line_size floats, core 0 first. Only
// pointers are kept, so the buffer must outlive their use.
void dsp_phy_saxofony::setup(float* lines) {
  for (size_t c = 0; c < 2; ++c)
    for (size_t l = 0; l < 2; ++l)
      core[c].line[l].data = lines + (2 * c + l) * dsp_phy_reed_line_size;
  clear_lines();
}

// Writes through the line pointers, so setup must have assigned them before this is called.
void dsp_phy_saxofony::clear_lines() {
  for (core_t& c : core)
    for (line_t& l : c.line) {
      for (size_t i = 0; i < dsp_phy_reed_line_size; ++i)
        l.data[i] = 0.0f;
      l.write = 0;
    }
  for (float& e : envelope)
    e = 0.0f;
}

// Renders up to 48 samples. Coefficients and targets are set once per block, while pressure,
// weights, gate and level move per sample.
void dsp_phy_saxofony::process(float* out, size_t count, bool gate, bool restart, const dsp_phy_saxofony_t& r) {
  // Loop delay in samples, one less than the period: an increment of 0.01 gives 99.
  const float d = 1.0f / dsp_osc_pitch_increment(r.pitch) - 1.0f;
  // At 48 kHz the two noise cutoffs span 500..6500 Hz and 20..3520 Hz, and the high-pass spans
  // 5..105 Hz. Squaring spreads the low end of the controls; dc_cutoff arrives already squared.
  const float c1 = one_pole(0.010416667f + 0.125f * r.noise_lowpass1 * r.noise_lowpass1);
  const float c2 = one_pole(0.00041666668f + 0.072916664f * r.noise_lowpass2 * r.noise_lowpass2);
  const float hp_coefficient = one_pole(0.00010416667f + 0.0020833334f * r.dc_cutoff);

  // A new note goes to the idle core; one that arrives during a crossfade waits for its end.
  if (restart || restart_pending) {
    if (crossfade_running) {
      // The flag is tested once per block, so several restarts during one fade merge into a single
      // note, which takes the pitch current when it finally starts.
      restart_pending = true;
    } else {
      // The core that was sounding keeps its note and delay target, so its pitch stays put while
      // it fades out.
      active ^= 1;
      core_t& c = core[active];
      c.note = r.pitch;
      c.lfo_increment = dsp_osc_pitch_increment(c.note);
      c.target_delay = d;
      restart_pending = false;
      incoming = 0.0f;
      outgoing = 1.0f;
      crossfade_running = true;
    }
  }
  // The gains before and after the clipper move in opposite directions and sum to 2.4: shape 0
  // gives 0.641 and 1.759, shape 1 gives 1.199 and 1.201.
  const float post = 1.759f - 0.558f * r.reed_shape, pre = 0.641f + 0.558f * r.reed_shape;

  // The cutoffs rise with breath and with the core's own note, hence one set per core. The limits,
  // 20 Hz to 16 kHz at 48 kHz, keep the tangent positive and finite, which holds the all-pass
  // coefficient strictly between -1 and 1.
  for (core_t& c : core) {
    const float base = (r.breath + r.breath_brightness) * 0.025f;
    const float v = 0.022916667f * r.brightness + base + 0.047916666f * r.breath - 0.012395834f;
    const float u = 0.020833334f * r.breath - 0.0033333339f + base;
    const float o = (c.note / 127.0f + r.loss_cutoff) * (base + 0.10208333f);
    const float wa = dsp_clamp(dsp_clamp(v + o, 0.0f, 1.0f), 0.00041666668f, 0.33333334f) * pi;
    const float wb = dsp_clamp(dsp_clamp(o + u, 0.0f, 1.0f), 0.00041666668f, 0.33333334f) * pi;
    const float ga = dsp_waveguide_tan(wa), gb = dsp_waveguide_tan(wb);
    c.stage_a.g = ga;
    c.stage_a.h = 1.0f / (1.0f + ga);
    c.stage_c_k = (ga - 1.0f) / (ga + 1.0f);
    c.stage_b.g = gb;
    c.stage_b.h = 1.0f / (1.0f + gb);
  }
  // During a fade neither core follows pitch changes; the new core keeps the target it was given
  // at its start.
  if (!crossfade_running)
    core[active].target_delay = d;
  // A dispersion of 0.5 means rho = 0 and a scale of 1. Without the limit, rho = 1 would make the
  // scale zero and its reciprocal in run_cores infinite.
  const float rho = dsp_clamp(2.0f * r.dispersion - 1.0f, -0.999f, 0.999f);
  const float in_scale = std::sqrt((1.0f - rho) / (1.0f + rho));

  // Mouth pressure: the breath's rise adds a puff, noise shaped by the breath rides on top.
  uint32_t words[48];
  // The stack buffers hold 48 samples; output past that is left unwritten.
  count = count < 48 ? count : 48;
  dsp_random_block(words, static_cast<uint32_t>(count));
  float mouth[48];
  // The loops keep the state in locals: their stores into the lines and the output could otherwise
  // alias the members, which would be reloaded at every sample.
  float s_breath = breath_smoothed, s_noise1 = noise1, s_noise2 = noise2;
  const float breath = r.breath, noise = r.noise, shaping = r.noise_breath_shaping;
  for (size_t i = 0; i < count; ++i) {
    const float previous = s_breath;
    dsp_one_pole_step(s_breath, breath, dsp_one_pole_25ms_per_sample);
    const float dj = s_breath - previous;
    const float puff = dj > 0.0f ? 0.998f * dj : 0.0f;
    // The square root saturates at a breath of about 0.71; a breath of 0.5 gives 0.84. The puff is
    // added after the clamp, so an attack can exceed 1.
    float k = dsp_clamp(std::sqrt(1.4f * at_least(s_breath, 0.0f)), -1.0f, 1.0f) + puff;
    if (k < 0.0001f)
      k = 0.0f;
    // Kept in a member because run_cores scales the alternative reed's output with it.
    envelope[i] = k;
    // The random word is mapped to -1..1. With shaping at 1, noise fades out as the breath nears
    // 1.
    const float e = (1.0f - std::sqrt(at_least(s_breath, 0.0f)) * shaping) *
                    (static_cast<float>(words[i]) * (1.0f / 2147483648.0f) - 1.0f);
    s_noise1 += (e - s_noise1) * c1;
    s_noise2 += (s_noise1 - s_noise2) * c2;
    // Subtracting the second low-pass from the first leaves a band of noise. The steady pressure
    // drops by up to 10% as noise rises.
    mouth[i] = std::sqrt(1.4f * k) * noise * (s_noise1 - s_noise2) + k * (1.0f - 0.1f * noise);
  }
  breath_smoothed = s_breath, noise1 = s_noise1, noise2 = s_noise2;

  float a[48], b[48];
  run_cores(mouth, a, b, count, r, pre, post, hp_coefficient, rho, in_scale);

  const float g = gate ? 1.0f : 0.0f, level = 1.0f + r.output_gain;
  float s_incoming = incoming, s_outgoing = outgoing, s_gate = gate_smoothed, s_level = output_level;
  bool running = crossfade_running;
  for (size_t i = 0; i < count; ++i) {
    if (running) {
      s_outgoing -= crossfade_step;
      s_incoming += crossfade_step;
      // Repeated float steps need not land exactly on 0 and 1, so either end stops the fade and
      // both weights are then set exactly.
      if (s_outgoing <= 0.00001f || s_incoming >= 1.0f) {
        s_outgoing = 0.0f;
        s_incoming = 1.0f;
        running = false;
      }
    }
    // a is core 0 and b is core 1, so the rising weight goes to whichever is active.
    const float w0 = active == 0 ? s_incoming : s_outgoing, w1 = active == 0 ? s_outgoing : s_incoming;
    dsp_one_pole_step(s_gate, g, dsp_one_pole_100ms_per_sample);
    // Smoothing 1 + gain rather than the gain lets an offset of -1 reach exactly 0 (silence)
    // instead of stopping an ulp short of -1.
    dsp_one_pole_step(s_level, level, dsp_one_pole_100ms_per_sample);
    out[i] = s_level * s_gate * (w0 * a[i] + w1 * b[i]);
  }
  incoming = s_incoming, outgoing = s_outgoing, gate_smoothed = s_gate, output_level = s_level;
  crossfade_running = running;
}

// Advances both cores over the block, including the one whose weight is zero. It reads the
// envelope that process has just filled for the same samples.
void dsp_phy_saxofony::run_cores(const float* mouth, float* out0, float* out1, size_t count,
                                 const dsp_phy_saxofony_t& r, float pre, float post, float hp_coefficient, float rho,
                                 float in_scale) {
  const int32_t octave = r.growl_octave + 2;
  const float growl_ratio = growl_octave_ratios[octave < 0 ? 0 : octave > 4 ? 4 : octave];
  const float growl_fraction = growl_ratios[r.growl_ratio_index < 7 ? r.growl_ratio_index : 6];
  // The fourth power keeps low settings subtle: a growl of 0.5 gives a depth of 0.0625.
  const float g2 = r.growl * r.growl, growl_depth = g2 * g2;
  const float reflection = r.reflection - 0.05f * r.breath;
  const float stiffness = r.reed_stiffness + 0.5f * r.breath * r.stiffness_by_breath;
  const float reed_offset = r.reed_offset, reed_shape = r.reed_shape, pitch_modulation = r.pitch_modulation;
  const float split = r.split, am_depth = r.am_depth, out_scale = 1.0f / in_scale;
  const bool alternative = r.alternative_reed, am_polarity = r.am_polarity;
  const uint8_t growl_source = r.growl_source, loss_type = r.loss_filter_type;

  // Each core's state in locals: the stores into the lines and the output could otherwise alias
  // it, and it would be reloaded at every sample. The two cores take their samples in turn, so
  // that the processor overlaps their two independent feedback loops.
  struct lane_t {
    float* out;
    float lfo_step, target_delay, stage_c_k;
    float lfo_phase, reed_hp, growl_smoothed, delay;
    lowpass_t stage_a, stage_b;
    dsp_allpass_lowpass stage_c;
    dsp_dispersion_allpass dispersion;
    line_t line0, line1;
  };
  // The values must follow the field order of lane_t. The copied lines still point to the same
  // delay memory; only their positions and last samples are local.
  const auto load = [&](const core_t& c, float* out) {
    return lane_t{out,
                  c.lfo_increment * growl_ratio * growl_fraction, c.target_delay, c.stage_c_k,
                  c.lfo_phase, c.reed_hp, c.growl_smoothed, c.delay,
                  c.stage_a, c.stage_b,
                  c.stage_c,
                  c.dispersion,
                  c.line[0], c.line[1]};
  };
  // Leaves out the step, target and all-pass coefficient, which stay constant during the block.
  // The line write positions must go back, or the next block would resume at the wrong place.
  const auto store = [](const lane_t& l, core_t& c) {
    c.lfo_phase = l.lfo_phase, c.reed_hp = l.reed_hp, c.growl_smoothed = l.growl_smoothed, c.delay = l.delay;
    c.stage_a = l.stage_a, c.stage_b = l.stage_b, c.stage_c = l.stage_c, c.dispersion = l.dispersion;
    c.line[0] = l.line0, c.line[1] = l.line1;
  };

  // The commuted loss filter: a one-pole low-pass (a) or the all-pass-based one (c), each mixed
  // with 1% of its input, alone or followed by a second one-pole (b), as `loss_type` selects.
  const auto loss = [loss_type](lane_t& l, float x) {
    constexpr float dry = 0.01f;
    const auto a = [&](float in) {
      const float lp = l.stage_a.process(in);
      return lp + dry * (in - lp);
    };
    const auto allpass = [&](float in) {
      const float y = l.stage_c.process(in, l.stage_c_k);
      return y + dry * (in - y);
    };
    switch (loss_type) {
    case 2: return a(x);
    case 3: return l.stage_b.process(a(x));
    case 4: return l.stage_b.process(allpass(x));
    default: return allpass(x);
    }
  };

  const auto sample = [&](lane_t& l, size_t i) {
    l.lfo_phase += l.lfo_step;
    // One subtraction suffices as long as the step is at most 1.
    if (l.lfo_phase > 1.0f)
      l.lfo_phase -= 1.0f;
    const float s = dsp_osc_sine(l.lfo_phase);
    const float x = (growl_depth * s + 1.0f) * mouth[i];
    // line0.last and line1.last still hold the reads of the previous sample, which closes the
    // feedback loop without needing this sample's result.
    const float lossy = loss(l, l.line0.last) * reflection;
    const float bore = lossy - l.line1.last;
    const float dp = x - bore;

    // The pressure difference across the reed moves its opening around the rest offset, limited to
    // -1..1.
    const float y = dsp_clamp(dp * stiffness + reed_offset, -1.0f, 1.0f);
    const float z = dsp_soft_clip_limited(2.0f * y + 0.5f);
    float q = x - 0.5f * dp * (z + y);
    float j;
    if (alternative) {
      const float t = q - 0.5f * reed_shape;
      // This cubic meets the limits smoothly: t = 1 gives exactly 1 with zero slope, and t = 0.5
      // gives 0.6875.
      const float cl = t < -1.0f ? -1.0f : t > 1.0f ? 1.0f : (1.5f - 0.5f * t * t) * t;
      // reed_hp follows the slow part of the signal, and subtracting it stops a constant pressure
      // from building up in the loop.
      l.reed_hp += (cl - lossy - l.reed_hp) * hp_coefficient;
      j = cl - lossy - l.reed_hp;
    } else {
      const float cl = dsp_soft_clip_limited(q * pre) * post;
      l.reed_hp += (cl - l.reed_hp) * hp_coefficient;
      // q is overwritten here, so growl source 2 hears the clipped, high-passed signal in this
      // branch but the raw one in the alternative branch.
      q = cl - l.reed_hp;
      j = q - lossy;
    }
    const float ap = l.dispersion.process(j, rho, in_scale, out_scale);

    float g = 0.0f;
    // Source 3 swings at twice the growl rate because the sine is squared. Source 0 leaves g at 0,
    // so the modulation dies away.
    switch (growl_source) {
    case 3: g = s * s; break;
    case 2: g = dsp_soft_clip_limited(2.5f * q); break;
    case 1: g = dsp_soft_clip_limited(std::fabs(2.5f * dp)); break;
    default: break;
    }
    l.growl_smoothed += (g - l.growl_smoothed) * growl_smoothing;
    // g can reach -1, so full modulation could shrink the delay to nothing; the floor keeps the
    // factor positive.
    const float m = at_least(l.growl_smoothed * pitch_modulation + 1.0f, 0.001f);

    dsp_one_pole_step(l.delay, l.target_delay, 0.9305503f);
    const float total = l.delay * m;
    const float d1 = total * split;
    // Both lines are read before their push, so the delays count from the samples already stored.
    l.line1.last = l.line1.read(at_least(d1, 4.0f));
    l.line1.push(lossy);
    l.line0.last = l.line0.read(at_least(total - d1, 4.0f));
    l.line0.push(ap);

    // Multiplying the bore by 1 + dp is amplitude modulation by the reed; the polarity flips it,
    // and the depth sets how much is added to the plain bore signal.
    float w = (dp + 1.0f) * bore;
    if (!am_polarity)
      w = -w;
    w = w * am_depth + bore;
    // The alternative reed follows the breath envelope, with 0.1 added so that the tail still
    // sounds when the breath stops.
    l.out[i] = alternative ? w * (envelope[i] + 0.1f) : w * 0.5f;
  };

  lane_t lane0 = load(core[0], out0), lane1 = load(core[1], out1);
  for (size_t i = 0; i < count; ++i) {
    sample(lane0, i);
    sample(lane1, i);
  }
  // Without these copies the filters, delays and phases would restart from the old state at the
  // next block.
  store(lane0, core[0]);
  store(lane1, core[1]);
}
