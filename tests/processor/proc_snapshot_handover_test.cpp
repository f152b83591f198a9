// The live-feedback record crosses from the audio thread to the message thread whole: the writer
// copies the snapshot voice's head and the meter and mapping arrays it points at (which the voice
// keeps rewriting) into the processor's triple buffer, the reader takes the newest copy. Every
// field of a record written at step n holds n, so a mixed record shows at once.

#include "engine/voice/synth_dsp_snapshot.h"
#include "processor/VelorTripleBuffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Fills the head and the arrays it points at with step n, as a voice block would.
void writeVoiceBlock(patch_snapshot_t& head, float* mappings, float* meters, uint32_t n) {
  const auto f = static_cast<float>(n);
  for (size_t i = 0; i < synth_dsp_slot_count; ++i) {
    head.target_offset[i] = static_cast<int16_t>(n & 0x7fff);
    head.target_value[i] = static_cast<uint8_t>(n);
    mappings[i] = f;
  }
  for (size_t i = 0; i < synth_dsp_meter_count; ++i)
    meters[i] = f;
  for (float& v : head.value_sources)
    v = f;
  for (uint32_t& t : head.lane_time)
    t = n;
  for (uint8_t& g : head.gate_lanes)
    g = static_cast<uint8_t>(n);
  head.time = n;
}

bool isWhole(const patch_snapshot_values_t& r) {
  const uint32_t n = r.time;
  const auto f = static_cast<float>(n);
  bool whole = true;
  for (size_t i = 0; i < synth_dsp_slot_count; ++i)
    whole = whole && r.target_offset[i] == static_cast<int16_t>(n & 0x7fff) &&
            r.target_value[i] == static_cast<uint8_t>(n) && r.mapping_outputs[i] == f;
  for (float m : r.meters)
    whole = whole && m == f;
  for (float v : r.value_sources)
    whole = whole && v == f;
  for (uint32_t t : r.lane_time)
    whole = whole && t == n;
  for (uint8_t g : r.gate_lanes)
    whole = whole && g == static_cast<uint8_t>(n);
  return whole;
}

TEST(StateHandOverSnapshot, RecordsPublishedByTheAudioThreadAreNeverReadMixed) {
  auto buffer = std::make_unique<VelorTripleBuffer<patch_snapshot_values_t>>();
  auto head = std::make_unique<patch_snapshot_t>();
  float mappings[synth_dsp_slot_count]{};
  float meters[synth_dsp_meter_count]{};
  head->mapping_outputs = mappings;
  head->meters = meters;

  std::atomic<bool> readerDone{false}, writerDone{false};
  std::atomic<uint32_t> published{0};
  std::thread writer([&] {
    // The values are exact in a float up to 2^24; the writer stops well before.
    for (uint32_t n = 1; n < (1u << 24) && !readerDone.load(std::memory_order_relaxed); ++n) {
      writeVoiceBlock(*head, mappings, meters, n);
      patch_snapshot_copy(*head, buffer->writeBuffer());
      buffer->publish();
      published.store(n, std::memory_order_relaxed);
    }
    writerDone = true;
  });

  // A million reads, and on a busy machine as many more as it takes to see a thousand records.
  constexpr int reads = 1000000, records = 1000;
  int mixed = 0, taken = 0;
  uint32_t last = 0;
  bool ordered = true;
  while (published.load() == 0)
    std::this_thread::yield();
  for (int i = 0; i < reads || (taken < records && !writerDone); ++i) {
    if (!buffer->acquire())
      continue;
    ++taken;
    const patch_snapshot_values_t& record = buffer->readBuffer();
    mixed += isWhole(record) ? 0 : 1;
    ordered = ordered && record.time >= last;
    last = record.time;
  }
  readerDone = true;
  writer.join();

  EXPECT_EQ(mixed, 0) << "of " << taken << " records taken";
  EXPECT_TRUE(ordered) << "a newer record is never followed by an older one";
  EXPECT_GT(taken, 0);
}

} // namespace
