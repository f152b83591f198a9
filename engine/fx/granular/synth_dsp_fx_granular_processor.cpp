/*
 * Decodes the record into a fresh parameter set for each block and runs the granular processor in
 * place on the slot's work buffer. Only shape and diffusion are smoothed here, with their state
 * kept in the effect.
 */
#include "engine/fx/granular/synth_dsp_fx_granular_processor.h"

#include "patch/metapatch_modules.h"

static_assert(synth_dsp_fx_fits<synth_dsp_fx_granular_processor>);
// The processor works in the memory given to setup, so its rings must not outgrow the slot's data
// area.
static_assert(dsp_granular_processor_private::GranularProcessor::buffer_bytes <= synth_dsp_fx_buffer_size);

// Must run before the first process call, since it gives the processor its memory.
void synth_dsp_fx_granular_processor::setup(uint8_t* data) {
  processor.Init(data);
}

void synth_dsp_fx_granular_processor::process(synth_dsp_fx_process_param_t& param) {
  namespace b = metapatch_fx_granular_processor_param;
  const uint8_t* record = param.record;
  const synth_dsp_slot_table_t* slots = param.slots;
  auto unipolar = [&](uint8_t index) { return synth_dsp_unipolar_byte(record[index], slots); };
  auto flag = [&](uint8_t index) { return static_cast<uint8_t>(synth_dsp_param_value(record[index], slots) >= 1.0f); };
  // Each block keeps about 0.87 of the remaining distance: from 0 toward 1, shape goes to 0.129,
  // then 0.241.
  shape = unipolar(b::shape) + (shape - unipolar(b::shape)) * 0.8709245f;
  diffusion = unipolar(b::diffusion) + (diffusion - unipolar(b::diffusion)) * 0.9332334f;
  const float pitch_value = synth_dsp_param_value(record[b::pitch], slots);
  dsp_granular_processor_private::Parameters parameters{};
  parameters.position = unipolar(b::position);
  parameters.size = unipolar(b::size);
  // A value of 64 gives 0 semitones and 126 gives 11.625. The line would reach only 11.8125 at
  // 127, so the top is set to 12.
  parameters.pitch = pitch_value < 127.0f ? 0.1875f * pitch_value - 12.0f : 12.0f;
  parameters.density = unipolar(b::density);
  parameters.shape = shape;
  parameters.feedback = unipolar(b::feedback);
  parameters.diffusion = diffusion;
  parameters.reverse = flag(b::reverse);
  parameters.random = flag(b::random);

  float* bus = record[b::bus] ? param.aux_bus : param.main_bus;
  slot.process(bus, param.scratch[0], bus, synth_dsp_block_size, unipolar(b::send), unipolar(b::dry_wet),
               [&](float* work) { processor.Process(work, work, parameters); });
}
