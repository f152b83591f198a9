// The block loop between host blocks and the engine's 48-frame blocks, with a recording engine:
// where engine blocks start, when MIDI reaches the engine, the start-up fade, and rate conversion.

#include "processor/VelorBlockRenderer.h"
#include "processor/samplerate_converter.h"
#include "tests/processor/proc_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int engineBlock = 48;

// Records every call. Its output is the running count of engine frames (or a constant).
class RecordingEngine : public VelorEngineSeam {
public:
  struct Call {
    bool isBlock;
    double timeMs;     // blocks: engine time at the block's start
    uint32_t stampMs;  // MIDI: the time stamp; blocks: the truncated time
    uint8_t firstByte; // MIDI only
    bool hasTicks;
    double ticks;
  };

  std::vector<Call> calls;
  float constant = -1.0f; // >= 0: output this value instead of the frame count
  double frames = 0.0;

  void engineMidi(const uint8_t* bytes, size_t, uint32_t timeMs) override {
    calls.push_back({false, 0.0, timeMs, bytes[0], false, 0.0});
  }

  void engineBlock(uint32_t nowMs, double timeMs, const double* clockTicks, const float*, const float*,
                   float* outLeft, float* outRight) override {
    calls.push_back({true, timeMs, nowMs, 0, clockTicks != nullptr, clockTicks ? *clockTicks : 0.0});
    for (int i = 0; i < ::engineBlock; ++i) {
      outLeft[i] = constant >= 0.0f ? constant : static_cast<float>(frames);
      outRight[i] = -outLeft[i];
      frames += 1.0;
    }
  }

  // Host sample (counted from prepare) at which each engine block started, at 48 kHz.
  std::vector<long> blockStarts() const {
    std::vector<long> starts;
    for (const Call& c : calls)
      if (c.isBlock)
        starts.push_back(std::lround(c.timeMs * 48.0));
    return starts;
  }
};

struct Rig {
  VelorBlockRenderer renderer;
  RecordingEngine engine;
  std::vector<float> left, right;
  std::vector<float> outL, outR; // everything rendered so far
  juce::MidiBuffer midi;
  long rendered = 0;

  Rig(double rate, int maxBlock) {
    renderer.prepare(rate, maxBlock);
    midi.ensureSize(4096);
  }

  // One host block; `events` are (sample position, status byte) note-ons.
  void block(int n, const std::vector<std::pair<int, uint8_t>>& events = {}) {
    left.assign(static_cast<size_t>(n), 0.0f);
    right.assign(static_cast<size_t>(n), 0.0f);
    for (const auto& [position, status] : events) {
      const uint8_t message[3] = {status, 60, 100};
      midi.addEvent(message, 3, position);
    }
    renderer.handCarriedMidi(engine);
    float* outputs[2] = {left.data(), right.data()};
    const float* inputs[2] = {left.data(), right.data()};
    renderer.process(inputs, 2, outputs, 2, n, midi, engine, VelorBlockClock{});
    outL.insert(outL.end(), left.begin(), left.end());
    outR.insert(outR.end(), right.begin(), right.end());
    rendered += n;
  }
};

TEST(RateAdapter, OneEngineBlockPerHostBlockAt48kHz) {
  Rig rig(48000.0, 48);
  for (int b = 0; b < 30; ++b)
    rig.block(48);
  const std::vector<long> starts = rig.engine.blockStarts();
  ASSERT_EQ(starts.size(), 30u);
  for (size_t b = 0; b < starts.size(); ++b)
    EXPECT_EQ(starts[b], static_cast<long>(b) * 48);
}

TEST(RateAdapter, SixtyFourSampleBlocksStraddleEngineBlocksWithoutLosingAFrame) {
  Rig rig(48000.0, 64);
  rig.block(64);
  rig.block(64);
  const std::vector<long> starts = rig.engine.blockStarts();
  // Host block 1 starts engine blocks at its samples 0 and 48, host block 2 at its sample 32.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0], 0);
  EXPECT_EQ(starts[1], 48);
  EXPECT_EQ(starts[2], 64 + 32);

  for (int b = 0; b < 600; ++b)
    rig.block(64);
  // After the fade (500 ms) the output is the engine's frame count itself: nothing lost or repeated.
  for (size_t k = 24000; k < rig.outL.size(); ++k)
    ASSERT_EQ(rig.outL[k], static_cast<float>(k)) << k;
}

TEST(RateAdapter, MidiOfABlockReachesTheEngineBeforeTheFramesItConcerns) {
  // 32-frame blocks: the first engine block runs at sample 0 with a limit of 0, so the first
  // block's events wait for the next block's start and carry its time; the second block's events
  // go before its engine block at sample 16, with their own times.
  Rig rig(48000.0, 32);
  rig.block(32, {{5, 0x90}, {31, 0x91}});
  ASSERT_EQ(rig.engine.calls.size(), 1u);
  EXPECT_TRUE(rig.engine.calls[0].isBlock);

  rig.block(32, {{0, 0x92}, {20, 0x93}});
  const auto& calls = rig.engine.calls;
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[1].firstByte, 0x90);
  EXPECT_EQ(calls[2].firstByte, 0x91);
  EXPECT_EQ(calls[1].stampMs, 0u); // the second block's start: 0.67 ms
  EXPECT_EQ(calls[3].firstByte, 0x92);
  EXPECT_EQ(calls[4].firstByte, 0x93);
  EXPECT_EQ(calls[4].stampMs, 1u); // 32 + 20 frames = 1.08 ms
  EXPECT_TRUE(calls[5].isBlock);
  EXPECT_EQ(std::lround(calls[5].timeMs * 48.0), 48);
}

TEST(RateAdapter, EventsBeyondTheBlockAreCarriedToTheNextBlockStart) {
  Rig rig(48000.0, 48);
  rig.block(48);
  rig.engine.calls.clear();
  rig.block(48, {{10, 0x90}, {47, 0x91}, {60, 0x92}});
  // Limit 48 at sample 0: the events at 10 and 47 go before the block, the one at 60 waits.
  ASSERT_EQ(rig.engine.calls.size(), 3u);
  EXPECT_EQ(rig.engine.calls[1].firstByte, 0x91);
  rig.engine.calls.clear();
  rig.block(0);
  ASSERT_EQ(rig.engine.calls.size(), 1u) << "a block of 0 frames runs no engine block";
  EXPECT_EQ(rig.engine.calls[0].firstByte, 0x92);
  EXPECT_EQ(rig.engine.calls[0].stampMs, 2u);
}

TEST(RateAdapter, StartUpFadeIsSilentThenRisesAsASquare) {
  Rig rig(48000.0, 48);
  rig.engine.constant = 1.0f;
  for (int b = 0; b < 600; ++b)
    rig.block(48);
  for (size_t k = 0; k < 12000; ++k)
    ASSERT_EQ(rig.outL[k], 0.0f) << "silent for 250 ms";
  // The block that ends at 375 ms ends at gain ((375 - 250) / 250)^2 = 0.25.
  EXPECT_FLOAT_EQ(rig.outL[18000 - 1], 0.25f);
  EXPECT_FLOAT_EQ(rig.outR[18000 - 1], -0.25f);
  EXPECT_GT(rig.outL[18000 - 2], rig.outL[18000 - 48]) << "the gain ramps inside the block";
  for (size_t k = 24000; k < rig.outL.size(); ++k)
    ASSERT_EQ(rig.outL[k], 1.0f) << "untouched after 500 ms";
}

TEST(RateAdapter, HostClockPositionIsPassedOnlyWhenTheHostDrivesTheClock) {
  Rig rig(48000.0, 96);
  juce::MidiBuffer midi;
  std::vector<float> l(96), r(96);
  float* outputs[2] = {l.data(), r.data()};
  VelorBlockClock clock{true, 120.0 / 60000.0, 8.0};
  rig.renderer.process(nullptr, 0, outputs, 2, 96, midi, rig.engine, clock);
  ASSERT_EQ(rig.engine.calls.size(), 2u);
  EXPECT_TRUE(rig.engine.calls[0].hasTicks);
  EXPECT_DOUBLE_EQ(rig.engine.calls[0].ticks, 8.0 * 24.0);
  // 48 frames = 1 ms at 2 quarter notes per second.
  EXPECT_DOUBLE_EQ(rig.engine.calls[1].ticks, (8.0 + 0.002) * 24.0);
  rig.renderer.process(nullptr, 0, outputs, 2, 96, midi, rig.engine, VelorBlockClock{});
  EXPECT_FALSE(rig.engine.calls.back().hasTicks);
}

TEST(RateAdapter, BlocksBeforePrepareAreSilentAndReachNoEngine) {
  VelorBlockRenderer renderer;
  RecordingEngine engine;
  juce::MidiBuffer midi;
  const uint8_t note[3] = {0x90, 60, 100};
  midi.addEvent(note, 3, 0);
  std::vector<float> l(256, 1.0f), r(256, 1.0f);
  float* outputs[2] = {l.data(), r.data()};
  renderer.process(nullptr, 0, outputs, 2, 256, midi, engine, VelorBlockClock{});
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_TRUE(midi.isEmpty());
  for (size_t k = 0; k < l.size(); ++k)
    ASSERT_TRUE(l[k] == 0.0f && r[k] == 0.0f);
}

TEST(RateAdapter, BlocksLongerThanPreparedAreProcessedInPieces) {
  Rig rig(48000.0, 64);
  for (int b = 0; b < 40; ++b)
    rig.block(1000, {{900, 0x90}});
  for (size_t k = 24000; k < rig.outL.size(); ++k)
    ASSERT_EQ(rig.outL[k], static_cast<float>(k)) << k;
  // Each event reaches the engine once, stamped with its own time.
  std::vector<uint32_t> stamps;
  for (const auto& c : rig.engine.calls)
    if (!c.isBlock)
      stamps.push_back(c.stampMs);
  ASSERT_EQ(stamps.size(), 40u);
  for (size_t b = 0; b < stamps.size(); ++b)
    EXPECT_EQ(stamps[b], static_cast<uint32_t>((b * 1000 + 900) / 48)) << b;
}

TEST(RateAdapter, MissingOutputChannelsAreRenderedAside) {
  Rig rig(48000.0, 48);
  for (int b = 0; b < 600; ++b)
    rig.block(48);
  std::vector<float> mono(48, 7.0f);
  float* outputs[1] = {mono.data()};
  juce::MidiBuffer midi;
  rig.renderer.process(nullptr, 0, outputs, 1, 48, midi, rig.engine, VelorBlockClock{});
  EXPECT_EQ(mono[0], static_cast<float>(600 * 48)) << "a mono output takes the left channel";
  float* nulls[2] = {nullptr, nullptr};
  rig.renderer.process(nullptr, 0, nulls, 2, 48, midi, rig.engine, VelorBlockClock{});
  rig.renderer.process(nullptr, 0, nullptr, 0, 48, midi, rig.engine, VelorBlockClock{});
  EXPECT_EQ(rig.engine.blockStarts().size(), 603u);
}

TEST(RateAdapter, ConvertedRatesRunOneEngineBlockPerMillisecond) {
  for (const double rate : {44100.0, 96000.0, 22050.0}) {
    Rig rig(rate, 512);
    const int blocks = static_cast<int>(rate) / 512;
    for (int b = 0; b < blocks; ++b)
      rig.block(512);
    const double seconds = blocks * 512 / rate;
    const double engineBlocks = static_cast<double>(rig.engine.blockStarts().size());
    EXPECT_NEAR(engineBlocks, seconds * 1000.0, 3.0) << rate;
  }
}

// The converter takes every input frame: over many blocks of changing size the frames produced
// follow the ratio exactly, up to the converter's fixed delay.
TEST(SamplerateConverter, ConsumesAllInputAndProducesFramesAtTheRatio) {
  for (const auto& [from, to] : {std::pair{44100.0f, 48000.0f}, {48000.0f, 44100.0f}, {48000.0f, 96000.0f}}) {
    samplerate_converter converter;
    converter.setup(from, to, 4096);
    std::vector<float> silence(4096, 0.0f);
    uint64_t in = 0;
    uint64_t out = 0;
    uint32_t seed = 1;
    for (int i = 0; i < 400; ++i) {
      seed = seed * 1664525u + 1013904223u;
      const uint64_t frames = 1 + (seed >> 8) % 4096;
      out += converter.process(silence.data(), silence.data(), frames);
      in += frames;
      EXPECT_LE(out, static_cast<uint64_t>(static_cast<double>(in) * to / from) + 2);
    }
    EXPECT_NEAR(static_cast<double>(out), static_cast<double>(in) * to / from, 16.0) << from << " -> " << to;
  }
}

// Long silence is skipped without running the filter: zeros at the ratio, and a tone that follows
// comes out at its own pitch.
TEST(SamplerateConverter, SilenceYieldsZerosAndTheToneAfterItKeepsItsPitch) {
  samplerate_converter converter;
  converter.setup(48000.0f, 44100.0f, 480);
  std::vector<float> silence(480, 0.0f);
  uint64_t out = 0;
  for (int i = 0; i < 100; ++i) {
    const uint64_t produced = converter.process(silence.data(), silence.data(), 480);
    for (uint64_t k = 0; k < produced; ++k)
      ASSERT_EQ(converter.left()[k], 0.0f);
    out += produced;
  }
  EXPECT_NEAR(static_cast<double>(out), 48000.0 * 44100.0 / 48000.0, 3.0);

  std::vector<float> tone(480);
  std::vector<float> result;
  for (int block = 0; block < 50; ++block) {
    for (int i = 0; i < 480; ++i)
      tone[static_cast<size_t>(i)] = std::sin(2.0f * static_cast<float>(M_PI) * 1000.0f * static_cast<float>(block * 480 + i) / 48000.0f);
    const uint64_t produced = converter.process(tone.data(), tone.data(), 480);
    result.insert(result.end(), converter.left(), converter.left() + produced);
  }
  const std::vector<float> settled(result.begin() + 4410, result.end());
  EXPECT_NEAR(proc_test::zeroCrossingHz(settled, 44100.0), 1000.0, 0.5);
  EXPECT_NEAR(proc_test::peak(settled), 1.0f, 0.01f);
}

TEST(SamplerateConverter, EqualRatesCopy) {
  samplerate_converter converter;
  EXPECT_EQ(converter.setup(48000.0f, 48000.0f, 64), 1.0f);
  EXPECT_FALSE(converter.isActive());
  const float left[3] = {1, 2, 3};
  const float right[3] = {4, 5, 6};
  ASSERT_EQ(converter.process(left, right, 3), 3u);
  EXPECT_EQ(converter.left()[2], 3.0f);
  EXPECT_EQ(converter.right()[0], 4.0f);
}

} // namespace
