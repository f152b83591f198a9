#pragma once
// A saturating stage: x times an input drive into the soft clip, then times a makeup gain. Both
// gains follow their targets (dsp_drive_lookup) per sample with the 100 ms one-pole, from 0 after
// creation.

#include "engine/dsp/dsp_drive_tables.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_soft_clip.h"

#include <cstddef>

struct dsp_drive_stage {
  void process(float* x, size_t n, dsp_drive_gains target) {
    for (size_t i = 0; i < n; ++i) {
      dsp_one_pole_step(drive, target.drive, dsp_one_pole_100ms_per_sample);
      const float y = dsp_soft_clip_limited(drive * x[i]);
      dsp_one_pole_step(makeup, target.makeup, dsp_one_pole_100ms_per_sample);
      x[i] = makeup * y;
    }
  }

  float drive = 0.0f;
  float makeup = 0.0f;
};
