#pragma once
// The program's own window in the tests: the framework's standalone window with its plug-in holder
// and no audio device, run as the program runs it (the editor then builds its standalone window),
// with the wrapper's settings in a temporary file.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <gtest/gtest.h>

#include <memory>

namespace standalone_test {

inline juce::JUCEApplicationBase* noApplication() {
  return nullptr;
}

class StandaloneWindowTest : public testing::Test {
protected:
  void SetUp() override {
    savedCreateInstance = juce::JUCEApplicationBase::createInstance;
    juce::JUCEApplicationBase::createInstance = &noApplication;
    settingsFile = std::make_unique<juce::TemporaryFile>(".settings");
  }

  void TearDown() override {
    closeDialogs();
    window.reset();
    juce::JUCEApplicationBase::createInstance = savedCreateInstance;
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
  }

  // Further editor settings a test stores before the window opens.
  virtual void storeSettings(juce::PropertySet&) {}

  juce::StandaloneFilterWindow& openWindow(bool firstRun) {
    // The processor's own settings decide whether the editor opens the dialog at once.
    {
      auto settingsOwner = std::make_unique<VelorProcessor>();
      settingsOwner->settings.getUserSettings()->setValue("DidFirstRun", !firstRun);
      settingsOwner->settings.getUserSettings()->setValue("UseSoftwareRenderer", true);
      storeSettings(*settingsOwner->settings.getUserSettings());
      settingsOwner->settings.saveIfNeeded();
    }
    juce::PropertiesFile::Options options;
    auto* wrapperSettings = new juce::PropertiesFile(settingsFile->getFile(), options);
    window = std::make_unique<juce::StandaloneFilterWindow>(
        "Velor V", juce::Colours::black, wrapperSettings, true, juce::String(), nullptr,
        juce::Array<juce::StandalonePluginHolder::PluginInOuts>{{2, 2}});
    window->setVisible(true);
    return *window;
  }

  VelorProcessorEditor* editor() {
    auto* holder = window->getPluginHolder();
    return holder != nullptr ? dynamic_cast<VelorProcessorEditor*>(holder->processor->getActiveEditor()) : nullptr;
  }

  static juce::DialogWindow* modalDialog() {
    return dynamic_cast<juce::DialogWindow*>(juce::Component::getCurrentlyModalComponent());
  }

  // Escape, as the dialog's window receives it from the display.
  static void pressEscape(juce::DialogWindow& dialog) {
    auto* peer = dialog.getPeer();
    ASSERT_NE(peer, nullptr);
    peer->handleKeyPress(juce::KeyPress(juce::KeyPress::escapeKey));
    editor_test::deliverPendingMessages();
  }

  static void closeDialogs() {
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    editor_test::deliverPendingMessages();
  }

  std::unique_ptr<juce::StandaloneFilterWindow> window;
  std::unique_ptr<juce::TemporaryFile> settingsFile;
  juce::JUCEApplicationBase::CreateInstanceFunction savedCreateInstance = nullptr;
};

} // namespace standalone_test
