#include "editor/QELStackBlur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// One line of `count` pixels, `stride` bytes apart, each `channels` bytes: the triangle-weighted
// mean of the 2r + 1 pixels around each pixel, read from a copy of the line. The running sums hold the kernel's weighted total,
// the pixels entering (right half) and those leaving (left half); the stack remembers the pixels
// inside the kernel so each can leave again.
void blurLine(uint8_t* line, int count, int stride, int channels, int r, std::vector<uint32_t>& stack,
              std::vector<uint8_t>& source) {
  const int div = 2 * r + 1;
  const uint32_t norm = static_cast<uint32_t>((r + 1) * (r + 1));
  source.resize(static_cast<size_t>(count));
  for (int c = 0; c < channels; ++c) {
    auto out = [&](int i) -> uint8_t& { return line[static_cast<ptrdiff_t>(i) * stride + c]; };
    for (int i = 0; i < count; ++i)
      source[static_cast<size_t>(i)] = out(i);
    auto at = [&](int i) { return source[static_cast<size_t>(i)]; };
    uint32_t sum = 0, sumIn = 0, sumOut = 0;
    for (int i = 0; i <= r; ++i) {
      const uint32_t p = at(0);
      stack[static_cast<size_t>(i)] = p;
      sum += p * static_cast<uint32_t>(i + 1);
      sumOut += p;
    }
    for (int i = 1; i <= r; ++i) {
      const uint32_t p = at(std::min(i, count - 1));
      stack[static_cast<size_t>(r + i)] = p;
      sum += p * static_cast<uint32_t>(r + 1 - i);
      sumIn += p;
    }
    int sp = r;
    for (int x = 0; x < count; ++x) {
      out(x) = static_cast<uint8_t>(sum / norm);
      sum -= sumOut;
      const int start = (sp + div - r) % div; // the oldest pixel of the kernel
      sumOut -= stack[static_cast<size_t>(start)];
      const uint32_t p = at(std::min(x + r + 1, count - 1));
      stack[static_cast<size_t>(start)] = p;
      sumIn += p;
      sum += sumIn;
      sp = (sp + 1) % div;
      sumOut += stack[static_cast<size_t>(sp)];
      sumIn -= stack[static_cast<size_t>(sp)];
    }
  }
}

} // namespace

void GinApplyStackBlur(juce::Image& image, int radius) {
  if (!image.isValid())
    return;
  const int r = std::clamp(radius, 2, 254);
  juce::Image::BitmapData data(image, juce::Image::BitmapData::readWrite);
  const int channels = data.pixelStride;
  std::vector<uint32_t> stack(static_cast<size_t>(2 * r + 1));
  std::vector<uint8_t> source;
  for (int y = 0; y < data.height; ++y)
    blurLine(data.getLinePointer(y), data.width, data.pixelStride, channels, r, stack, source);
  for (int x = 0; x < data.width; ++x)
    blurLine(data.getPixelPointer(x, 0), data.height, data.lineStride, channels, r, stack, source);
}
