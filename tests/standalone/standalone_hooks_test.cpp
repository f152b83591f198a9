// The standalone program's application hooks inside the framework's own standalone window (the
// wrapper's main window with its plug-in holder and no audio device): the audio/MIDI settings
// dialog and its closing, the window's "Options" menu, and what happens without a window.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

juce::JUCEApplicationBase* noApplication() {
  return nullptr;
}

// Runs as the program does (the editor then builds its standalone window), with the wrapper's
// settings in a temporary file; the window is the framework's standalone window.
class StandaloneHooksTest : public testing::Test {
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
  }

  juce::StandaloneFilterWindow& openWindow(bool firstRun) {
    // The processor's own settings decide whether the editor opens the dialog at once.
    {
      auto settingsOwner = std::make_unique<VelorProcessor>();
      settingsOwner->settings.getUserSettings()->setValue("DidFirstRun", !firstRun);
      settingsOwner->settings.getUserSettings()->setValue("UseSoftwareRenderer", true);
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

TEST_F(StandaloneHooksTest, SettingsDialogOpensAndEscapeClosesItOnce) {
  openWindow(false);
  ASSERT_EQ(modalDialog(), nullptr);
  std::vector<int> closes;
  QELOpenAudioSettingsDialog([&closes](int result) { closes.push_back(result); });
  auto* dialog = modalDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getName(), "Audio/MIDI Settings");
  EXPECT_TRUE(dialog->isOnDesktop());
  EXPECT_FALSE(dialog->isResizable());
  EXPECT_TRUE(closes.empty());

  pressEscape(*dialog);
  EXPECT_EQ(closes, std::vector<int>{0});
  EXPECT_EQ(modalDialog(), nullptr);
  // Nothing further arrives later.
  editor_test::deliverPendingMessages();
  EXPECT_EQ(closes.size(), 1u);
}

TEST_F(StandaloneHooksTest, EditorsDialogCoversTheEditorUntilItCloses) {
  openWindow(true);
  auto* e = editor();
  ASSERT_NE(e, nullptr);
  auto* dialog = modalDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getName(), "Audio/MIDI Settings");
  auto& overlay = VelorProcessorEditorTestAccess::overlay(*e);
  EXPECT_TRUE(overlay.isShowing());
  pressEscape(*dialog);
  EXPECT_EQ(modalDialog(), nullptr);
  EXPECT_FALSE(overlay.isShowing());

  // The command and the toolbar button open it again, and it closes again.
  e->applicationCommandManager()->invokeDirectly(8220, false);
  dialog = modalDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(overlay.isShowing());
  pressEscape(*dialog);
  EXPECT_EQ(modalDialog(), nullptr);
  EXPECT_FALSE(overlay.isShowing());
}

TEST_F(StandaloneHooksTest, WithoutAWindowOnCloseRunsAtOnce) {
  std::vector<int> closes;
  // The framework's wrapper type is the program's, but no window exists.
  juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
  QELOpenAudioSettingsDialog([&closes](int result) { closes.push_back(result); });
  EXPECT_EQ(closes, std::vector<int>{0});
  EXPECT_EQ(modalDialog(), nullptr);
  // An empty callback is no fault either.
  QELOpenAudioSettingsDialog(nullptr);
  // Nor is closing a window that does not exist.
  QELCloseWindow();
}

// The titles of a popup menu window's rows, as its accessibility handlers report them.
std::vector<juce::String> rowTitles(juce::Component& menuWindow) {
  std::vector<juce::String> titles;
  std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
    for (auto* child : c.getChildren()) {
      if (auto* handler = child->getAccessibilityHandler();
          handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem)
        titles.push_back(handler->getTitle());
      walk(*child);
    }
  };
  walk(menuWindow);
  return titles;
}

TEST_F(StandaloneHooksTest, OptionsMenuHoldsItsFourItems) {
  auto& w = openWindow(false);
  juce::Button* options = nullptr;
  for (auto* child : w.getChildren())
    if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Options")
      options = button;
  ASSERT_NE(options, nullptr);

  auto& desktop = juce::Desktop::getInstance();
  const int windowsBefore = desktop.getNumComponents();
  options->triggerClick();
  editor_test::deliverPendingMessages();
  ASSERT_EQ(desktop.getNumComponents(), windowsBefore + 1);
  auto* menu = desktop.getComponent(desktop.getNumComponents() - 1);
  EXPECT_EQ(rowTitles(*menu), (std::vector<juce::String>{"Audio/MIDI Settings...", "Save current state...",
                                                         "Load a saved state...", "Reset to default state"}));
  juce::PopupMenu::dismissAllActiveMenus();
  editor_test::deliverPendingMessages();
}

} // namespace
