#pragma once
// A value handed from one thread to another without either ever waiting: the writer fills its own
// copy and publishes it, the reader takes the newest published copy when there is one and reads it
// in place for as long as it likes. Three copies: one being written, one being read, one between.
//
// One writer thread and one reader thread. publish() and acquire() are wait-free.

#include <atomic>
#include <cstdint>

template <typename T>
class VelorTripleBuffer {
public:
  // Writer: the copy to fill before publish(). It holds whatever was published two times ago, so
  // the writer rewrites it completely.
  T& writeBuffer() { return buffers[back]; }

  // Writer: makes the filled copy the newest one.
  void publish() {
    const uint8_t previous = middle.exchange(static_cast<uint8_t>(back | fresh), std::memory_order_acq_rel);
    back = previous & indexMask;
  }

  // Reader: switches to the newest published copy; false (keeping the current one) when nothing
  // was published since the last switch.
  bool acquire() {
    if ((middle.load(std::memory_order_relaxed) & fresh) == 0)
      return false;
    const uint8_t previous = middle.exchange(front, std::memory_order_acq_rel);
    front = previous & indexMask;
    return true;
  }

  // Reader: the copy taken by the last acquire() (the initial value until then).
  const T& readBuffer() const { return buffers[front]; }

private:
  static constexpr uint8_t indexMask = 3;
  static constexpr uint8_t fresh = 4;

  T buffers[3]{};
  uint8_t back = 0;
  std::atomic<uint8_t> middle{1};
  uint8_t front = 2;
};
