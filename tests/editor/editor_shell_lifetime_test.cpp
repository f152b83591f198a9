// The editor's lifetime beyond one window: the standalone program's first run, the MTS-ESP poll,
// and the built plug-in opening and closing its editor in a host fifty times.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/fake_editor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace {

// The program's settings dialog, as the standalone program would open it: the test closes it.
int settingsOpened = 0;
std::function<void(int)> pendingClose;

std::function<void(int)> takeClose() {
  auto close = std::move(pendingClose);
  pendingClose = nullptr;
  return close ? close : [](int) {};
}

} // namespace

void QELOpenAudioSettingsDialog(std::function<void(int)> onClose) {
  ++settingsOpened;
  pendingClose = std::move(onClose);
}

namespace editor_shell_test {
namespace {

TEST_F(EditorShellTest, StandaloneFirstRunOpensTheSettingsOnce) {
  processor->settings.getUserSettings()->setValue("DidFirstRun", false);
  settingsOpened = 0;
  auto& e = open(true);
  EXPECT_EQ(settingsOpened, 1);
  EXPECT_TRUE(Access::overlay(e).isShowing());
  EXPECT_TRUE(processor->settings.getUserSettings()->getBoolValue("DidFirstRun", false));
  takeClose()(0);
  EXPECT_FALSE(Access::overlay(e).isShowing());
  EXPECT_EQ(Access::button(e, Button::settingsButton).getParentComponent(), &Access::toolbar(e));
  editor.reset();
  open(true);
  EXPECT_EQ(settingsOpened, 1);
}

TEST_F(EditorShellTest, SettingsClosingAfterTheEditorIsGoneReachesNothing) {
  auto& e = open(true);
  settingsOpened = 0;
  Access::button(e, Button::settingsButton).onClick();
  EXPECT_EQ(settingsOpened, 1);
  auto close = takeClose();
  editor.reset();
  close(0);
}

TEST_F(EditorShellTest, PluginNeverRunsTheFirstRunStep) {
  processor->settings.getUserSettings()->setValue("DidFirstRun", false);
  auto& e = open(false);
  EXPECT_FALSE(Access::overlay(e).isShowing());
  EXPECT_EQ(Access::button(e, Button::settingsButton).getParentComponent(), nullptr);
  EXPECT_FALSE(processor->settings.getUserSettings()->getBoolValue("DidFirstRun", false));
}

TEST_F(EditorShellTest, MTSESPButtonPollsWhileTheClientIsEnabled) {
  auto& e = open();
  processor->setMTSESPEnabled(true);
  e.updateTuningName();
  auto& tuning = Access::button(e, Button::tuningButton);
  EXPECT_EQ(tuning.getText(), "MTS-ESP");
  // No tuning master runs on the test machine.
  EXPECT_FALSE(tuning.isActive());
  ASSERT_TRUE(Access::mtsPollTimer(e).isTimerRunning());
  EXPECT_EQ(Access::mtsPollTimer(e).getTimerInterval(), 2000);
  Access::mtsPollTimer(e).timerCallback();
  EXPECT_TRUE(Access::mtsPollTimer(e).isTimerRunning());
  processor->setMTSESPEnabled(false);
  Access::mtsPollTimer(e).timerCallback();
  EXPECT_FALSE(Access::mtsPollTimer(e).isTimerRunning());
  e.updateTuningName();
  EXPECT_NE(tuning.getText(), "MTS-ESP");
}

// The bundle the build made beside the tests, if it made one.
juce::File builtBundle() {
  const auto artefacts = juce::File::getSpecialLocation(juce::File::currentExecutableFile)
                             .getParentDirectory()
                             .getSiblingFile("processor")
                             .getChildFile("VelorV_artefacts");
  for (const auto& bundle : artefacts.findChildFiles(juce::File::findDirectories, true, "Velor V.vst3"))
    if (bundle.getChildFile("Contents/x86_64-linux/Velor V.so").existsAsFile())
      return bundle;
  return {};
}

TEST_F(EditorShellTest, HostedPluginOpensAndClosesItsEditorFiftyTimes) {
  const auto bundle = builtBundle();
  if (!bundle.isDirectory())
    GTEST_SKIP() << "no built VST3 bundle";
  // The plug-in reads the same settings file: software rendering on the virtual display.
  processor->settings.getUserSettings()->saveIfNeeded();
  juce::VST3PluginFormat format;
  juce::OwnedArray<juce::PluginDescription> types;
  format.findAllTypesForFile(types, bundle.getFullPathName());
  ASSERT_EQ(types.size(), 1);
  juce::String error;
  auto plugin = format.createInstanceFromDescription(*types[0], 48000.0, 480, error);
  ASSERT_NE(plugin, nullptr) << error;
  ASSERT_TRUE(plugin->hasEditor());
  for (int i = 0; i < 50; ++i) {
    std::unique_ptr<juce::AudioProcessorEditor> window(plugin->createEditorIfNeeded());
    ASSERT_NE(window, nullptr);
    window->addToDesktop(0);
    window->setVisible(true);
    editor_test::deliverPendingMessages();
    if (i == 0) {
      EXPECT_GE(window->getWidth(), 1175);
      EXPECT_GE(window->getHeight(), 650);
    }
    window.reset();
    editor_test::deliverPendingMessages();
  }
}

// Closing the window while a diagram block is held for monitoring gives the point back first.
TEST_F(EditorShellTest, ClosingDuringAHeldMonitorPressIsClean) {
  auto& e = open();
  auto& block = Access::signalFlow(e).oscillator(0);
  block.mouseDown(editor_test::mouseAt(block, 5, 5, editor_test::leftButton));
  block.pressTimer().timerCallback();
  EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), "OSC1");
  editor.reset();
  auto& again = open();
  EXPECT_EQ(Access::button(again, Button::monitorButton).getText(), "OFF");
}

} // namespace
} // namespace editor_shell_test
