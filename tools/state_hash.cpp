// Prints hashes of the processor's saved state: a new instance's, one after a set of edits (bank,
// names, settings, every host parameter, a MIDI program change), and that one restored into a
// fresh instance and saved again. A change that must keep the state bytes leaves every line the
// same: run it before and after and compare the output. The settings file goes to a temporary
// folder.

#include "processor/VelorProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

uint64_t fnv1a(const juce::MemoryBlock& block) {
  uint64_t h = 0xcbf29ce484222325ull;
  const auto* b = static_cast<const uint8_t*>(block.getData());
  for (size_t i = 0; i < block.getSize(); ++i)
    h = (h ^ b[i]) * 0x100000001b3ull;
  return h;
}

void print(const char* what, const juce::MemoryBlock& block) {
  std::printf("%-8s %016" PRIx64 " %zu bytes\n", what, fnv1a(block), block.getSize());
}

} // namespace

int main() {
  const juce::TemporaryFile folder;
  folder.getFile().createDirectory();
  setenv("XDG_CONFIG_HOME", folder.getFile().getFullPathName().toRawUTF8(), 1);
  const juce::ScopedJuceInitialiser_GUI framework;

  auto edited = std::make_unique<VelorProcessor>();
  edited->prepareToPlay(48000.0, 48);
  juce::MemoryBlock state;
  edited->getStateInformation(state);
  print("default", state);

  edited->setPolyphony(7);
  edited->setPolyphonic(true);
  edited->setInternalClockTempo(97);
  edited->setPatchIndex(12);
  edited->setPatchName(3, "Hash Test");
  edited->bankMovePatch(3, 9);
  const auto& parameters = edited->getParameters();
  for (int i = 0; i < parameters.size(); ++i)
    parameters[i]->setValueNotifyingHost(static_cast<float>((i * 37) % 100) / 100.0f);
  juce::AudioBuffer<float> buffer(2, 48);
  juce::MidiBuffer midi;
  const uint8_t programChange[] = {0xC0, 5};
  midi.addEvent(programChange, 2, 0);
  for (int b = 0; b < 10; ++b) {
    buffer.clear();
    edited->processBlock(buffer, midi);
    midi.clear();
  }
  edited->handleAudioThreadChanges();
  state.reset();
  edited->getStateInformation(state);
  print("edited", state);

  auto restored = std::make_unique<VelorProcessor>();
  restored->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
  juce::MemoryBlock again;
  restored->getStateInformation(again);
  print("restored", again);
  return 0;
}
