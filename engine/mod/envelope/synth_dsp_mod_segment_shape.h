#pragma once
// The segment shape shared by the envelope kinds.

// The straight line of a dsp_envelope segment's shape (0 concave .. 1 convex).
inline constexpr float synth_dsp_mod_segment_linear = 0.5f;
