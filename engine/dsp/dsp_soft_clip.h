#pragma once
// Soft clip x (x^2 + 27) / (9 x^2 + 27): the rational approximation of tanh that meets +-1 with a
// flat slope at x = +-3.

// The curve itself, for callers that keep their input within -3..3.
inline float dsp_soft_clip(float x) {
  const float x2 = x * x;
  return x * (x2 + 27.0f) / (9.0f * x2 + 27.0f);
}

// The curve limited to -1 below -3 and +1 above 3; NaN gives -1.
inline float dsp_soft_clip_limited(float x) {
  if (!(x >= -3.0f))
    return -1.0f;
  if (x > 3.0f)
    return 1.0f;
  return dsp_soft_clip(x);
}

// The input limit of dsp_soft_clip_limited: -3..3, NaN giving -3. The curve gives exactly -1 and
// +1 at -3 and 3 (3 x 36 / 108), so dsp_soft_clip(dsp_soft_clip_limit(x)) is
// dsp_soft_clip_limited(x); as two loops over a block, each without branches, both vectorise.
inline float dsp_soft_clip_limit(float x) {
  const float y = x > -3.0f ? x : -3.0f;
  return y < 3.0f ? y : 3.0f;
}
