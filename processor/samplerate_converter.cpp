#include "processor/samplerate_converter.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int channels = 2;
// Output room beyond ceil(maxFrames x ratio): the sinc converter's output per call wanders a
// few frames around the ideal count, and a full output buffer would leave input unconsumed.
constexpr uint64_t outputMargin = 64;
// Silent input frames after which the filter's whole history is silent: far more than the
// medium-quality sinc filter spans at any ratio the processor uses.
constexpr uint64_t silenceSpan = 8192;

bool isSilent(const float* samples, uint64_t frames) {
  for (uint64_t i = 0; i < frames; ++i)
    if (samples[i] != 0.0f)
      return false;
  return true;
}

} // namespace

samplerate_converter::samplerate_converter() {
  int error = 0;
  state = src_new(SRC_SINC_MEDIUM_QUALITY, channels, &error);
}

samplerate_converter::~samplerate_converter() {
  if (state)
    src_delete(state);
}

float samplerate_converter::setup(float fromRate, float toRate, uint64_t frames) {
  ratio = toRate / fromRate;
  if (!std::isfinite(ratio) || ratio <= 0.0f)
    ratio = 1.0f;
  active = ratio != 1.0f;
  if (state)
    src_set_ratio(state, static_cast<double>(ratio));

  maxFrames = frames;
  maxOutFrames = static_cast<uint64_t>(std::ceil(static_cast<float>(frames) * ratio));
  // Pending input never exceeds one block, so the input buffer holds two.
  interleavedIn.assign(static_cast<size_t>(2 * maxFrames * channels), 0.0f);
  interleavedOut.assign(static_cast<size_t>((maxOutFrames + outputMargin) * channels), 0.0f);
  outLeft.assign(static_cast<size_t>(std::max(maxOutFrames + outputMargin, maxFrames)), 0.0f);
  outRight.assign(outLeft.size(), 0.0f);
  pendingFrames = 0;
  silentFrames = 0;
  silentPosition = 0.0;

  if (active && maxFrames > 0) {
    process(outLeft.data(), outRight.data(), maxFrames); // silence: the buffers are zero
    pendingFrames = 0;
  }
  return ratio;
}

uint64_t samplerate_converter::process(const float* left, const float* right, uint64_t frames) {
  frames = std::min(frames, maxFrames);
  if (!active || !state) {
    std::memcpy(outLeft.data(), left, frames * sizeof(float));
    std::memcpy(outRight.data(), right, frames * sizeof(float));
    return frames;
  }

  const bool silent = isSilent(left, frames) && isSilent(right, frames);
  if (silent && pendingFrames == 0 && silentFrames >= silenceSpan) {
    silentPosition += static_cast<double>(frames) * static_cast<double>(ratio);
    const auto produced = std::min(static_cast<uint64_t>(silentPosition), interleavedOut.size() / channels);
    silentPosition -= static_cast<double>(produced);
    std::fill(outLeft.begin(), outLeft.begin() + static_cast<long>(produced), 0.0f);
    std::fill(outRight.begin(), outRight.begin() + static_cast<long>(produced), 0.0f);
    return produced;
  }
  silentFrames = silent ? silentFrames + frames : 0;
  silentPosition = 0.0;

  float* in = interleavedIn.data();
  for (uint64_t i = 0; i < frames; ++i) {
    in[(pendingFrames + i) * channels] = left[i];
    in[(pendingFrames + i) * channels + 1] = right[i];
  }
  const uint64_t available = pendingFrames + frames;
  const uint64_t capacity = interleavedOut.size() / channels;

  uint64_t used = 0;
  uint64_t generated = 0;
  while (used < available && generated < capacity) {
    SRC_DATA data{};
    data.data_in = in + used * channels;
    data.data_out = interleavedOut.data() + generated * channels;
    data.input_frames = static_cast<long>(available - used);
    data.output_frames = static_cast<long>(capacity - generated);
    data.end_of_input = 0;
    data.src_ratio = static_cast<double>(ratio);
    if (src_process(state, &data) != 0 || (data.input_frames_used <= 0 && data.output_frames_gen <= 0))
      break;
    used += static_cast<uint64_t>(std::max(data.input_frames_used, 0L));
    generated += static_cast<uint64_t>(std::max(data.output_frames_gen, 0L));
  }

  // Whatever the converter did not take waits at the front of the buffer for the next call; it
  // is never more than one block (older input than that is given up).
  pendingFrames = std::min(available - used, maxFrames);
  std::memmove(in, in + (available - pendingFrames) * channels, pendingFrames * channels * sizeof(float));

  const float* out = interleavedOut.data();
  for (uint64_t i = 0; i < generated; ++i) {
    outLeft[i] = out[i * channels];
    outRight[i] = out[i * channels + 1];
  }
  return generated;
}
