// Time of one 48-sample block of each noise, percussion, wavetable and waveguide Tressel model at
// bytes 4.. of 64 on a held note, with an onset every 100 blocks for the struck models.

#include "engine/osc/synth_dsp_osc_factory.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Drives one oscillator model with a repeating strike. The constructor fills the record and the
// parameter block, which points into this object, and run() then changes only the onset and the
// level before each block.
struct struck_rig {
  alignas(synth_dsp_instance_alignment) uint8_t instance[synth_dsp_osc_instance_size];
  std::unique_ptr<uint8_t[]> buffer = std::make_unique<uint8_t[]>(synth_dsp_osc_buffer_size);
  uint8_t bytes[20];
  float notes[synth_dsp_note_source_count] = {64, 45, 64, 64, 64, 64, 64, 64, 64, 64};
  float values[synth_dsp_value_source_count]{};
  uint8_t lanes[synth_dsp_trigger_lane_count]{};
  synth_dsp_slot_table_t table{};
  float output[synth_dsp_block_size]{};
  float silence[synth_dsp_block_size]{};
  synth_dsp_osc_process_param_t p{};
  synth_dsp_osc* model;
  uint32_t blocks = 0;

  explicit struck_rig(uint8_t ordinal) {
    dsp_random_seed(2);
    // Fills the whole record first, so the model number and byte 1 must be written after it. Bytes
    // 2 and 3 keep 64 as well.
    std::memset(bytes, 64, sizeof(bytes));
    bytes[0] = ordinal;
    bytes[1] = 1;
    // Values are matched by position, so this list must follow the field order of the parameter
    // struct. The empty braces leave the second field zeroed.
    p = {output, {}, silence, silence, silence, bytes, 8, values, lanes, notes, &table, 1.0f, 0.0f, true, false,
         false, nullptr, nullptr};
    model = synth_dsp_make_osc(ordinal, instance, buffer.get());
  }
  ~struck_rig() { model->~synth_dsp_osc(); }

  void run() {
    // The count is tested before it grows, so the very first block is an onset, followed by blocks
    // 100, 200 and so on.
    p.onset = blocks++ % 100 == 0;
    p.level = 1.0f;
    model->process(p);
  }
};

void BM_Tressel2Block(benchmark::State& state) {
  const dsp_denormal_guard guard;
  struck_rig r(static_cast<uint8_t>(state.range(0)));
  // Four full strike periods. Timing therefore starts at block 400, itself an onset, and about one
  // timed block in a hundred carries the cost of a strike.
  for (int i = 0; i < 400; ++i)
    r.run();
  for (auto _ : state) {
    r.run();
    benchmark::DoNotOptimize(r.output);
  }
}

namespace o = metapatch_osc;

BENCHMARK(BM_Tressel2Block)
    ->ArgName("ordinal")
    ->Arg(o::noise)
    ->Arg(o::tressel_nois)
    ->Arg(o::tressel_twnq)
    ->Arg(o::tressel_clkn)
    ->Arg(o::tressel_clou)
    ->Arg(o::tressel_prtc)
    ->Arg(o::tressel_qpsk)
    ->Arg(o::tressel_toy)
    ->Arg(o::tressel_pluk)
    ->Arg(o::tressel_bowd)
    ->Arg(o::tressel_blow)
    ->Arg(o::tressel_flut)
    ->Arg(o::tressel_bell)
    ->Arg(o::tressel_drum)
    ->Arg(o::tressel_kick)
    ->Arg(o::tressel_cymb)
    ->Arg(o::tressel_snar)
    ->Arg(o::tressel_wtbl)
    ->Arg(o::tressel_wmap)
    ->Arg(o::tressel_wlin)
    ->Arg(o::tressel_wtx4)
    ->Unit(benchmark::kMicrosecond);

} // namespace
