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

// Marks the process as the standalone program while it lives. Windows of the plug-in stay on top
// of the host's, which needs a window manager; the virtual display of the tests has none.
class ScopedStandalone {
public:
  ScopedStandalone() : previous_(juce::JUCEApplicationBase::createInstance) {
    juce::JUCEApplicationBase::createInstance = [] { return static_cast<juce::JUCEApplicationBase*>(nullptr); };
  }
  ~ScopedStandalone() { juce::JUCEApplicationBase::createInstance = previous_; }
  ScopedStandalone(const ScopedStandalone&) = delete;
  ScopedStandalone& operator=(const ScopedStandalone&) = delete;

private:
  juce::JUCEApplicationBase::CreateInstanceFunction previous_;
};

} // namespace editor_test
