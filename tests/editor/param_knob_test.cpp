// The knob: its drag law, the calls of a drag, reset, the bubble, its context menu with mapping
// additions, live feedback and its drawing.

#include "editor/components/QELParamKnob.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using editor_test::FakeEditor;
using editor_test::leftButton;
using editor_test::MenuCapture;
using editor_test::mouseAt;
using editor_test::rightButton;
using editor_test::rowsOf;
using Calls = std::vector<std::string>;

namespace mapping = metapatch_mappings_mapping_param;

constexpr metapatch_param_coords_t volume{patch_section_general, metapatch_general::general,
                                          metapatch_general_general_param::volume};
constexpr metapatch_param_coords_t fine{patch_section_general, metapatch_general::general,
                                        metapatch_general_general_param::fine};
constexpr metapatch_param_coords_t macro1{patch_section_general, metapatch_general::macros,
                                          metapatch_general_macros_param::macro1};

std::unique_ptr<QELParamKnob> makeKnob(FakeEditor& editor, metapatch_param_coords_t c, uint8_t value) {
  editor.byte(c) = value;
  auto knob = std::make_unique<QELParamKnob>(editor, c, *metapatch_param(editor.patch.data, c));
  knob->setBounds(0, 0, 40, 40);
  knob->update(value, c.param);
  return knob;
}

// Presses at (20, 50) and drags through the given vertical offsets, one event each.
void drag(QELParamKnob& knob, std::initializer_list<int> offsets, juce::ModifierKeys mods = leftButton) {
  const juce::Point<float> down(20, 50);
  knob.mouseDown(mouseAt(knob, 20, 50, mods));
  for (int dy : offsets)
    knob.mouseDrag(mouseAt(knob, 20, 50.0f + static_cast<float>(dy), mods, down));
}

TEST(QELTimer, CallsItsCallbackAndNeverStopsItself) {
  int ticks = 0;
  QELTimer timer([&] { ++ticks; });
  timer.startTimer(100);
  timer.timerCallback();
  timer.timerCallback();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(timer.isTimerRunning());
  // A one-shot user stops it from the callback.
  timer.setCallback([&] {
    ++ticks;
    timer.stopTimer();
  });
  timer.timerCallback();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer.isTimerRunning());
  QELTimer empty;
  empty.timerCallback(); // no callback: nothing happens
}

TEST(ParamKnob, DragLaw) {
  const auto shift = leftButton.withFlags(juce::ModifierKeys::shiftModifier);
  struct Case {
    const char* name;
    uint8_t start;
    std::vector<int> offsets;
    juce::ModifierKeys mods;
    uint8_t end;
    size_t pushes;
  };
  const Case cases[] = {
      {"1 px up", 50, {-1}, leftButton, 51, 1},
      {"10 px up", 50, {-10}, leftButton, 81, 1}, // 3.1333334 per pixel
      {"10 px down", 50, {10}, leftButton, 18, 1},
      {"20 px up", 20, {-20}, leftButton, 120, 1}, // 5 per pixel
      {"slow steps", 50, {-1, -2, -3, -3}, leftButton, 53, 3},
      {"shift up", 50, {-10, -30}, shift, 52, 2},
      {"shift down", 50, {10}, shift, 49, 1},
      {"past the top", 120, {-20}, leftButton, 127, 1},
      {"held at the top", 127, {-5, -10}, leftButton, 127, 0},
      {"held at the bottom", 0, {5, 40}, leftButton, 0, 0},
  };
  for (const auto& c : cases) {
    FakeEditor editor;
    auto knob = makeKnob(editor, volume, c.start);
    const juce::Point<float> down(20, 50);
    knob->mouseDown(mouseAt(*knob, 20, 50, c.mods));
    for (int dy : c.offsets)
      knob->mouseDrag(mouseAt(*knob, 20, 50.0f + static_cast<float>(dy), c.mods, down));
    EXPECT_EQ(knob->value(), c.end) << c.name;
    EXPECT_EQ(editor.transactions.size(), c.pushes) << c.name;
    EXPECT_EQ(editor.byte(volume), c.end) << c.name;
  }
}

TEST(ParamKnob, ADragIsOneGestureAndOneUndoStep) {
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 50);
  drag(*knob, {-1, -2});
  knob->update(10, volume.param); // values from the patch do not move a dragged knob
  knob->mouseUp(mouseAt(*knob, 20, 48, leftButton, juce::Point<float>(20, 50)));
  EXPECT_EQ(editor.calls, (Calls{"begin", "push 2 0/0/0=51", "update 51", "coalesce on", "push 2 0/0/0=52", "update 52",
                                 "end", "coalesce off"}));
  EXPECT_EQ(editor.undoSteps, 1);
  EXPECT_FALSE(editor.coalescing);
  EXPECT_EQ(knob->value(), 52);
}

TEST(ParamKnob, PressWithoutMovementStillEndsCoalescence) {
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 50);
  knob->mouseDown(mouseAt(*knob, 20, 20, leftButton));
  knob->mouseUp(mouseAt(*knob, 20, 20, leftButton));
  EXPECT_EQ(editor.calls, (Calls{"coalesce off"}));
}

// A view rebuilt during a drag destroys the knob: without this every later edit would skip its
// undo step.
TEST(ParamKnob, DestroyedMidDragEndsGestureAndCoalescence) {
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 50);
  drag(*knob, {-3});
  editor.calls.clear();
  knob.reset();
  EXPECT_EQ(editor.calls, (Calls{"end", "coalesce off"}));
  EXPECT_FALSE(editor.coalescing);
}

// The catalogue's text of a value, as the bubble should show it.
juce::String formatted(FakeEditor& editor, metapatch_param_coords_t c, uint8_t value) {
  char text[256] = {};
  metapatch_param(editor.patch.data, c)->type->format(text, sizeof text, value, c, editor.patch.data);
  return juce::String::fromUTF8(text);
}

TEST(ParamKnob, DoubleClickResetsAndShowsTheDefault) {
  FakeEditor editor;
  juce::Component parent;
  auto knob = makeKnob(editor, volume, 50);
  parent.addAndMakeVisible(*knob);
  knob->mouseEnter(mouseAt(*knob, 20, 20));
  knob->mouseDown(mouseAt(*knob, 20, 20, leftButton));
  knob->mouseUp(mouseAt(*knob, 20, 20, leftButton, {}, 2));
  ASSERT_EQ(editor.transactions.size(), 1u);
  EXPECT_EQ(editor.transactions[0].kind, patch_transaction_kind_reset);
  EXPECT_EQ(knob->value(), 127);
  EXPECT_EQ(knob->bubble().text(), formatted(editor, volume, 127));
}

TEST(ParamKnob, BubbleOpensAfterTheHoverDelayAndOnPress) {
  FakeEditor editor;
  juce::Component parent;
  auto knob = makeKnob(editor, fine, 70);
  parent.addAndMakeVisible(*knob);
  knob->mouseEnter(mouseAt(*knob, 20, 20));
  EXPECT_TRUE(knob->hoverDelay().isTimerRunning());
  EXPECT_EQ(knob->hoverDelay().getTimerInterval(), 350);
  EXPECT_FALSE(knob->isBubbleVisible());
  knob->hoverDelay().timerCallback(); // the delay elapses
  EXPECT_FALSE(knob->hoverDelay().isTimerRunning());
  EXPECT_TRUE(knob->isBubbleVisible());
  EXPECT_EQ(knob->bubble().getParentComponent(), &parent);
  EXPECT_EQ(knob->bubble().text(), formatted(editor, fine, 70));

  knob->mouseExit(mouseAt(*knob, 60, 20));
  EXPECT_FALSE(knob->isBubbleVisible());
  EXPECT_EQ(knob->bubble().getParentComponent(), nullptr);

  knob->mouseEnter(mouseAt(*knob, 20, 20));
  knob->mouseDown(mouseAt(*knob, 20, 20, leftButton));
  EXPECT_TRUE(knob->isBubbleVisible());
  EXPECT_FALSE(knob->hoverDelay().isTimerRunning());
  knob->mouseUp(mouseAt(*knob, 20, 20, leftButton));
}

TEST(ParamKnob, MacroKnobsAreValueSources) {
  FakeEditor editor;
  struct Case {
    uint8_t slot, param, source;
  };
  const Case cases[] = {{metapatch_general::macros2, 13, 41}, {metapatch_general::macros2, 0, 28},
                        {metapatch_general::macros, 0, 28},   {metapatch_general::macros, 10, 38},
                        {metapatch_general::macros, 11, 0},   {metapatch_general::macros, 12, 39},
                        {metapatch_general::macros, 14, 41},  {metapatch_general::general, 0, 0}};
  for (const auto& c : cases) {
    const metapatch_param_coords_t coords{patch_section_general, c.slot, c.param};
    const auto* param = metapatch_param(editor.patch.data, coords);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(QELParamKnobValueSource(coords, *param), c.source) << int(c.slot) << "/" << int(c.param);
  }
}

std::vector<std::string> itemTexts(const juce::PopupMenu& menu) {
  std::vector<std::string> texts;
  for (const auto& row : rowsOf(menu))
    texts.push_back(row.itemText);
  return texts;
}

// The default patch uses mapping slots 1..3, so additions land in slot 4 (index 3).
TEST(ParamKnob, AddMappingFromASourceIsOneUndoStep) {
  MenuCapture capture;
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 100);
  knob->mouseDown(mouseAt(*knob, 20, 20, rightButton));
  ASSERT_EQ(capture.menus.size(), 1u);
  EXPECT_EQ(itemTexts(capture.menus[0]), (Calls{"Reset", "Add mapping from..."}));
  editor.clearLog();
  capture.results[0](0x100 | 2); // Control A
  EXPECT_EQ(editor.transactions.size(), 11u);
  EXPECT_EQ(editor.undoSteps, 1);
  EXPECT_FALSE(editor.coalescing);
  EXPECT_EQ(editor.calls.back(), "focus 4/3");
  EXPECT_EQ(editor.mappingByte(3, mapping::source), 2);
  EXPECT_EQ(editor.mappingByte(3, mapping::destination_module), 0);
  EXPECT_EQ(editor.mappingByte(3, mapping::destination_param), 1); // volume is target 1 of the Patch module
  EXPECT_EQ(editor.mappingByte(3, mapping::amount), 127);

  // The new mapping now shows under "Go to...".
  knob->mouseDown(mouseAt(*knob, 20, 20, rightButton));
  EXPECT_EQ(itemTexts(capture.menus[1]), (Calls{"Reset", "Add mapping from...", "Go to..."}));
  capture.results[1](0x20000 | 3);
  EXPECT_EQ(editor.calls.back(), "focus 4/3");
}

// A program change while the menu is open may fill the slot it found free: the mapping then goes
// into the first slot free now and the focus follows it; with none free, nothing happens.
TEST(ParamKnob, AddMappingFromASourceRechecksItsSlot) {
  MenuCapture capture;
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 100);
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full);
    knob->mouseDown(mouseAt(*knob, 20, 20, rightButton));
    for (int i = 3; i < (full ? patch_mapping_slot_count : 5); ++i)
      editor.mappingByte(i, mapping::source) = 12;
    editor.clearLog();
    capture.results.back()(0x100 | 2);
    if (full) {
      EXPECT_TRUE(editor.calls.empty());
      continue;
    }
    EXPECT_EQ(editor.undoSteps, 1);
    EXPECT_EQ(editor.mappingByte(3, mapping::source), 12);
    EXPECT_EQ(editor.mappingByte(5, mapping::source), 2);
    EXPECT_EQ(editor.calls.back(), "focus 4/5");
  }
}

TEST(ParamKnob, AddMappingToADestinationFromAMacro) {
  MenuCapture capture;
  FakeEditor editor;
  auto knob = makeKnob(editor, macro1, 0);
  knob->mouseDown(mouseAt(*knob, 20, 20, rightButton));
  // The default's Control A mapping targets the macros, not macro 1 as a source: no "Go to..." for it.
  const auto texts = itemTexts(capture.menus[0]);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1], "Add mapping to...");
  editor.clearLog();
  capture.results[0](0x10000 | (0 << 8) | 1); // Patch > Volume
  EXPECT_EQ(editor.transactions.size(), 11u);
  EXPECT_EQ(editor.undoSteps, 1);
  EXPECT_EQ(editor.mappingByte(3, mapping::source), 28);
  EXPECT_EQ(editor.mappingByte(3, mapping::destination_param), 1);
  // Results that no longer fit are ignored.
  editor.clearLog();
  for (int stale : {0x100 | 47, 0x20000 | 0x23, 0x40000 | 0x40})
    capture.results[0](stale);
  EXPECT_TRUE(editor.calls.empty());
}

TEST(ParamKnob, FullMatrixOffersNoAdditions) {
  MenuCapture capture;
  FakeEditor editor;
  for (int i = 0; i < patch_mapping_slot_count; ++i)
    editor.mappingByte(i, mapping::source) = 12;
  auto knob = makeKnob(editor, fine, 64);
  knob->mouseDown(mouseAt(*knob, 20, 20, rightButton));
  EXPECT_EQ(itemTexts(capture.menus[0]), (Calls{"Reset", "Go to..."})); // mapping 3 targets fine pitch
}

// A snapshot whose modulated-list entry `entry` says the engine used `value` for the byte at `c`.
patch_snapshot_t snapshotModulating(FakeEditor& editor, metapatch_param_coords_t c, size_t entry, uint8_t value) {
  patch_snapshot_t s{};
  for (auto& offset : s.target_offset)
    offset = -1;
  s.target_offset[entry] = static_cast<int16_t>(patch_param(editor.patch.data, c) - editor.patch.data);
  s.target_value[entry] = value;
  return s;
}

TEST(ParamKnob, LiveValueFromTheSnapshot) {
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 100);
  auto s = snapshotModulating(editor, volume, 7, 33);
  knob->updateFeedbackWithSnapshot(s);
  EXPECT_TRUE(knob->hasLiveValue());
  EXPECT_EQ(knob->liveValue(), 33);
  EXPECT_TRUE(knob->isTimerRunning()); // the repaint throttle
  knob->timerCallback();
  EXPECT_FALSE(knob->isTimerRunning());
  knob->clearFeedback();
  EXPECT_FALSE(knob->hasLiveValue());

  // A macro in the matrix view shows its source's level; a non-finite level reads as 0.
  auto macro = makeKnob(editor, macro1, 0);
  macro->setupForMatrixView();
  editor.mappingByte(5, mapping::source) = 28;
  struct Case {
    float level;
    uint8_t live;
  };
  const Case cases[] = {{0.5f, 63},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {2.0f, 127},
                        {-std::numeric_limits<float>::infinity(), 0},
                        {-0.5f, 0}};
  for (const auto& c : cases) {
    s.value_sources[28] = c.level;
    macro->updateFeedbackWithSnapshot(s);
    EXPECT_TRUE(macro->isUsedByMapping());
    EXPECT_EQ(macro->liveValue(), c.live) << c.level;
  }
}

juce::Image snapshot(juce::Component& c, uint32_t mode) {
  return editor_test::render(c, mode, QELColourSchemeColorGrey);
}

// A bipolar knob 200 x 200: arc radius 96 around (100, 100), stroke 10.9 wide with round caps that
// reach 5.45 beyond an end. At 65 the value arc runs 5.7 pixels clockwise from the top, at 63 1.9
// pixels counter-clockwise; the pixels whose centres lie 5.5 pixels either side of the top tell.
TEST(ParamKnob, BipolarArcRunsFromTheTop) {
  ASSERT_TRUE(metapatch_type_pitch_fine.bipolar);
  struct Case {
    uint32_t mode;
    uint8_t value;
    bool right, left;
  };
  const Case cases[] = {
      {0, 64, false, false}, {0, 65, true, false}, {0, 63, false, true}, {1, 65, true, false}, {1, 63, false, true}};
  for (const auto& c : cases) {
    FakeEditor editor;
    auto knob = makeKnob(editor, fine, c.value);
    knob->setBounds(0, 0, 200, 200);
    const auto image = snapshot(*knob, c.mode);
    if (c.value != 64)
      editor_test::savePng(image, "knob-bipolar-" + juce::String(c.value) + "-mode" + juce::String(c.mode) + ".png");
    // Value colour A7 of grey: FF333333 light, FFDEDEDE dark.
    const uint32_t valueColour = c.mode == 0 ? 0xFF333333 : 0xFFDEDEDE;
    EXPECT_EQ(image.getPixelAt(105, 4).getARGB() == valueColour, c.right) << int(c.value) << " mode " << c.mode;
    EXPECT_EQ(image.getPixelAt(94, 4).getARGB() == valueColour, c.left) << int(c.value) << " mode " << c.mode;
  }
}

// A unipolar knob at 127 closes the whole arc in the value colour; a live value turns the value
// colour into the complement (A9 of grey, light FF000088).
TEST(ParamKnob, ValueAndLiveColours) {
  FakeEditor editor;
  auto knob = makeKnob(editor, volume, 127);
  knob->setBounds(0, 0, 200, 200);
  auto image = snapshot(*knob, 0);
  editor_test::savePng(image, "knob-volume-127-mode0.png");
  EXPECT_EQ(image.getPixelAt(100, 4).getARGB(), 0xFF333333u); // top of the arc
  EXPECT_EQ(image.getPixelAt(4, 100).getARGB(), 0xFF333333u); // left of the arc
  const auto s = snapshotModulating(editor, volume, 0, 20);
  knob->updateFeedbackWithSnapshot(s);
  image = snapshot(*knob, 0);
  editor_test::savePng(image, "knob-volume-live-mode0.png");
  EXPECT_EQ(image.getPixelAt(100, 4).getARGB(), 0xFF000088u);
}

} // namespace
