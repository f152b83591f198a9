#pragma once
// A processor prepared at 48 kHz with 48-frame blocks, fed raw MIDI, and a counter of change
// broadcasts.

#include "processor/VelorProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace proc_test {

struct ProcessorRig {
  std::unique_ptr<VelorProcessor> processor = std::make_unique<VelorProcessor>();
  juce::AudioBuffer<float> buffer{2, 48};
  juce::MidiBuffer midi;

  ProcessorRig() { processor->prepareToPlay(48000.0, 48); }

  VelorProcessor& operator*() { return *processor; }
  VelorProcessor* operator->() { return processor.get(); }

  void block() {
    buffer.clear();
    processor->processBlock(buffer, midi);
  }

  // Plays one message and the blocks it takes to reach the engine; the message thread has not
  // yet taken in what the message changed.
  void play(const std::vector<uint8_t>& bytes) {
    midi.addEvent(bytes.data(), static_cast<int>(bytes.size()), 0);
    block();
    block();
  }

  // Plays a message and lets the message thread take in its changes.
  void playAndSettle(const std::vector<uint8_t>& bytes) {
    play(bytes);
    processor->handleAudioThreadChanges();
  }
};

// Counts deliveries of one broadcaster; deliver() hands over a pending delivery at once.
class BroadcastCounter : public juce::ChangeListener {
public:
  explicit BroadcastCounter(juce::ChangeBroadcaster& source) : broadcaster(source) { broadcaster.addChangeListener(this); }
  ~BroadcastCounter() override { broadcaster.removeChangeListener(this); }

  int deliver() {
    broadcaster.dispatchPendingMessages();
    return count;
  }

private:
  void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
  juce::ChangeBroadcaster& broadcaster;
  int count = 0;
};

} // namespace proc_test
