#pragma once
// Tressel QPSK (ordinal 10): a modem-like phase-shift-keyed carrier at the note sending frames of
// 1088 two-bit symbols: a preamble, a synchronisation pattern and 256 bytes that follow the data
// byte 5. Byte 4 sets the symbol rate (44 to 12 semitones below the note); byte 6 restarts the
// frame.

#include "engine/osc/tressel/synth_dsp_osc_tressel.h"

#include <cstddef>
#include <cstdint>

struct dsp_braids_qpsk {
  uint32_t carrier_phase = 0;
  uint32_t symbol_phase = 0;
  uint16_t symbol_counter = 0;
  int32_t average = 0;
  uint8_t byte = 0;
  int32_t baud = 0;
  int32_t data = 0;

  // Advances to the next symbol: the next two bits of the byte, or a new byte every fourth.
  void next_symbol();
  void process(float* out, size_t count, float pitch);
};

class synth_dsp_osc_tressel_qpsk final : public synth_dsp_osc {
public:
  void process(synth_dsp_osc_process_param_t& param) override;

  dsp_braids_qpsk core;
  dsp_tressel_smoother baud;
  dsp_tressel_smoother data;
};
