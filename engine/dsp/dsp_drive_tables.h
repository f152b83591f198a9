#pragma once
// Input drive and makeup gain of the saturating input stages (amplifier, cross-fader family):
// 64 breakpoints each over a gain position 0..1, the drive rising from 0 to 24 and the makeup
// keeping a soft-clipped sine near full level.

#include "engine/dsp/dsp_math.h"

#include <cstddef>

inline constexpr size_t dsp_drive_table_size = 64;

inline constexpr float dsp_drive_table[dsp_drive_table_size] = {
    0.0f, 0.007934508f, 0.01585702f, 0.023755547f, 0.031618156f, 0.039433062f, 0.047188833f, 0.054874703f,
    0.062481035f, 0.069999985f, 0.07742638f, 0.084758826f, 0.092001066f, 0.099163756f, 0.106266424f, 0.11333992f,
    0.12042923f, 0.12759665f, 0.13492556f, 0.14252454f, 0.15053214f, 0.15912208f, 0.16850917f, 0.17895567f,
    0.19077851f, 0.20435697f, 0.2201412f, 0.2386615f, 0.26053816f, 0.28649247f, 0.31735814f, 0.35409385f,
    0.39779663f, 0.44971618f, 0.51127005f, 0.58405983f, 0.6698885f, 0.7707787f, 0.888992f, 1.0270493f,
    1.1877528f, 1.3742082f, 1.5898491f, 1.8384621f, 2.1242132f, 2.4516752f, 2.8258579f, 3.2522366f,
    3.7367861f, 4.286012f, 4.906987f, 5.6073856f, 6.3955216f, 7.2803893f, 8.271703f, 9.379937f,
    10.616376f, 11.993152f, 13.523297f, 15.220795f, 17.100624f, 19.178816f, 21.472507f, 24.0f};

inline constexpr float dsp_makeup_table[dsp_drive_table_size] = {
    3.1395125f, 3.2322974f, 3.324749f, 3.4163437f, 3.506541f, 3.5947928f, 3.6805553f, 3.7632985f,
    3.8425162f, 3.9177322f, 3.9885042f, 4.0544195f, 4.1150875f, 4.17012f, 4.2191024f, 4.2615623f,
    4.296916f, 4.3244195f, 4.343107f, 4.351734f, 4.3487277f, 4.33216f, 4.2997622f, 4.2489977f,
    4.1772175f, 4.0819173f, 3.9610896f, 3.813653f, 3.6398864f, 3.4417756f, 3.2231624f, 2.9896083f,
    2.7479591f, 2.5056815f, 2.270109f, 2.047763f, 1.8438731f, 1.6621382f, 1.504716f, 1.3723595f,
    1.2646228f, 1.1800743f, 1.1164871f, 1.071017f, 1.0404012f, 1.0212106f, 1.0101525f, 1.0043736f,
    1.0016726f, 1.0005598f, 1.0001615f, 1.0000396f, 1.0000081f, 1.0000013f, 1.0000002f, 1.0f,
    1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

struct dsp_drive_gains {
  float drive;
  float makeup;
};

// The two tables at 62 g (entry j = trunc(62 g) and the next); g >= 1 gives drive 24, makeup 1.
inline dsp_drive_gains dsp_drive_lookup(float g) {
  if (g >= 1.0f)
    return {24.0f, 1.0f};
  const float x = 62.0f * dsp_clamp(g, 0.0f, 1.0f);
  const size_t j = static_cast<size_t>(x);
  const float f = x - static_cast<float>(j);
  return {dsp_drive_table[j] + (dsp_drive_table[j + 1] - dsp_drive_table[j]) * f,
          dsp_makeup_table[j] + (dsp_makeup_table[j + 1] - dsp_makeup_table[j]) * f};
}
