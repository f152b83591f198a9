#include "engine/fx/rotary/dsp_rotary_speaker.h"

#include "engine/dsp/dsp_math.h"
#include "engine/osc/synth_dsp_osc_factory.h"

#include <cstring>

float dsp_rotary_speaker::line_t::process(float x, float m) {
  const float size = static_cast<float>(capacity);
  data[index] = x;
  index = index + 1 < capacity ? index + 1 : 0;
  float q = static_cast<float>(index) - m;
  if (q < 0.0f)
    q += size;
  else if (q > size)
    q -= size;
  size_t j = static_cast<size_t>(q);
  const float frac = q - static_cast<float>(j);
  if (j >= capacity)
    j = 0;
  const size_t next = j + 1 < capacity ? j + 1 : 0;
  return data[j] + (data[next] - data[j]) * frac;
}

void dsp_rotary_speaker::setup(float* buffer) {
  std::memset(buffer, 0, buffer_bytes);
  line1 = {buffer, capacity, 0};
  line2 = {buffer + capacity, capacity, 0};
}

float dsp_rotary_rotor::step(float speed, float amount) {
  constexpr float c = dsp_one_pole_100ms_per_sample;
  // 0.5 Hz at 0 rising by 0.0508 Hz a step; 127 is exactly 7 Hz.
  const float rate = speed < 127.0f ? 0.000010416667f + 0.0000010579427f * speed : 0.00014583333f;
  increment = rate + (increment - rate) * c;
  depth = amount + (depth - amount) * c;
  phase += increment;
  if (phase >= 1.0f)
    phase -= 1.0f;
  return dsp_osc_sine(phase) * depth;
}
