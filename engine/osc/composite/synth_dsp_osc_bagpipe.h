#pragma once
// Bagpipe (ordinal 27): a saw-square chanter plays the notes from C4 up, a drone of three saws
// (root, octave below, fifth above) sounds the pitch class of the last note below C4 (or of the
// chanter when the drone starts) in the octave above C3. Both pass drive stages into a shared
// folding waveshaper and three ladder filters. Bytes 1..3 give the pitch, 4 the chanter's pulse
// width, 5 its saw-to-square crossfade, 6 the drone level (0: the notes below C4 set it), 7 the
// event lane that bends a chanter note up from 2 semitones. It applies the level itself; at level 0
// the drone stops with the chanter and the waveshaper's offset is gated away.

#include "engine/dsp/dsp_drive_stage.h"
#include "engine/dsp/dsp_envelope.h"
#include "engine/dsp/dsp_level_gate.h"
#include "engine/fx/filter/dsp_filter_ladder.h"
#include "engine/osc/tressel/dsp_braids_analog.h"
#include "engine/osc/tressel/dsp_braids_fold.h"
#include "engine/voice/synth_dsp_module.h"

class synth_dsp_osc_bagpipe final : public synth_dsp_osc {
public:
  synth_dsp_osc_bagpipe();
  void process(synth_dsp_osc_process_param_t& param) override;
  bool uses_level_internally() const override { return true; }

  dsp_braids_saw_square chanter;
  dsp_braids_multiple<dsp_braids_multiple_shape::saw> drone;
  dsp_drive_stage chanter_drive;
  dsp_drive_stage drone_drive;
  float crossfade = 0.0f;
  dsp_filter_ladder ladder1;
  dsp_filter_ladder ladder2;
  dsp_filter_ladder ladder3;
  dsp_envelope chanter_envelope;
  dsp_envelope drone_envelope;
  float chanter_pitch = 60.0f;
  float drone_pitch = 0.0f;
  float remembered_drone_level = 0.0f;
  bool drone_started = false;
  float chanter_position = 0.0f;
  float drone_position = 0.0f;
  float cutoff2 = 0.0f;
  float cutoff3 = 0.0f;
  float previous_output_gain = 0.0f;
  float output_gain = 0.0f;
  dsp_level_gate gate;
};
