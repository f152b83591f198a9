// The standalone program's application hooks inside the framework's own standalone window (the
// wrapper's main window with its plug-in holder and no audio device): the audio/MIDI settings
// dialog and its closing, the window's "Options" menu, and what happens without a window.

#include "tests/editor/fake_editor.h"
#include "tests/editor/text_contrast.h"
#include "tests/standalone/standalone_window_support.h"

#include <algorithm>
#include <vector>

#include "tests/editor/screen_grab.h"

namespace {

using StandaloneHooksTest = standalone_test::StandaloneWindowTest;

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

// The dialog opens by itself at the first start: every text in it, light and dark, at least 3:1
// against what it is drawn on ("Mute audio input" among them).
TEST_F(StandaloneHooksTest, SettingsDialogTextsAreReadableInBothAppearances) {
  openWindow(false);
  auto* e = editor();
  ASSERT_NE(e, nullptr);
  // As in the program, whose holder counts the processor's input and output as a possible loop
  // and so shows "Mute audio input"; the holder made here counts none.
  window->getPluginHolder()->processorHasPotentialFeedbackLoop = true;
  for (const auto& [appearance, name] :
       {std::pair{QELAppearanceLight, "light"}, std::pair{QELAppearanceDark, "dark"}}) {
    SCOPED_TRACE(name);
    e->setAppearance(appearance);
    QELOpenAudioSettingsDialog(nullptr);
    auto* dialog = modalDialog();
    ASSERT_NE(dialog, nullptr);
    const auto shot = editor_test::grabScreen(dialog->getScreenBounds());
    editor_test::savePng(shot, juce::String("standalone_settings_") + name + ".png");
    const auto texts = editor_test::shownTexts(*dialog);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto& t) { return t.what == "Mute audio input"; }));
    for (const auto& text : texts)
      EXPECT_GE(editor_test::textContrast(shot, text.area - dialog->getScreenPosition()), 3.0) << text.what;
    pressEscape(*dialog);
  }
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
