/*
 * Derives a gain from the detector, sample by sample: its smoothed magnitude in dB drives the open
 * flag, the flag drives the envelope, and the envelope sets the gain on the audio. That state
 * carries over between calls. The lookahead modes need setup first, since the ring pointer starts
 * null.
 */
#include "engine/fx/dynamics/dsp_noise_gate.h"

#include "engine/dsp/dsp_fast_math.h"
#include "engine/dsp/dsp_table.h"

namespace {

// Per-sample factors for a 60 dB fall at 48 kHz: 0.99712497 to the power 2400 is about 0.001, so
// 50 ms.
constexpr float attack_table[] = {0.2370265f, 0.99712497f, 0.99856144f, 0.99904072f, 0.99904072f};
constexpr float hold_seconds[] = {0.001f, 0.01f, 0.1f, 1.0f};
constexpr float release_table[] = {0.2370265f, 0.97161889f, 0.99856144f, 0.99985605f, 0.99985605f};
constexpr float lookahead_table[] = {0.0f, 72.0f, 480.0f};

} // namespace

void dsp_noise_gate::process(const float* in, const float* detector, float* delayed, float* out, size_t count,
                             float threshold, float hysteresis, float attenuation, float attack, float hold,
                             float release, uint8_t lookahead_mode, bool inverted) {
  const float attack_coefficient = dsp_table_lookup(attack_table, 3.0f * attack);
  const int32_t hold_samples = static_cast<int32_t>(dsp_table_lookup(hold_seconds, 3.0f * hold) * 48000.0f);
  const float release_coefficient = dsp_table_lookup(release_table, 3.0f * release);
  const float depth = 60.0f * (1.0f - threshold) * (1.0f - threshold);
  const float band = 24.0f * hysteresis * hysteresis;
  const float range = 60.0f * (1.0f - attenuation) * (1.0f - attenuation);
  const float* audio = in;
  if (lookahead_mode == 1 || lookahead_mode == 2) {
    lookahead.process(in, delayed, count, lookahead_table[lookahead_mode]);
    audio = delayed;
  }
  for (size_t n = 0; n < count; ++n) {
    const float x = detector[n] < 0.0f ? -detector[n] : detector[n];
    level = x + (level - x) * 0.9857073f;
    const float db = dsp_db_from_magnitude(level);
    // With threshold and hysteresis at 0.5, depth is 15 and band 6: opens at -15 dB, closes below
    // -21; inverted, opens at or below -15, closes above -9.
    if (!open && (inverted ? db <= -depth : db >= -depth)) {
      open = true;
      hold_counter = hold_samples;
    }
    if (open) {
      // The counter is loaded only on opening, and the closing level is not tested until it
      // reaches 0.
      if (hold_counter > 0)
        --hold_counter;
      else if (inverted ? db > band - depth : db < -depth - band)
        open = false;
    }
    envelope = open ? 1.0f + (envelope - 1.0f) * attack_coefficient : envelope * release_coefficient;
    out[n] = dsp_gain_from_db(envelope * range - range) * audio[n];
  }
}
