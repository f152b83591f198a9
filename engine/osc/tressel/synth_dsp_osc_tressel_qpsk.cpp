/*
 * Two phase accumulators run side by side: one drives the carrier, the other calls for a new
 * symbol each time it wraps. The low two bits of the current byte select the carrier's phase.
 */
#include "engine/osc/tressel/synth_dsp_osc_tressel_qpsk.h"

#include "engine/osc/synth_dsp_osc_trigger.h"
#include "patch/metapatch_modules.h"

namespace {

namespace b = metapatch_osc_tressel_qpsk_param;

// In-phase and quadrature weights of symbols 0..3: points at 45, 135, 225 and 315 degrees.
constexpr int32_t weight_i[4] = {23100, -23100, -23100, 23100};
// Two quadrature carriers of 23100 add up to a peak of about 32668, which still fits in 16 bits.
constexpr int32_t weight_q[4] = {23100, 23100, -23100, -23100};

} // namespace

// A frame: 8 zero bytes, 4 bytes 0x99, 4 bytes 0xCC, 256 data bytes; symbols low bits first.
void dsp_braids_qpsk::next_symbol() {
  ++symbol_counter;
  if (symbol_counter % 4 != 0) {
    byte = static_cast<uint8_t>(byte >> 2);
  } else if (symbol_counter >= 1088) {
    symbol_counter = 0;
    byte = 0;
  } else if (symbol_counter < 32) {
    byte = 0;
  } else if (symbol_counter < 48) {
    // Sent as symbols 1, 2, 1, 2.
    byte = 0x99;
  } else if (symbol_counter < 64) {
    // Sent as symbols 0, 3, 0, 3.
    byte = 0xCC;
  } else {
    // The average moves a quarter of the way to data per byte. With data at 16384 and an average
    // of 0, the bytes start 32, 56 and settle toward 128.
    const int32_t a = data + 3 * average;
    average = a >> 2;
    byte = static_cast<uint8_t>((a >> 9) & 0xFF);
  }
}

void dsp_braids_qpsk::process(float* out, size_t count, float pitch) {
  const int32_t p = dsp_braids_pitch(pitch);
  const uint32_t carrier = dsp_braids_pitch_increment(p < 16383 ? p : 16383);
  const int32_t ps = dsp_s16(p + ((baud + 1) >> 3) - 5632);
  const uint32_t symbol = dsp_braids_pitch_increment(ps < 16383 ? ps : 16383);
  for (size_t k = 0; k < count; ++k) {
    carrier_phase += carrier;
    symbol_phase += symbol;
    // A sum below its own increment means that the 32-bit phase has wrapped.
    if (symbol_phase < symbol)
      next_symbol();
    const int32_t s = byte & 3;
    const int32_t i = dsp_s16(dsp_braids_mul_shift(weight_i[s], dsp_braids_sine16(carrier_phase + (1u << 30)), 15));
    const int32_t q = dsp_s16(dsp_braids_mul_shift(weight_q[s], dsp_braids_sine16(carrier_phase), 15));
    out[k] = static_cast<float>(dsp_s16(i + q)) * dsp_braids_sample_scale;
  }
}

void synth_dsp_osc_tressel_qpsk::process(synth_dsp_osc_process_param_t& param) {
  core.baud = tressel_word(baud, param, b::baud_rate);
  core.data = tressel_word(data, param, b::modulation);
  // Only the frame position restarts; both phases and the average run on.
  if (synth_dsp_osc_triggered(param, param.record[b::trigger]))
    core.symbol_counter = 0;
  core.process(param.out, synth_dsp_block_size, synth_dsp_osc_pitch(param));
}
