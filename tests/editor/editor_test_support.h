#pragma once
// Delivers the message thread's pending messages (posted calls, asynchronous updates, modal
// callbacks) from inside a test, which runs on the message thread without a dispatch loop; and
// where the tests' screenshots go.

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace editor_test {

// Dispatches until the queue is empty (bounded, so a message that reposts itself cannot hang).
inline void deliverPendingMessages() {
  for (int i = 0; i < 1000 && juce::dispatchNextMessageOnSystemQueue(true); ++i) {
  }
}

// Where screenshots go: "artefacts" in the build folder that holds the test program (the nearest
// folder above it with a CMakeCache.txt), else beside the program; never outside the build.
inline juce::File artefactsFolder() {
  const auto program = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
  auto build = program;
  while (!build.getChildFile("CMakeCache.txt").existsAsFile() && build.getParentDirectory() != build)
    build = build.getParentDirectory();
  if (!build.getChildFile("CMakeCache.txt").existsAsFile())
    build = program;
  auto folder = build.getChildFile("artefacts");
  folder.createDirectory();
  return folder;
}

inline void savePng(const juce::Image& image, const juce::String& name) {
  const auto file = artefactsFolder().getChildFile(name);
  file.deleteFile();
  juce::FileOutputStream out(file);
  juce::PNGImageFormat().writeImageToStream(image, out);
}

} // namespace editor_test
