// The spinner: its box and arrow zones, drags, the auto-repeat, the text field and teardown.

#include "editor/components/QELParamSpinner.h"
#include "tests/editor/advanced_support.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using advanced_test::AdvancedFakeEditor;
using advanced_test::dragFrom;
using advanced_test::leftButton;
using advanced_test::mouseAt;
using advanced_test::RangeParam;

// Drives a single spinner with hand-made mouse, key and timer calls and checks its value, its
// repeat timer and what the fake editor recorded. Rig builds a spinner of a chosen range on such
// an editor, paints it once and clears the log, so the transactions and undo steps a test reads
// are its own. A gesture is press, then drags or timer callbacks, then release; the editor's
// coalescing flag is on from the first change until the gesture ends. Nothing waits for real time:
// timerCallback is called directly and the clock is summed from the timer intervals.
constexpr metapatch_param_coords_t coords{patch_section_general, 5, 1};

// The spinner is built on references to the editor and the range's parameter, so it is declared
// last and destroyed first. The parameter in turn points at the type beside it in RangeParam, so
// the range has to stay in place.
struct Rig {
  Rig(uint8_t minimum, uint8_t maximum, uint8_t value) : range(minimum, maximum) {
    spinner = std::make_unique<QELParamSpinner>(editor, coords, range.param);
    spinner->setBounds(0, 0, 100, 34);
    spinner->update(value, coords.param);
    // The box is recorded by painting, so this has to follow setBounds; the pointer tests depend
    // on it.
    spinner->createComponentSnapshot(spinner->getLocalBounds()); // records the box
    editor.clearLog();
  }
  AdvancedFakeEditor editor;
  RangeParam range;
  std::unique_ptr<QELParamSpinner> spinner;
};

TEST(AdvancedSpinner, BoxAndArrowZones) {
  Rig rig(1, 8, 4);
  // In 100 x 34 the box leaves 10 pixels at the left and right and 9 above and below. Its last
  // pixels are x 89 and y 24, which is why the cases probe 90 and 25 as misses.
  EXPECT_EQ(rig.spinner->box(), juce::Rectangle<float>(10, 9, 80, 16));
  struct Case {
    int x, y, value;
  };
  // Arrows: x 80..89; up y 9..16, down y 17..24; elsewhere no step.
  const Case cases[] = {{80, 9, 5}, {89, 16, 5}, {85, 17, 3}, {85, 24, 3}, {79, 12, 4},
                        {90, 12, 4}, {85, 8, 4},  {85, 25, 4}, {40, 12, 4}};
  for (const auto& c : cases) {
    // One spinner serves all the cases, so the value goes back to 4 before each press.
    rig.spinner->update(4, coords.param);
    rig.spinner->mouseDown(mouseAt(*rig.spinner, float(c.x), float(c.y), leftButton));
    EXPECT_EQ(rig.spinner->value(), c.value) << c.x << "," << c.y;
    // A changed value stands for an arrow hit here only because 4 is at neither end of 1..8; at an
    // end, a hit would not change it.
    EXPECT_EQ(rig.spinner->isTimerRunning(), c.value != 4) << c.x << "," << c.y;
    rig.spinner->mouseUp(mouseAt(*rig.spinner, float(c.x), float(c.y), leftButton));
    EXPECT_FALSE(rig.spinner->isTimerRunning());
    EXPECT_FALSE(rig.editor.coalescing);
  }
}

TEST(AdvancedSpinner, DragsSweepTheRange) {
  struct Case {
    uint8_t minimum, maximum, from;
    float dy;
    int value;
  };
  // Negative dy is upwards and raises the value. The thresholds differ by direction: from 5, nine
  // pixels up still give 5 and ten give 6, while a single pixel down already gives 4. From 8 the
  // drag stays at the maximum.
  const Case cases[] = {{1, 16, 1, -127, 16}, {1, 8, 5, -10, 6}, {1, 8, 5, -20, 7},
                        {1, 8, 5, 1, 4},      {1, 8, 5, -9, 5},  {1, 8, 8, -50, 8}};
  for (const auto& c : cases) {
    Rig rig(c.minimum, c.maximum, c.from);
    rig.spinner->mouseDown(mouseAt(*rig.spinner, 40, 12, leftButton));
    // The whole distance comes in one event, so even the sweep from 1 to 16 is one transaction.
    rig.spinner->mouseDrag(dragFrom(*rig.spinner, 40, 12, c.dy));
    EXPECT_EQ(rig.spinner->value(), c.value) << int(c.minimum) << ".." << int(c.maximum) << " dy " << c.dy;
    // The direction is set even when the value stays, as with dy -9.
    EXPECT_EQ(rig.spinner->dragDirection(), c.dy > 0 ? -1 : 1);
    const bool changed = c.value != c.from;
    EXPECT_EQ(rig.editor.coalescing, changed);
    rig.spinner->mouseUp(dragFrom(*rig.spinner, 40, 12, c.dy));
    EXPECT_FALSE(rig.editor.coalescing);
    EXPECT_EQ(rig.editor.undoSteps, changed ? 1 : 0); // later changes join the first one's step
    EXPECT_EQ(rig.editor.transactions.size(), changed ? 1u : 0u);
  }
}

// The stepped clock: each callback comes one timer interval after the previous one.
std::vector<int> repeatTimes(Rig& rig, int until) {
  // The 0 is the step taken by the press itself, so call this after an arrow press, with the timer
  // running: a stopped timer has interval 0 and the loop would not end.
  std::vector<int> times{0};
  int t = 0, last = rig.spinner->value();
  while (t < until) {
    // The interval is read before the callback because the callback may change it for the next
    // round.
    t += rig.spinner->getTimerInterval();
    rig.spinner->timerCallback();
    if (rig.spinner->value() != last)
      times.push_back(t);
    last = rig.spinner->value();
  }
  return times;
}

TEST(AdvancedSpinner, AutoRepeatSpeedsUp) {
  // The press and the repeats make 22 steps, so the value stays well below 127; at the maximum,
  // callbacks would no longer show up as changes.
  Rig rig(0, 127, 0);
  rig.spinner->mouseDown(mouseAt(*rig.spinner, 85, 10, leftButton));
  const auto times = repeatTimes(rig, 3200);
  // Where the speed changes, the gap is the old interval plus the new one: 1150 to 1500 is 250 +
  // 100, and 2800 to 2975 is 100 + 75.
  std::vector<int> expected{0, 650, 900, 1150};
  for (int t = 1500; t <= 2800; t += 100)
    expected.push_back(t);
  for (int t = 2975; t <= 3200; t += 75)
    expected.push_back(t);
  EXPECT_EQ(times, expected);
  EXPECT_TRUE(rig.editor.coalescing);
  EXPECT_EQ(rig.editor.undoSteps, 1); // the press's own step opens the gesture's one undo step
  // A drag stops the repeat at its first change.
  rig.spinner->mouseDrag(dragFrom(*rig.spinner, 85, 10, 30));
  EXPECT_FALSE(rig.spinner->isTimerRunning());
  // The release at y 40 is below the 34-pixel-high spinner and must end the gesture all the same.
  rig.spinner->mouseUp(mouseAt(*rig.spinner, 85, 40, leftButton));
  EXPECT_FALSE(rig.editor.coalescing);
}

TEST(AdvancedSpinner, HeldArrowAtTheMaximumPushesNothing) {
  Rig rig(1, 8, 8);
  rig.spinner->mouseDown(mouseAt(*rig.spinner, 85, 10, leftButton));
  // The callbacks are made whether or not the timer runs, so the limit has to hold in the step
  // itself.
  for (int i = 0; i < 30; ++i)
    rig.spinner->timerCallback();
  EXPECT_EQ(rig.spinner->value(), 8);
  EXPECT_TRUE(rig.editor.transactions.empty());
}

TEST(AdvancedSpinner, DestroyedMidPressStopsAndEndsCoalescence) {
  Rig rig(1, 8, 4);
  rig.spinner->mouseDown(mouseAt(*rig.spinner, 85, 10, leftButton));
  ASSERT_TRUE(rig.editor.coalescing);
  // The editor outlives the spinner. Were coalescence left on, the next unrelated change would
  // join this press's undo step.
  rig.spinner.reset();
  EXPECT_FALSE(rig.editor.coalescing);
}

TEST(AdvancedSpinner, TextField) {
  struct Case {
    const char* typed;
    juce::KeyPress key;
    int value;
  };
  // Out-of-range numbers are dropped, not clamped: 200 leaves 4 and does not become 8. Spaces
  // before the number and letters after it are ignored, so " 7x" gives 7.
  const Case cases[] = {{"200", juce::KeyPress(juce::KeyPress::returnKey), 4},
                        {"5", juce::KeyPress(juce::KeyPress::returnKey), 5},
                        {" 7x", juce::KeyPress(juce::KeyPress::returnKey), 7},
                        {"abc", juce::KeyPress(juce::KeyPress::returnKey), 4}, // reads 0, below 1
                        {"6", juce::KeyPress(juce::KeyPress::escapeKey), 4}};
  for (const auto& c : cases) {
    Rig rig(1, 8, 4);
    rig.spinner->mouseDown(mouseAt(*rig.spinner, 40, 12, leftButton, std::nullopt, 2));
    ASSERT_TRUE(rig.spinner->isEditing());
    // The reference is used again after the field closes: closing detaches the field from the
    // spinner but does not destroy it.
    auto& field = rig.spinner->textField();
    EXPECT_EQ(field.getParentComponent(), rig.spinner.get());
    // This is the box (10, 9, 80, 16) grown by 2 pixels on each side.
    EXPECT_EQ(field.getBounds(), juce::Rectangle<int>(8, 7, 84, 20));
    EXPECT_EQ(field.getText(), "4");
    field.setText(c.typed);
    EXPECT_TRUE(rig.spinner->keyPressed(c.key));
    EXPECT_EQ(rig.spinner->value(), c.value) << c.typed;
    EXPECT_FALSE(rig.spinner->isEditing());
    EXPECT_EQ(field.getParentComponent(), nullptr);
    // With the field closed the same key is refused, so it can go on to other components.
    EXPECT_FALSE(rig.spinner->keyPressed(c.key));
  }
}

TEST(AdvancedSpinner, OutsideClickClosesTheFieldWithoutApplying) {
  juce::Component window;
  window.setBounds(0, 0, 300, 100);
  Rig rig(1, 8, 4);
  window.addAndMakeVisible(*rig.spinner);
  rig.spinner->showTextEditor();
  auto& field = rig.spinner->textField();
  field.setText("6");
  // The field hears the desktop's presses: one outside it closes it.
  field.mouseDown(mouseAt(window, 250, 50, leftButton));
  editor_test::deliverPendingMessages(); // the field reports its focus loss asynchronously
  EXPECT_FALSE(rig.spinner->isEditing());
  // Return would have applied the 6; a press elsewhere discards it.
  EXPECT_EQ(rig.spinner->value(), 4);
  EXPECT_TRUE(rig.editor.transactions.empty());
}

// A panel rebuilt while a field is open: the field leaves the desktop's listeners as it goes.
TEST(AdvancedSpinner, FieldDestroyedWhileOpenLeavesNoListener) {
  // The count is shared by all fields in the process, so the test compares it with the starting
  // count, not with 0.
  const int before = QELParamSpinner::FocusAwareTextEditor::listeningCount();
  auto rig = std::make_unique<Rig>(1, 8, 4);
  rig->spinner->showTextEditor();
  EXPECT_EQ(QELParamSpinner::FocusAwareTextEditor::listeningCount(), before + 1);
  rig.reset();
  EXPECT_EQ(QELParamSpinner::FocusAwareTextEditor::listeningCount(), before);
}

// 100 x 34: the box (10, 9, 80, 16) outlined, filled with the accent while pressed; the arrows show
// only while hovered or pressed.
TEST(AdvancedSpinner, Pixels) {
  for (uint32_t mode : {0u, 1u}) {
    Rig rig(1, 8, 4);
    const auto colour = [mode](int id) { return advanced_test::schemeColour(mode, id); };
    const auto idle = editor_test::render(*rig.spinner, mode, QELColourSchemeColorGreen);
    rig.spinner->mouseEnter(mouseAt(*rig.spinner, 50, 17));
    const auto hovered = editor_test::render(*rig.spinner, mode, QELColourSchemeColorGreen);
    // The press at (50, 17) is in the box but clear of the arrows, so the look changes without a
    // step.
    rig.spinner->mouseDown(mouseAt(*rig.spinner, 50, 17, leftButton));
    const auto pressed = editor_test::render(*rig.spinner, mode, QELColourSchemeColorGreen);
    editor_test::savePng(hovered, "spinner-hovered-mode" + juce::String(mode) + ".png");
    editor_test::savePng(pressed, "spinner-pressed-mode" + juce::String(mode) + ".png");
    const uint32_t background = colour(backgroundColourId);
    EXPECT_EQ(idle.getPixelAt(5, 17).getARGB(), background);
    EXPECT_EQ(idle.getPixelAt(60, 17).getARGB(), background);
    EXPECT_NE(idle.getPixelAt(50, 9).getARGB(), background); // outline
    EXPECT_EQ(idle.getPixelAt(84, 13).getARGB(), background); // no arrow
    EXPECT_EQ(hovered.getPixelAt(84, 13).getARGB(), colour(accentShadeAltColourId));
    EXPECT_EQ(hovered.getPixelAt(84, 21).getARGB(), colour(accentShadeAltColourId));
    EXPECT_EQ(pressed.getPixelAt(60, 17).getARGB(), colour(accentColourId));
    EXPECT_EQ(pressed.getPixelAt(84, 13).getARGB(), colour(accentLightColourId));
    EXPECT_EQ(pressed.getPixelAt(95, 17).getARGB(), background);
  }
}

TEST(AdvancedSpinner, ContextMenu) {
  editor_test::MenuCapture capture;
  Rig rig(1, 8, 4);
  rig.spinner->mouseDown(mouseAt(*rig.spinner, 40, 12, advanced_test::rightButton));
  ASSERT_EQ(capture.menus.size(), 1u);
  const auto rows = editor_test::rowsOf(capture.menus[0]);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].itemText, "Edit value...");
  EXPECT_EQ(rows[1].itemText, "Reset");
  // Ids follow the rows: 1 edits, 2 resets. The callback stays usable, so both choices are made
  // from one menu.
  capture.results[0](2);
  ASSERT_EQ(rig.editor.transactions.size(), 1u);
  EXPECT_EQ(rig.editor.transactions[0].kind, patch_transaction_kind_reset);
  capture.results[0](1);
  EXPECT_TRUE(rig.spinner->isEditing());
}

} // namespace
