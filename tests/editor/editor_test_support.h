#pragma once
// Delivers the message thread's pending messages (posted calls, asynchronous updates, modal
// callbacks) from inside a test, which runs on the message thread without a dispatch loop.

#include <juce_events/juce_events.h>

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace editor_test {

// Dispatches until the queue is empty (bounded, so a message that reposts itself cannot hang).
inline void deliverPendingMessages() {
  for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i) {
  }
}

} // namespace editor_test
