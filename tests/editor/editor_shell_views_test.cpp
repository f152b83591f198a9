// The editor with its real components: the views it shows, the live feedback it feeds them and the
// bank list it answers.

#include "editor/components/QELParamKnob.h"
#include "patch/metapatch_cost.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"

#include <cmath>
#include <limits>

namespace editor_shell_test {
namespace {

using editor_test::leftButton;
using editor_test::mouseAt;
using R = juce::Rectangle<int>;

// Returns the first control of the panel that is a parameter knob, skipping other kinds of
// control, or null when there is none, so callers must check the result.
QELParamKnob* firstKnob(QELModuleComponent& panel) {
  for (int i = 0; i < panel.controlCount(); ++i)
    if (auto* knob = dynamic_cast<QELParamKnob*>(panel.controlAt(i)))
      return knob;
  return nullptr;
}

// Turns a position counted from the left into an index in the order of adding: 0 (PB) is
// meters[5], 1 (V) is meters[4] and 5 (D) is meters[0]. Positions must stay within 0 to 5, because
// OwnedArray answers null outside its range and the result is dereferenced.
QELValueMeterComponent& meter(VelorProcessorEditor& e, int fromLeft) {
  // The status bar reads PB, V, A, B, C, D from the left; they were added from D.
  return *Access::meters(e)[5 - fromLeft];
}

TEST_F(EditorShellTest, AdvancedViewShowsTheDefaultPatchAndAKnobDragIsOneUndoStep) {
  processor->state.inAdvancedView = true;
  auto& e = open();
  auto& view = Access::advancedView(e);
  ASSERT_TRUE(view.isVisible());
  EXPECT_FALSE(Access::simpleView(e).isVisible());
  EXPECT_EQ(view.getBounds(), R(0, 0, 1056, 560));
  const int panels[] = {8, 3, 5, 16};
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(view.column(c).panelCount(), panels[c]) << c;
  EXPECT_EQ(view.mappingStrip().panelCount(), 32);

  auto* knob = firstKnob(*view.column(0).panel(0));
  ASSERT_NE(knob, nullptr);
  // The knob's own coordinates locate its byte in the patch, so the test does not depend on which
  // parameter the first knob edits.
  const auto coords = knob->coords();
  const uint8_t before = *patch_param(processor->state.currentPatch.data, coords);
  const auto undoBefore = processor->getUndoCount();
  const juce::Point<float> down(20, 20);
  knob->mouseDown(mouseAt(*knob, 20, 20, leftButton));
  // Each drag event carries the original press point, so the distances are totals and not steps:
  // the last event is 30 pixels below the press, at y 50, where the button is released.
  for (int dy : {5, 10, 20, 30})
    knob->mouseDrag(mouseAt(*knob, 20, 20.0f + static_cast<float>(dy), leftButton, down));
  knob->mouseUp(mouseAt(*knob, 20, 50, leftButton, down));
  // Timers need the message loop, which does not run here, so the flush does the transaction
  // timer's work. Afterwards the four drag events must count as one undo step and coalescing must
  // be over.
  flush();
  EXPECT_NE(*patch_param(processor->state.currentPatch.data, coords), before);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  EXPECT_FALSE(Access::coalescing(e));
}

TEST_F(EditorShellTest, ViewButtonShowsTheSimpleViewWithItsMatrix) {
  processor->state.inAdvancedView = true;
  auto& e = open();
  // Starting from the advanced view makes the click a real switch, and the simple view must then
  // fill the same 1056 by 560 area.
  Access::button(e, Button::viewButton).onClick();
  auto& view = Access::simpleView(e);
  ASSERT_TRUE(view.isVisible());
  EXPECT_FALSE(Access::advancedView(e).isVisible());
  EXPECT_EQ(view.getBounds(), R(0, 0, 1056, 560));
  for (int i = 0; i < QELSimpleViewComponent::topCount; ++i)
    EXPECT_NE(view.topControl(i), nullptr) << i;
  EXPECT_NE(view.morphControl(), nullptr);
  EXPECT_TRUE(view.panelBounds().getWidth() > 0 && view.panelBounds().getHeight() > 0);
}

TEST_F(EditorShellTest, FeedbackSpeedSetsTheSnapshotTimer) {
  struct speed_case {
    int speed;
    bool running;
    int interval;
  };
  // Speed 0 ticks every 30 ms, 1 every 100 ms and 2 stops the timer. The out-of-range -1 acts like
  // 1, and as it follows the stopped row it also shows that the timer starts again.
  const speed_case cases[] = {{0, true, 30}, {1, true, 100}, {2, false, 0}, {-1, true, 100}, {0, true, 30}};
  auto& e = open();
  auto& timer = Access::snapshotTimer(e);
  EXPECT_TRUE(timer.isTimerRunning());
  for (const auto& c : cases) {
    e.setFeedbackSpeed(c.speed);
    // The setting keeps the number as given, so -1 is stored as -1 although the timer treats it
    // like 1.
    EXPECT_EQ(processor->settings.getUserSettings()->getIntValue("FeedbackSpeed"), c.speed);
    EXPECT_EQ(timer.isTimerRunning(), c.running) << c.speed;
    if (c.running) {
      EXPECT_EQ(timer.getTimerInterval(), c.interval) << c.speed;
    }
  }
  processor->settings.getUserSettings()->removeValue("FeedbackSpeed");
}

TEST_F(EditorShellTest, ATickMovesTheMetersAndTheScopes) {
  auto& e = open();
  patch_snapshot_values_t values{};
  struct meter_case {
    int fromLeft;
    uint8_t source;
    float level, shown;
  };
  // The source index is not the meter's position: PB is leftmost but reads source 7, while V to D
  // read sources 1 to 5. NaN and infinity must show as 0, and a negative bend keeps its sign.
  const meter_case cases[] = {
      {0, 7, -0.25f, -0.25f}, // PB
      {1, 1, 0.5f, 0.5f},     // V
      {2, 2, std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {3, 3, 0.75f, 0.75f},
      {4, 4, std::numeric_limits<float>::infinity(), 0.0f},
      {5, 5, 1.0f, 1.0f},
  };
  for (const auto& c : cases)
    values.value_sources[c.source] = c.level;
  // These levels are separate from the value sources and feed the signal diagram, where the NaN at
  // index 0 must likewise arrive as 0.
  values.meters[0] = std::numeric_limits<float>::quiet_NaN();
  values.meters[1] = 0.5f;
  auto& scope = Access::expressionScope(e);
  EXPECT_EQ(scope.heldCount(), 0);
  Access::feed(e, values);
  for (const auto& c : cases)
    EXPECT_EQ(meter(e, c.fromLeft).value(), c.shown) << c.fromLeft;
  // One tick adds one held value to the scope, and it is above zero because the expression scope
  // follows source 1, which was fed 0.5. Asserted, since the next line reads that entry.
  ASSERT_EQ(scope.heldCount(), 1);
  EXPECT_GT(scope.heldValue(0), 0.0f);
  EXPECT_TRUE(Access::signalFlow(e).isLive());
  EXPECT_EQ(Access::signalFlow(e).level(0), 0.0f);

  // Clearing returns the meters to 0 and empties the scope's history, so nothing from the last
  // snapshot stays on show.
  e.clearFeedback();
  for (const auto& c : cases)
    EXPECT_EQ(meter(e, c.fromLeft).value(), 0.0f) << c.fromLeft;
  EXPECT_EQ(scope.heldCount(), 0);
}

TEST_F(EditorShellTest, FeedbackFreezesWhileTheHiddenEditorIsInactive) {
  auto& e = open();
  patch_snapshot_values_t values{};
  values.value_sources[1] = 0.5f;
  const struct {
    bool freeze;
    float after;
  } cases[] = {{true, 0.5f}, {false, 0.0f}};
  for (const auto& c : cases) {
    // Fed again in each round so both start from 0.5. The frozen tick leaves the 0.5 in place; the
    // live one replaces it with the engine's value, which is 0 here.
    Access::feed(e, values);
    e.setFeedbackFreezesWhenInactive(c.freeze);
    // The editor is on no screen: a frozen tick keeps the last values, a live one reads the engine.
    Access::snapshotTimer(e).timerCallback();
    EXPECT_EQ(meter(e, 1).value(), c.after) << c.freeze;
  }
  processor->settings.getUserSettings()->removeValue("FeedbackFreezeWhenInactive");
}

TEST_F(EditorShellTest, BankListShowsTheBankAndSelectsPatches) {
  auto& e = open();
  // The bank timer's callback fills the list, so it is run by hand before the rows are read.
  Access::bankTimer(e).timerCallback();
  auto& list = Access::bankList(e);
  EXPECT_EQ(list.getNumRows(), 200);
  // Samples both ends of the bank, where an index off by one would show, and two places between.
  for (int index : {0, 1, 99, 199}) {
    const auto shown = e.bankMetadataForPatch(index);
    const auto stored = patch_metadata(processor->bankPatch(static_cast<uint64_t>(index)));
    EXPECT_STREQ(shown.name, stored.name) << index;
    EXPECT_EQ(shown.color, stored.color) << index;
  }
  EXPECT_EQ(list.listBox().getSelectedRow(), 0);

  auto& rows = list.listBox();
  // The row is passed explicitly as 5; the mouse position of 5 * 22 + 5 = 115 agrees with it for
  // rows 22 pixels high.
  list.listBoxItemClicked(5, mouseAt(rows, 20, 5 * 22 + 5, leftButton));
  EXPECT_EQ(processor->state.bankIndex, 5u);
  EXPECT_EQ(e.currentPatchNumber(), 5);
  // The click has already changed the processor's patch index; the refresh then has to bring the
  // list's selection to the same row.
  Access::bankTimer(e).timerCallback();
  EXPECT_EQ(list.listBox().getSelectedRow(), 5);
}

TEST_F(EditorShellTest, FocusReachesTheScopesTheDiagramAndTheAdvancedView) {
  auto& e = open();
  auto& focus = Access::focusScope(e);
  auto& expression = Access::expressionScope(e);
  EXPECT_TRUE(focus.followsFocus());
  EXPECT_EQ(expression.valueSource(), 1);
  EXPECT_FALSE(expression.followsFocus());
  struct focus_case {
    metapatch_module_coords_t module;
    bool oscillatorFocused;
  };
  // The modulation module comes first because there the focus scope must move to another source.
  // The oscillator row makes no claim about the scope and checks the diagram's highlight instead.
  const focus_case cases[] = {{{patch_section_mod, 2}, false}, {{patch_section_osc, 0}, true}};
  for (const auto& c : cases) {
    const uint8_t before = focus.valueSource();
    // Focusing a module also switches to the advanced view, whichever view was on show. The
    // expression scope does not follow the focus and must stay on source 1.
    e.focusOnModule(c.module);
    EXPECT_TRUE(processor->state.inAdvancedView);
    EXPECT_TRUE(Access::advancedView(e).isVisible());
    EXPECT_EQ(Access::signalFlow(e).oscillator(0).isFocused(), c.oscillatorFocused);
    EXPECT_EQ(expression.valueSource(), 1);
    if (c.module.section == patch_section_mod) {
      EXPECT_NE(focus.valueSource(), before);
    }
  }
}

TEST_F(EditorShellTest, UpdatesReachTheLoadGaugeAndMonitorPointsTheDiagram) {
  auto& e = open();
  Access::refreshTimer(e).timerCallback();
  const float load = metapatch_cpu_load(processor->state.currentPatch.data);
  // The load is converted to an integer below, and converting NaN or infinity is undefined, so it
  // must be finite before the comparison.
  ASSERT_TRUE(std::isfinite(load));
  // The gauge holds whole numbers with the fraction cut off, not rounded: a load of 41.9 would be
  // held as 41.
  EXPECT_EQ(Access::cpuLoad(e).load(), static_cast<uint16_t>(load));

  auto& diagram = Access::signalFlow(e);
  struct monitor_case {
    synth_dsp_monitor_point_t point;
    bool oscillatorMonitored, reverbMonitored;
    const char* text;
  };
  // The order matters: moving from the oscillator to the reverb must clear the oscillator's mark,
  // and the last row must clear the reverb's.
  const monitor_case cases[] = {{synth_dsp_monitor_osc1, true, false, "OSC1"},
                                {synth_dsp_monitor_reverb, false, true, "REVERB"},
                                {synth_dsp_monitor_none, false, false, "OFF"}};
  for (const auto& c : cases) {
    e.setTransientMonitorPoint(c.point);
    EXPECT_EQ(diagram.oscillator(0).isMonitored(), c.oscillatorMonitored) << c.text;
    EXPECT_EQ(diagram.reverb().isMonitored(), c.reverbMonitored) << c.text;
    EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), c.text);
  }
}

// The whole window with the advanced view and live values, in both appearances.
TEST_F(EditorShellTest, AdvancedViewScreenshotsWithFeedback) {
  processor->state.inAdvancedView = true;
  auto& e = open();
  Access::refreshTimer(e).timerCallback();
  Access::bankTimer(e).timerCallback();
  patch_snapshot_values_t values{};
  for (auto& level : values.meters)
    level = 0.6f;
  values.value_sources[1] = 0.7f;
  values.value_sources[2] = 0.4f;
  values.value_sources[7] = 0.3f;
  for (int tick = 0; tick < 60; ++tick) {
    // Source 1 swings between 0.1 and 0.9, starting at 0.5, so the scopes have a curve to draw;
    // this replaces the 0.7 set above. The last tick, 59, gives about 0.5 + 0.4 * sin(11.8) =
    // 0.22, which keeps the V meter above zero for the check at the end.
    values.value_sources[1] = 0.5f + 0.4f * std::sin(static_cast<float>(tick) * 0.2f);
    Access::feed(e, values);
  }
  struct scheme_case {
    QELAppearance appearance;
    const char* file;
  };
  const scheme_case cases[] = {{QELAppearanceLight, "editor_shell_advanced_light.png"},
                               {QELAppearanceDark, "editor_shell_advanced_dark.png"}};
  for (const auto& c : cases) {
    e.setAppearance(c.appearance);
    // At scale 1 the image has one pixel per unit of the editor, hence 1250 by 720. No tick is fed
    // between the two pictures, so they show the same values and differ in appearance.
    const auto image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getWidth(), 1250);
    EXPECT_EQ(image.getHeight(), 720);
    editor_test::savePng(image, c.file);
  }
  EXPECT_GT(meter(e, 1).value(), 0.0f);
  EXPECT_EQ(meter(e, 2).value(), 0.4f);
}

} // namespace
} // namespace editor_shell_test
