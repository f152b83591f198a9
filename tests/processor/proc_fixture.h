#pragma once
// A processor prepared at 48 kHz with 48-frame blocks, fed raw MIDI, a counter of change
// broadcasts, and the MIDI Tuning Standard bulk dump.

#include "processor/VelorProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstring>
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

// A non-real-time bulk tuning dump: F0 7E <device> 08 01 <program> <16 name bytes> <128 x 3> <sum> F7.
inline std::vector<uint8_t> bulkDump(uint8_t program, const char* name, const std::vector<uint8_t>& entries) {
  std::vector<uint8_t> m = {0xF0, 0x7E, 0x7F, 0x08, 0x01, program};
  for (size_t i = 0; i < 16; ++i)
    m.push_back(static_cast<uint8_t>(i < std::strlen(name) ? name[i] : ' '));
  m.insert(m.end(), entries.begin(), entries.end());
  m.push_back(0x00);
  m.push_back(0xF7);
  return m;
}

// Bulk-dump entries that tune every key to itself.
inline std::vector<uint8_t> identityEntries() {
  std::vector<uint8_t> entries;
  for (uint8_t k = 0; k < 128; ++k)
    entries.insert(entries.end(), {k, 0, 0});
  return entries;
}

} // namespace proc_test
