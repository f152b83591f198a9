#include "engine/osc/composite/synth_dsp_osc_bagpipe.h"

#include "engine/dsp/dsp_gain_ramp.h"
#include "engine/dsp/dsp_math.h"
#include "engine/dsp/dsp_pitch_tables.h"
#include "engine/osc/composite/dsp_composite_waveshaper.h"
#include "engine/osc/synth_dsp_osc_factory.h"
#include "engine/osc/tressel/synth_dsp_osc_tressel.h"
#include "patch/metapatch_modules.h"

static_assert(synth_dsp_osc_fits<synth_dsp_osc_bagpipe>);

namespace {

constexpr float lowest_chanter_note = 60.0f;
constexpr float drone_octave = 48.0f;
constexpr float bend = 2.0f; // semitones of both pitch envelopes

// Two segments, each a level and a time position; the zero-time one is skipped.
void configure(dsp_envelope& e, float rise, float fall) {
  e.segments[0] = {0.0f, rise, 0.5f};
  e.segments[1] = {1.0f, fall, 0.5f};
  e.count = 2;
  e.end_level = 0.0f;
  e.hard_restart = true;
}

float pitch_class_in_drone_octave(float p) {
  return static_cast<float>(static_cast<int32_t>(p) % 12) + drone_octave;
}

} // namespace

synth_dsp_osc_bagpipe::synth_dsp_osc_bagpipe() {
  // The chanter bends up over about 41 ms and drops back; the drone starts 2 semitones flat and
  // rises to pitch in about 87 ms.
  configure(chanter_envelope, 0.2130f, 0.0f);
  configure(drone_envelope, 0.0f, 0.2860f);
  drone.offset2 = -12.015625f;
  drone.offset3 = 6.96875f;
}

void synth_dsp_osc_bagpipe::process(synth_dsp_osc_process_param_t& param) {
  namespace b = metapatch_osc_bagpipe_param;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  float* const out = param.out;
  float* const scratch = param.scratch[0];
  const float p = synth_dsp_osc_pitch(param);
  const float v = param.level;
  const float d = synth_dsp_unipolar_byte(record[b::drone], slots);

  // Notes from C4 up play the chanter; lower notes set the drone's pitch class and, with the
  // drone byte at 0, its level, which is remembered under later chanter notes.
  const bool chanter_note = p >= lowest_chanter_note;
  float lc = 0.0f;
  float ld = d;
  if (chanter_note) {
    chanter_pitch = p;
    lc = v;
    if (d == 0.0f && remembered_drone_level > 0.0f) {
      ld = remembered_drone_level;
      if (v <= 0.0f) {
        remembered_drone_level = 0.0f;
        ld = 0.0f;
      }
    }
  } else {
    if (p > 0.0f && v > 0.0f)
      drone_pitch = pitch_class_in_drone_octave(p);
    if (d == 0.0f) {
      remembered_drone_level = v;
      ld = v;
    }
  }
  // A drone set by its byte sounds while the voice does: once the voice level has fallen to 0 it
  // stops with the chanter, so the voice can fall silent.
  if (v <= 0.0f)
    ld = 0.0f;

  const uint8_t lane = record[b::trigger];
  const bool chanter_trigger =
      lane < synth_dsp_trigger_lane_count && chanter_note && param.trigger_lanes[lane];
  const float e1 = chanter_envelope.process(false, chanter_trigger, nullptr);
  const bool silent_or_started = ld <= 0.0f || drone_started;
  if (!silent_or_started) {
    drone_started = true;
    if (chanter_note && chanter_pitch > 0.0f)
      drone_pitch = pitch_class_in_drone_octave(chanter_pitch);
  }
  if (drone_started && ld == 0.0f)
    drone_started = false;
  const float e2 = drone_envelope.process(false, !silent_or_started, nullptr);

  drone.process(scratch, synth_dsp_block_size, drone_pitch - bend * e2);
  const float t = synth_dsp_param_value(record[b::timbre], slots);
  const int32_t width = t >= 127.0f ? 32767 : static_cast<int32_t>(255.99219f * t);
  chanter.saw_width = tressel_saw_width(width);
  chanter.square_width = tressel_square_width(width);
  chanter.process(out, synth_dsp_block_size, dsp_osc_pitch_increment(chanter_pitch + bend * e1),
                  synth_dsp_unipolar_byte(record[b::color], slots));

  dsp_one_pole_step(chanter_position, lc * 0.18897638f, dsp_one_pole_50ms_per_block);
  chanter_drive.process(out, synth_dsp_block_size, dsp_drive_lookup(chanter_position));
  dsp_one_pole_step(drone_position, ld * 0.12598425f, dsp_one_pole_50ms_per_block);
  drone_drive.process(scratch, synth_dsp_block_size, dsp_drive_lookup(drone_position));
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    out[k] = dsp_composite_waveshape(out[k], scratch[k]);

  // Output gain toward 2.65, ramped across the block.
  output_gain = output_gain * dsp_one_pole_100ms_per_block + 0.17693162f;
  dsp_gain_ramp(out, synth_dsp_block_size, previous_output_gain, output_gain);

  // A fixed low-pass, then two resonant low-passes that follow the chanter, blended in.
  ladder1.process(out, out, synth_dsp_block_size, dsp_filter_ladder_lp1, 0.1439856f, 0.126f, true);
  const float f = dsp_osc_pitch_increment(chanter_pitch);
  dsp_one_pole_step(cutoff2, 23.921259f * f, dsp_one_pole_100ms_per_block);
  dsp_one_pole_step(cutoff3, 24.677166f * f, dsp_one_pole_100ms_per_block);
  ladder2.process(out, scratch, synth_dsp_block_size, dsp_filter_ladder_lp3, cutoff2, 0.11023622f, true);
  ladder3.process(scratch, scratch, synth_dsp_block_size, dsp_filter_ladder_lp3, cutoff3, 0.11023622f, true);
  dsp_crossfade_ramp(out, scratch, synth_dsp_block_size, crossfade, 0.71653545f);
  for (size_t k = 0; k < synth_dsp_block_size; ++k)
    out[k] *= 1.04f;
  gate.process(out, synth_dsp_block_size, v);
}
