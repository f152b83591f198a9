// Rendering of one engine block over all voices.

#include "engine/poly/synth_poly_renderer.h"

#include "engine/voice/synth_dsp_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <new>

namespace {

constexpr size_t block = synth_dsp_block_size;
static_assert(block % 4 == 0, "the silence test reads a block four samples at a time");
constexpr size_t byte_arp_enabled = 87;
constexpr uint8_t arp_latch = 2;

// Limiter: the envelope follows the peak (left, right or side) fast upward and slowly downward;
// above 1 it scales the signal to 0.8 of its peak, then a soft clip rounds what is left.
constexpr float limiter_attack = 0.05f;
constexpr float limiter_release = 0.00002f;
constexpr float limiter_ceiling = 0.8f;

float soft_clip(float y) {
  // x (x^2 + 27) / (9 x^2 + 27) reaches 1 at |x| = 3 and would rise again beyond it.
  y = std::clamp(y, -3.0f, 3.0f);
  const float y2 = y * y;
  return y * (y2 + 27.0f) / (9.0f * y2 + 27.0f);
}

// Zeroed memory from calloc: the system hands out a block this large as fresh pages that read as
// zeros until written, so nothing is touched, and made resident, before a voice writes it.
uint8_t* zeroed_arenas(size_t bytes) {
  void* arenas = std::calloc(bytes, 1);
  if (!arenas)
    throw std::bad_alloc();
  return static_cast<uint8_t*>(arenas);
}

int16_t detune_of(const VelorExternalTuner* tuner, uint8_t note) {
  if (!tuner)
    return 0;
  const int cents = tuner->VelorExternalTunerDetuned(note);
  return static_cast<int16_t>(std::clamp(cents, -32768, 32767));
}

} // namespace

synth_poly_renderer::synth_poly_renderer()
    : arenas_(zeroed_arenas(voice_count * synth_dsp::arena_size)),
      voices_(std::make_unique<synth_dsp[]>(voice_count)) {
  for (size_t i = 0; i < voice_count; ++i)
    voices_[i].setup(arenas_.get() + i * synth_dsp::arena_size);
  used_[0] = true;
}

// A voice is built zeroed and then set up: so is one rebuilt. Its modules live in its arena and
// hold nothing outside it, so they need no destruction.
void synth_poly_renderer::setup_voice(size_t index) {
  synth_dsp* voice = &voices_[index];
  std::destroy_at(voice);
  std::construct_at(voice);
  voice->setup(arenas_.get() + index * synth_dsp::arena_size);
  touched_[index] = false;
}

void synth_poly_renderer::hard_reset() {
  for (size_t i = 0; i < voice_count; ++i)
    if (touched_[i])
      setup_voice(i);
  std::fill(std::begin(working_), std::end(working_), uint8_t{0});
  std::fill(std::begin(meters_), std::end(meters_), 0.0f);
  std::fill(std::begin(mapping_outputs_), std::end(mapping_outputs_), 0.0f);
  snapshotter_ = {};
  snapshot_ = {};
  monitor_ = synth_dsp_monitor_none;
  limiter_ = {};
  std::fill(std::begin(used_), std::end(used_), false);
  std::fill(std::begin(sounding_), std::end(sounding_), false);
  std::fill(std::begin(last_heard_), std::end(last_heard_), uint32_t{0});
  used_[0] = true;
  snapshot_voice_ = 0;
  soft_reset_ = true;
  hard_reset_ = true;
  last_time_ = 0;
}

void synth_poly_renderer::use_voice(size_t index, bool used) {
  if (index >= voice_count)
    return;
  used_[index] = used;
  if (used) {
    sounding_[index] = true;
    last_heard_[index] = last_time_;
  }
}

float synth_poly_renderer::master_gain(float master) {
  const float x = std::isfinite(master) ? std::min(std::fabs(master), 1.0f) : 0.0f;
  const float g = 1.25f * (synth_dsp_curve_read(synth_dsp_curve_concave, x) +
                           synth_dsp_curve_read(synth_dsp_curve_linear, x)) * 0.5f;
  return master < 0.0f ? -g : g;
}

void synth_poly_renderer::process(const uint8_t* patch, const synth_input_t* inputs, size_t count, float master,
                                  bool limiter, size_t warm_voice, const tuning_table_t& tuning, uint32_t time,
                                  const float* in_left, const float* in_right, float* out_left, float* out_right,
                                  const VelorExternalTuner* tuner) {
  count = std::min(count, voice_count);
  // While a soft reset is pending the voices fade out on the patch they were playing; a hard
  // reset rebuilds them from the current one.
  if (!soft_reset_ || hard_reset_)
    std::memcpy(working_, patch, patch_param_bytes);
  std::fill(out_left, out_left + block, 0.0f);
  std::fill(out_right, out_right + block, 0.0f);

  bool reset = hard_reset_;
  if (!hard_reset_) {
    const float gain = master_gain(master);
    const bool latched = working_[byte_arp_enabled] == arp_latch;
    size_t faded = 0;
    size_t run = 0;
    float voice_left[block];
    float voice_right[block];
    for (size_t i = 0; i < count; ++i) {
      synth_dsp& voice = voices_[i];
      if (!used_[i]) {
        if (i == warm_voice) {
          touched_[i] = true;
          voice.process(inputs[i], in_left, in_right, voice_left, voice_right, working_, gain, soft_reset_,
                        detune_of(tuner, inputs[i].last_note), time, tuning, nullptr, monitor_);
        }
        continue;
      }
      touched_[i] = true;
      const bool snapshot_voice = i == snapshot_voice_;
      if (snapshot_voice) {
        voice.head.meters = meters_;
        voice.head.mapping_outputs = mapping_outputs_;
      }
      const bool done = voice.process(inputs[i], in_left, in_right, voice_left, voice_right, working_, gain,
                                      soft_reset_, detune_of(tuner, inputs[i].last_note), time, tuning,
                                      snapshot_voice ? &snapshotter_ : nullptr, monitor_);
      if (snapshot_voice) {
        snapshot_ = voice.head;
        voice.head.meters = nullptr;
        voice.head.mapping_outputs = nullptr;
      }
      for (size_t k = 0; k < block; ++k) {
        out_left[k] += voice_left[k];
        out_right[k] += voice_right[k];
      }
      if (is_heard(voice_left, voice_right)) {
        sounding_[i] = true;
        last_heard_[i] = time;
      } else if (time - last_heard_[i] > silence_ms) {
        sounding_[i] = false;
        if (!latched && inputs[i].held.count == 0)
          used_[i] = false;
      }
      ++run;
      faded += done ? 1 : 0;
    }
    if (limiter)
      limiter_.process(out_left, out_right, block);
    reset = soft_reset_ && faded == run;
  }
  if (reset)
    reset_voices(count);
  last_time_ = time;
}

void synth_poly_limiter::process(float* left, float* right, size_t n) {
  float env = envelope;
  for (size_t k = 0; k < n; ++k) {
    const float e = std::max({std::fabs(left[k]), std::fabs(right[k]), std::fabs(right[k] - left[k])});
    env += (e - env) * (e > env ? limiter_attack : limiter_release);
    const float gain = env > 1.0f ? limiter_ceiling / env : limiter_ceiling;
    left[k] = soft_clip(left[k] * gain);
    right[k] = soft_clip(right[k] * gain);
  }
  envelope = env;
}

bool synth_poly_renderer::is_heard(const float* left, const float* right) {
  // A NaN anywhere makes the running sum NaN, or comes after it passed the threshold: not heard.
  // Otherwise the running sum never falls, so it is heard when the whole sum reaches the
  // threshold. Four partial sums side by side give that sum with other roundings, off by at most
  // 96 x 2^-24 of it: outside a far wider margin around the threshold they decide alike, and
  // inside it the running sum decides.
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  __m128 sum = _mm_setzero_ps();
  __m128 nan = _mm_setzero_ps();
  for (size_t k = 0; k < block; k += 4) {
    const __m128 l = _mm_loadu_ps(left + k);
    const __m128 r = _mm_loadu_ps(right + k);
    sum = _mm_add_ps(sum, _mm_add_ps(_mm_and_ps(l, magnitude), _mm_and_ps(r, magnitude)));
    nan = _mm_or_ps(nan, _mm_or_ps(_mm_cmpunord_ps(l, l), _mm_cmpunord_ps(r, r)));
  }
  if (_mm_movemask_ps(nan) != 0)
    return false;
  alignas(16) float part[4];
  _mm_store_ps(part, sum);
  const float level = (part[0] + part[1]) + (part[2] + part[3]);
  constexpr float margin = 1e-3f;
  if (level >= silence_threshold * (1.0f + margin))
    return true;
  if (level < silence_threshold * (1.0f - margin))
    return false;
  return block_level(left, right) >= silence_threshold;
}

float synth_poly_renderer::block_level(const float* left, const float* right) {
  float level = 0.0f;
  for (size_t k = 0; k < block; ++k)
    level += std::fabs(left[k]) + std::fabs(right[k]);
  return level;
}

void synth_poly_renderer::reset_voices(size_t count) {
  limiter_ = {};
  soft_reset_ = false;
  hard_reset_ = false;
  for (size_t i = 0; i < count; ++i) {
    last_heard_[i] = 0;
    touched_[i] = true;
    voices_[i].reset(working_);
  }
  std::fill(std::begin(meters_), std::end(meters_), 0.0f);
  std::fill(std::begin(mapping_outputs_), std::end(mapping_outputs_), 0.0f);
  std::fill(std::begin(used_), std::end(used_), false);
  std::fill(std::begin(sounding_), std::end(sounding_), false);
  used_[0] = true;
}
