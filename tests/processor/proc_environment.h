#pragma once
// The processor tests run on the framework's message thread (the test thread), with the settings
// file in a temporary folder: no test writes outside it. Each test program registers one.

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace proc_test {

class ProcessorEnvironment : public testing::Environment {
public:
  void SetUp() override {
    folder = std::make_unique<juce::TemporaryFile>();
    ASSERT_TRUE(folder->getFile().createDirectory());
    setenv("XDG_CONFIG_HOME", folder->getFile().getFullPathName().toRawUTF8(), 1);
    juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
  }

  void TearDown() override {
    juce.reset();
    folder->getFile().deleteRecursively();
    folder.reset();
  }

private:
  std::unique_ptr<juce::TemporaryFile> folder;
  std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

} // namespace proc_test
