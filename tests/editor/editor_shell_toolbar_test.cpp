// The toolbar's texts and enables from the processor's state, the broadcasts the editor follows,
// help in the status bar, the master volume knob, modal windows above the overlay, and the
// editor's lifetime inside its processor.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/fake_editor.h"

namespace editor_shell_test {
namespace {

// Opened without the standalone flag, so the toolbar has the volume knob at index 0 and 17 buttons
// after it, the manual button last at index 17. The count is asserted first because the index
// checks below depend on it.
TEST_F(EditorShellTest, ToolbarButtonsCarryTheirHelpAndOrder) {
  auto& e = open();
  auto& toolbar = Access::toolbar(e);
  // Knob first, then the buttons in their order; the settings button only in the program.
  ASSERT_EQ(toolbar.getNumChildComponents(), 18);
  EXPECT_EQ(toolbar.getChildComponent(0), &Access::masterVolume(e));
  EXPECT_EQ(toolbar.getChildComponent(1), &Access::button(e, Button::previousPatchButton));
  EXPECT_EQ(toolbar.getChildComponent(17), &Access::button(e, Button::manualButton));
  EXPECT_EQ(Access::button(e, Button::savePatchButton).getWidth(), 96);
  EXPECT_EQ(Access::button(e, Button::modeButton).getWidth(), 48);
  auto& view = Access::button(e, Button::viewButton);
  // Calling mouseEnter directly stands in for a hovering pointer. The toolbar and the status bar
  // are the same component type, so the checks below make sure the help goes to the status bar and
  // leaves the toolbar's own help empty.
  view.mouseEnter(editor_test::mouseAt(view, 5, 5));
  EXPECT_EQ(Access::statusBar(e).helpTitle(), "View");
  EXPECT_EQ(Access::statusBar(e).helpText(), "Switch between matrix and editor views");
  EXPECT_TRUE(Access::toolbar(e).helpTitle().isEmpty());
  e.hideHelp();
  EXPECT_TRUE(Access::statusBar(e).helpTitle().isEmpty());
}

TEST_F(EditorShellTest, TuningButtonNamesTheActiveTuning) {
  auto& e = open();
  struct tuning_case {
    const char* name;
    uint64_t index;
    const char* text;
  };
  // A name that is not empty wins over the index. A null or empty name falls back to the index
  // counted from one, so index 3 gives TUN4 and index 0 gives TUN1, while index 8 without a name
  // reads None.
  const tuning_case cases[] = {{nullptr, 8, "None"}, {"", 3, "TUN4"}, {nullptr, 0, "TUN1"},
                               {"Werckmeister \xc3\xa9", 2, "Werckmeister \xc3\xa9"}};
  for (const auto& c : cases) {
    processor->activeTuningName = c.name;
    processor->activeTuningIndex = c.index;
    e.updateTuningName();
    // The accented letter is two bytes in UTF-8, so the expected text has to be decoded with
    // fromUTF8; building a juce::String straight from the char pointer expects plain ASCII.
    EXPECT_EQ(Access::button(e, Button::tuningButton).getText(), juce::String::fromUTF8(c.text));
    EXPECT_FALSE(Access::button(e, Button::tuningButton).isActive());
  }
}

TEST_F(EditorShellTest, ModeButtonFollowsThePatchAndTheOverrides) {
  auto& e = open();
  struct mode_case {
    uint8_t voiceMode;
    bool polyphonic;
    uint8_t polyOverride, mpeOverride;
    bool mpe;
    const char* text;
    bool active;
    const char* above;
  };
  // In these rows the button is active exactly when the mode it shows differs from
  // state.polyphonic. Row one shows MONO while the state is polyphonic, so it is active; row four
  // has the override force POLY on a state that is polyphonic already, so it is not. With the
  // patch byte at 0 and the poly override at 2, the text simply follows the state.
  const mode_case cases[] = {
      {2, true, 2, 2, false, "MONO", true, "MODE"},  {1, false, 2, 2, false, "POLY", true, "MODE"},
      {0, false, 1, 2, false, "POLY", true, "MODE"}, {0, true, 1, 2, false, "POLY", false, "MODE"},
      {0, true, 2, 1, false, "POLY", false, "MPE"},  {0, false, 2, 2, true, "MONO", false, "MPE"},
      {0, true, 2, 0, true, "POLY", false, "MODE"},
  };
  for (const auto& c : cases) {
    // Byte 7 of the patch holds the voice mode. It is written straight into the patch, past the
    // transaction path, so the button changes when updateSynthModeName is called below.
    processor->state.currentPatch.data[7] = c.voiceMode;
    processor->state.polyphonic = c.polyphonic;
    processor->state.mpe = c.mpe;
    processor->polyOverride = c.polyOverride;
    processor->mpeOverride = c.mpeOverride;
    e.updateSynthModeName();
    EXPECT_EQ(Access::button(e, Button::modeButton).getText(), c.text) << int(c.voiceMode);
    EXPECT_EQ(Access::button(e, Button::modeButton).isActive(), c.active) << int(c.voiceMode);
  }
}

TEST_F(EditorShellTest, TempoAndPolyphonyTexts) {
  auto& e = open();
  EXPECT_EQ(Access::button(e, Button::tempoButton).getText(), ""); // before the first block
  struct tempo_case {
    uint8_t source;
    int16_t tempo;
    const char* text;
  };
  // The source decides whether the tempo is shown at all: 2 reads EXT whatever the number, 1 and 3
  // print the number, and 0 leaves the text empty even though the tempo is 140.
  const tempo_case cases[] = {{2, 120, "EXT"}, {1, 97, "97 BPM"}, {3, 140, "140 BPM"}, {0, 140, ""}};
  for (const auto& c : cases) {
    processor->clockSource = c.source;
    processor->currentTempo = c.tempo;
    // The listener is called by hand, because a change broadcast normally arrives through the
    // message loop and none runs during the test.
    e.changeListenerCallback(&processor->clockChanged);
    EXPECT_EQ(Access::button(e, Button::tempoButton).getText(), c.text);
  }
  processor->state.polyphony = 6;
  e.updateToolbar();
  EXPECT_EQ(Access::button(e, Button::polyphonyButton).getText(), "6");
}

TEST_F(EditorShellTest, UndoAndNavigationEnables) {
  auto& e = open();
  auto& undo = Access::button(e, Button::undoButton);
  auto& redo = Access::button(e, Button::redoButton);
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
  EXPECT_FALSE(Access::button(e, Button::previousPatchButton).isEnabled());
  EXPECT_TRUE(Access::button(e, Button::nextPatchButton).isEnabled());
  // One parameter edit is enough to give undo something to return to. The clicks below then walk
  // back to the oldest snapshot and forward to the newest, where undo and redo swap their enabled
  // states.
  e.pushTransaction(patch_transaction_set({0, 0, 2}, 3));
  EXPECT_TRUE(undo.isEnabled());
  undo.onClick();
  EXPECT_FALSE(undo.isEnabled()); // the oldest snapshot
  EXPECT_TRUE(redo.isEnabled());
  redo.onClick();
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());

  Access::button(e, Button::nextPatchButton).onClick();
  EXPECT_EQ(processor->state.bankIndex, 1u);
  e.changeListenerCallback(&processor->undoStateChanged);
  EXPECT_TRUE(Access::button(e, Button::previousPatchButton).isEnabled());
  // The bank holds 200 patches, so 199 is the last index and there is no next patch to go to.
  processor->setPatchIndex(199);
  e.changeListenerCallback(&processor->undoStateChanged);
  EXPECT_FALSE(Access::button(e, Button::nextPatchButton).isEnabled());
  // Invoking onClick directly bypasses the button's disabled state, so this exercises the
  // handler's own limit: the index must stay at 199 and neither wrap to 0 nor reach 200.
  Access::button(e, Button::nextPatchButton).onClick();
  EXPECT_EQ(processor->state.bankIndex, 199u);
}

TEST_F(EditorShellTest, MasterVolumeGestureIsOneUndoStep) {
  auto& e = open();
  auto& knob = Access::masterVolume(e);
  const auto undoBefore = processor->getUndoCount();
  // The true flag marks the start of a gesture and the false ones continue it. The values 100, 90
  // and 80 therefore share one undo step, and a single undo goes back past all three to the 160
  // held before the gesture.
  knob.onValueChange(100, true);
  knob.onValueChange(90, false);
  knob.onValueChange(80, false);
  EXPECT_EQ(processor->state.masterVolume, 80);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  processor->undo();
  e.changeListenerCallback(&processor->undoStateChanged);
  EXPECT_EQ(knob.getValue(), processor->state.masterVolume);
  EXPECT_EQ(processor->state.masterVolume, 160);
}

TEST_F(EditorShellTest, ViewButtonSwitchesViews) {
  // Set before the editor is opened, so the constructor has to pick the view up from the state.
  // The button names the view on show, EDITOR for the advanced one and MATRIX for the simple one,
  // and is active in the latter.
  processor->state.inAdvancedView = true;
  auto& e = open();
  auto& view = Access::button(e, Button::viewButton);
  EXPECT_EQ(view.getText(), "EDITOR");
  EXPECT_FALSE(view.isActive());
  view.onClick();
  EXPECT_FALSE(processor->state.inAdvancedView);
  EXPECT_EQ(view.getText(), "MATRIX");
  EXPECT_TRUE(view.isActive());
  EXPECT_TRUE(Access::simpleView(e).isVisible());
  EXPECT_FALSE(Access::advancedView(e).isVisible());
}

TEST_F(EditorShellTest, BroadcastBurstsGiveOneRefresh) {
  auto& e = open();
  auto& bank = Access::bankTimer(e);
  // Stopped first so that a timer left running from opening the editor cannot pass for one started
  // by the broadcasts.
  bank.stopTimer();
  for (int i = 0; i < 10; ++i)
    e.changeListenerCallback(&processor->bankChanged);
  EXPECT_TRUE(bank.isTimerRunning());
  EXPECT_EQ(bank.getTimerInterval(), 200);
  // Fires the timer by hand instead of waiting 200 ms. The callback has to stop the timer itself,
  // which makes the ten broadcasts end in one refresh.
  bank.timerCallback();
  EXPECT_FALSE(bank.isTimerRunning());
  // Mode and tuning broadcasts refresh the toolbar at once.
  processor->state.currentPatch.data[7] = 2;
  e.changeListenerCallback(&processor->voiceModeChanged);
  EXPECT_EQ(Access::button(e, Button::modeButton).getText(), "MONO");
}

TEST_F(EditorShellTest, AlertAboveTheBlurredOverlay) {
  auto& e = open();
  e.setVisible(true);
  auto* window = new QELAlertWindow("Replace the bank?", "The bank's 200 patches will be replaced.", &e);
  window->addButton("Replace", 1);
  window->addButton("Cancel", 0);
  // Starts at a value neither button returns, so a callback that never ran cannot be mistaken for
  // Cancel, which is 0.
  int result = -1;
  e.showModalAboveOverlay(window, [&](QELAlertWindow&, int r) { result = r; });
  EXPECT_FALSE(e.isEnabled());
  EXPECT_TRUE(Access::overlay(e).isShowing());
  // The editor's picture with the alert drawn where it sits over the editor's centre.
  auto image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
  {
    // A component snapshot paints the editor and its children, so the alert is painted separately
    // and centred by hand to complete the picture.
    juce::Graphics g(image);
    const auto alert = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
    g.drawImageAt(alert, (image.getWidth() - alert.getWidth()) / 2, (image.getHeight() - alert.getHeight()) / 2);
  }
  editor_test::savePng(image, "editor_shell_alert.png");
  window->exitModalState(1);
  // Leaving the modal state queues the callback rather than running it at once. Until the queue is
  // emptied here, result would still be -1 and the editor still disabled.
  editor_test::deliverPendingMessages();
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(e.isEnabled());
  EXPECT_FALSE(Access::overlay(e).isShowing());
}

// Closing the editor tells no window of the process to change its look-and-feel (the closing editor
// would take one without its colours); a default of its own lapses with it, another stays.
TEST_F(EditorShellTest, TeardownLeavesOtherWindowsAndAnotherDefaultAlone) {
  struct Window : juce::Component {
    void lookAndFeelChanged() override { ++changes; }
    int changes = 0;
  } window;
  window.setBounds(0, 0, 50, 50);
  // The window must be on the desktop, since JUCE announces a change of the default look-and-feel
  // to desktop components; otherwise the count would stay at zero and prove nothing.
  window.addToDesktop(0);
  {
    open();
    EXPECT_NE(dynamic_cast<const QELLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
    // Opening the editor may itself have notified the window, so counting restarts here and covers
    // the closing alone.
    window.changes = 0;
    editor.reset();
    EXPECT_EQ(window.changes, 0);
    EXPECT_EQ(dynamic_cast<const QELLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
  }
  {
    open();
    juce::LookAndFeel_V4 another;
    // Replaces the default after the editor has installed its own, so on closing the editor must
    // notice that the default is no longer its own and leave it.
    juce::LookAndFeel::setDefaultLookAndFeel(&another);
    window.changes = 0;
    editor.reset();
    EXPECT_EQ(window.changes, 0);
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &another);
    // The replacement is a local object that dies at the end of this block, so the default must
    // let go of it first.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
  }
  window.removeFromDesktop();
}

TEST_F(EditorShellTest, ProcessorOpensAndClosesItsEditorFiftyTimes) {
  ASSERT_TRUE(processor->hasEditor());
  for (int i = 0; i < 50; ++i) {
    // The caller owns the returned editor. createEditorIfNeeded hands back an editor that is still
    // active, so each round must destroy its own, and the null active editor checked below shows
    // that the next round starts afresh.
    std::unique_ptr<juce::AudioProcessorEditor> opened(processor->createEditorIfNeeded());
    ASSERT_NE(dynamic_cast<VelorProcessorEditor*>(opened.get()), nullptr);
    opened->setVisible(true);
    opened->addToDesktop(0);
    // Runs the work that opening has queued while the editor is still alive and on the desktop.
    editor_test::deliverPendingMessages();
    opened->removeFromDesktop();
    opened.reset();
    EXPECT_EQ(processor->getActiveEditor(), nullptr);
  }
  EXPECT_EQ(VelorCreateEditor(nullptr), nullptr);
}

} // namespace
} // namespace editor_shell_test
