/*
 * Renders host blocks of varying length with an engine that works in fixed blocks at its own rate.
 * Input goes into the rendering adapter, an engine block runs whenever the adapter has no output
 * frame left, and the converted frames are read out one by one. MIDI events reach the engine just
 * before the block that covers their frames; those not yet due are copied by carry and wait until
 * the caller uses handCarriedMidi. engineTimeMs is the common clock for event stamps, engine
 * blocks and the opening fade. Until prepare has run, and again after release, process gives
 * silence.
 */
#include "processor/VelorBlockRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Channels of scratchBuffer. The first two take output for which the host has no channel; the
// third stands in for missing input and is only read, so it stays zero.
constexpr int scratchLeft = 0;
constexpr int scratchRight = 1;
constexpr int scratchSilence = 2;
constexpr size_t carriedEventCapacity = 8192;
// An output converter that yields no frame for an engine block needs more engine output; a few
// more blocks always give some (each holds 1 ms), and the frame stays silent if they do not.
constexpr int maxEngineBlocksPerFrame = 4;
constexpr double ticksPerQuarterNote = 24.0;

const float* validChannel(const float* const* channels, int count, int index) {
  return index < count && channels != nullptr ? channels[index] : nullptr;
}

float* validChannel(float* const* channels, int count, int index) {
  return index < count && channels != nullptr ? channels[index] : nullptr;
}

} // namespace

// Both stores get their full size here, so that carry only has to copy into them while audio runs.
VelorBlockRenderer::VelorBlockRenderer()
    : carriedBytes(carriedCapacity, true), carriedEvents(carriedEventCapacity, true) {}

void VelorBlockRenderer::prepare(double sampleRate, int maximumBlockSize) {
  hostSampleRate = static_cast<float>(sampleRate);
  // Tested after the narrowing to float, so a rate too large for float is caught as well as NaN,
  // zero and negative ones.
  if (!std::isfinite(hostSampleRate) || hostSampleRate <= 0.0f)
    hostSampleRate = rendering_adapter::engineRate;
  const int maxBlock = std::max(maximumBlockSize, 1);
  // A new start drops waiting events and sets the clock and gain to zero, so the fade runs again.
  carriedCount = 0;
  carriedUsed = 0;
  engineTimeMs = 0.0;
  fadeGain = 0.0f;
  renderingAdapter.setup(hostSampleRate, static_cast<uint64_t>(maxBlock));
  scratchBuffer.setSize(3, maxBlock, false, false, false);
  scratchClear = false;
  prepared = true;
}

void VelorBlockRenderer::release() {
  scratchBuffer.setSize(0, 0, false, false, false);
  prepared = false;
}

uint32_t VelorBlockRenderer::timeStamp(double ms) const {
  // Engine milliseconds wrap at 32 bits like every millisecond counter of the engine.
  if (!(ms > 0.0))
    return 0;
  // The test above also sends NaN to 0, and the upper bound keeps the 64-bit conversion in range.
  // The 32-bit cast then wraps: 4294967297.5 ms becomes 1.
  return static_cast<uint32_t>(static_cast<uint64_t>(std::min(ms, 1.0e18)));
}

void VelorBlockRenderer::handCarriedMidi(VelorEngineSeam& engine) {
  // The sample positions were not kept, so all carried events get the time at which the next block
  // starts.
  const uint32_t now = timeStamp(engineTimeMs);
  for (size_t i = 0; i < carriedCount; ++i)
    engine.engineMidi(carriedBytes + carriedEvents[i].offset, carriedEvents[i].size, now);
  carriedCount = 0;
  carriedUsed = 0;
}

void VelorBlockRenderer::handMidiNow(VelorEngineSeam& engine, const uint8_t* bytes, size_t size) {
  engine.engineMidi(bytes, size, timeStamp(engineTimeMs));
}

void VelorBlockRenderer::carry(juce::MidiBufferIterator next, juce::MidiBufferIterator end) {
  for (; next != end; ++next) {
    const auto event = *next;
    const auto size = static_cast<size_t>(std::max(event.numBytes, 0));
    // The first event that does not fit ends the copying, so no later, smaller one overtakes it.
    // What remains goes when process clears the buffer.
    if (carriedCount == carriedEventCapacity || size > carriedCapacity - carriedUsed)
      break;
    std::memcpy(carriedBytes + carriedUsed, event.data, size);
    carriedEvents[carriedCount++] = {static_cast<uint32_t>(carriedUsed), static_cast<uint32_t>(size)};
    carriedUsed += size;
  }
}

void VelorBlockRenderer::process(const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                 int numSamples, juce::MidiBuffer& midi, VelorEngineSeam& engine,
                                 const VelorBlockClock& clock) {
  numSamples = std::max(numSamples, 0);
  if (!prepared) {
    for (int c = 0; c < numOutputs; ++c)
      if (float* channel = validChannel(outputs, numOutputs, c))
        std::fill(channel, channel + numSamples, 0.0f);
    midi.clear();
    return;
  }

  if (!scratchClear) {
    scratchBuffer.clear();
    scratchClear = true;
  }
  const float* inL = validChannel(inputs, numInputs, 0);
  const float* inR = validChannel(inputs, numInputs, 1);
  // A mono input feeds both sides.
  if (inR == nullptr)
    inR = inL;
  float* outL = validChannel(outputs, numOutputs, 0);
  float* outR = validChannel(outputs, numOutputs, 1);
  const float* silence = scratchBuffer.getReadPointer(scratchSilence);
  if (outL == nullptr || outR == nullptr)
    scratchClear = false;

  auto next = midi.cbegin();
  const auto end = midi.cend();
  const int maxBlock = static_cast<int>(renderingAdapter.getMaxBlock());
  int start = 0;
  // Blocks longer than the prepared maximum are split: 1200 samples with a maximum of 512 give
  // pieces of 512, 512 and 176. The body also runs once for an empty block, whose events are then
  // carried over.
  do {
    const int count = std::min(numSamples - start, maxBlock);
    renderSpan(inL ? inL + start : silence, inR ? inR + start : silence,
               outL ? outL + start : scratchBuffer.getWritePointer(scratchLeft),
               outR ? outR + start : scratchBuffer.getWritePointer(scratchRight), start, count, next, end, engine,
               clock);
    start += count;
  } while (start < numSamples);

  // The events not handed yet wait for the next block; the host's buffer goes back empty (the
  // processor produces no MIDI).
  carry(next, end);
  midi.clear();
}

void VelorBlockRenderer::renderSpan(const float* inL, const float* inR, float* outL, float* outR, int start, int count,
                                    juce::MidiBufferIterator& next, juce::MidiBufferIterator end,
                                    VelorEngineSeam& engine, const VelorBlockClock& clock) {
  const double msPerSample = 1000.0 / static_cast<double>(hostSampleRate);
  // The input is read completely before any output is written: they may share channels.
  renderingAdapter.pushInput(inL, inR, static_cast<uint64_t>(count));

  // Events of earlier pieces of a split block that no engine block has taken yet.
  for (; next != end && (*next).samplePosition < start; ++next)
    engine.engineMidi((*next).data, static_cast<size_t>((*next).numBytes), timeStamp(engineTimeMs));

  float inBlockL[rendering_adapter::engineBlock];
  float inBlockR[rendering_adapter::engineBlock];
  // engineTimeMs stays at the start of the piece throughout this loop, so the times below are
  // offsets from there.
  for (int n = 0; n < count; ++n) {
    for (int attempt = 0; renderingAdapter.needsEngineBlock() && attempt < maxEngineBlocksPerFrame; ++attempt) {
      renderingAdapter.takeEngineInput(inBlockL, inBlockR);

      // The events due before the frames this block will fill, stamped with their own times.
      const auto limit =
          static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count), n + renderingAdapter.getOutputCount()));
      for (; next != end && (*next).samplePosition - start < limit; ++next) {
        // At 48000 Hz an event 96 samples into the piece is stamped 2 ms after its start.
        const double at = engineTimeMs + ((*next).samplePosition - start) * msPerSample;
        engine.engineMidi((*next).data, static_cast<size_t>((*next).numBytes), timeStamp(at));
      }

      const double offset = n * msPerSample;
      // Counts from the start of the whole host block, hence start + n, while `offset` uses n
      // alone because engineTimeMs already includes earlier pieces. At 48000 Hz with beatRate
      // 0.002 per ms and startPosition 4, frame 480 is 10 ms in: (0.02 + 4) x 24 = 96.48 ticks.
      const double ticks =
          (clock.beatRate * (start + n) * msPerSample + clock.startPosition) * ticksPerQuarterNote;
      // The tick pointer is null when the host does not drive the clock; otherwise it points to a
      // local that is gone after this pass.
      engine.engineBlock(timeStamp(engineTimeMs + offset), engineTimeMs + offset,
                         clock.hostDrivesClock ? &ticks : nullptr, inBlockL, inBlockR,
                         renderingAdapter.engineOutputLeft(), renderingAdapter.engineOutputRight());
      renderingAdapter.convertEngineOutput();
    }
    renderingAdapter.readOutputFrame(outL[n], outR[n]);
  }

  // Advanced before the fade, which takes its target gain from the time at the end of the piece.
  engineTimeMs += count * msPerSample;
  applyFade(outL, outR, count);
}

void VelorBlockRenderer::applyFade(float* left, float* right, int count) {
  const double t = engineTimeMs;
  if (t < fadeStartMs) {
    std::fill(left, left + count, 0.0f);
    std::fill(right, right + count, 0.0f);
    fadeGain = 0.0f;
    return;
  }
  if (t - fadeStartMs >= fadeLengthMs)
    return;
  // Squaring makes the rise start gently: halfway through the fade the gain is 0.25.
  const auto g = static_cast<float>((t - fadeStartMs) * (1.0 / fadeLengthMs));
  const float target = g * g;
  if (count > 0) {
    // The ramp continues from the gain the previous piece ended with, which avoids a step between
    // pieces. From 0.16 to 0.25 over three samples the gains are 0.19, 0.22 and 0.25. An empty
    // piece is kept out because of the division.
    const float step = (target - fadeGain) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      const float gain = fadeGain + static_cast<float>(i + 1) * step;
      left[i] *= gain;
      right[i] *= gain;
    }
  }
  fadeGain = target;
}
