/*
 * Bridges host blocks of varying size and engine blocks of 48 frames. Input is converted on
 * arrival and queued in two rings, while output waits in the converter's own buffers behind a read
 * index. After setup, a caller that finds needsEngineBlock true takes the input, fills the engine
 * buffers and calls convertEngineOutput before reading on.
 */
#include "processor/rendering_adapter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void rendering_ring::setup(uint64_t newCapacity) {
  // A capacity of at least 1 keeps the modulo defined, and the upper bound keeps the indices
  // within 32 bits.
  capacity = std::clamp<uint64_t>(newCapacity, 1, UINT32_MAX);
  storage.assign(static_cast<size_t>(capacity), 0.0f);
  writeIndex = 0;
  readIndex = 0;
}

uint64_t rendering_ring::held() const {
  return writeIndex >= readIndex ? writeIndex - readIndex : writeIndex + capacity - readIndex;
}

uint64_t rendering_ring::room() const { return capacity - 1 - held(); }

uint64_t rendering_ring::push(const float* samples, uint64_t count) {
  count = std::min(count, room());
  for (uint64_t i = 0; i < count; ++i) {
    storage[writeIndex] = samples[i];
    writeIndex = static_cast<uint32_t>((writeIndex + 1) % capacity);
  }
  return count;
}

uint64_t rendering_ring::pop(float* out, uint64_t count) {
  count = std::min(count, held());
  for (uint64_t i = 0; i < count; ++i) {
    out[i] = storage[readIndex];
    readIndex = static_cast<uint32_t>((readIndex + 1) % capacity);
  }
  return count;
}

void rendering_adapter::setup(float hostRate, uint64_t block) {
  maxBlock = block;
  const float toEngine = inputConverter.setup(hostRate, engineRate, block);
  const float toHost = outputConverter.setup(engineRate, hostRate, engineBlock);
  // For 44100 Hz and 512 frames the larger ratio is about 1.088, so 558 frames times ten give 5580
  // places, 5579 of them usable.
  const uint64_t capacity =
      static_cast<uint64_t>(std::ceil(std::max(toEngine, toHost) * static_cast<float>(block))) * 10;
  inputRingL.setup(capacity);
  inputRingR.setup(capacity);
  std::fill(std::begin(engineOutL), std::end(engineOutL), 0.0f);
  std::fill(std::begin(engineOutR), std::end(engineOutR), 0.0f);
  outputReadIndex = 0;
  outputCount = 0;
}

void rendering_adapter::pushInput(const float* left, const float* right, uint64_t frames) {
  const uint64_t produced = inputConverter.process(left, right, std::min(frames, maxBlock));
  inputRingL.push(inputConverter.left(), produced);
  inputRingR.push(inputConverter.right(), produced);
}

void rendering_adapter::takeEngineInput(float* left, float* right) {
  std::fill(left, left + engineBlock, 0.0f);
  std::fill(right, right + engineBlock, 0.0f);
  // Both rings have equal capacity and get equal counts, so the left one's fill level stands for
  // both.
  if (inputRingL.held() >= engineBlock) {
    inputRingL.pop(left, engineBlock);
    inputRingR.pop(right, engineBlock);
  }
}

void rendering_adapter::convertEngineOutput() {
  // Overwrites the previous result, so unread frames are lost if this runs before needsEngineBlock
  // is true.
  outputCount = outputConverter.process(engineOutL, engineOutR, engineBlock);
  outputReadIndex = 0;
}

void rendering_adapter::readOutputFrame(float& left, float& right) {
  if (outputReadIndex < outputCount) {
    left = outputConverter.left()[outputReadIndex];
    right = outputConverter.right()[outputReadIndex];
    ++outputReadIndex;
  } else {
    left = 0.0f;
    right = 0.0f;
  }
}
