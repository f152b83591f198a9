#pragma once
// The output gain shared by the level and brightness followers.

// Follower gain of a decoded byte x: x/32 below 127 (unity at 32), 4 at 127.
inline float synth_dsp_mod_follower_gain(float x) { return x < 127.0f ? x * (1.0f / 32.0f) : 4.0f; }
