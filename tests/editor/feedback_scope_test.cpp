// The scope: its ring of values as wide as the component, the steady trace that costs nothing,
// the switch to the centred scale, following the focus, and resets by the followed modulator.

#include "editor/components/QELScopeComponent.h"
#include "fake_editor.h"
#include "feedback_support.h"
#include "patch/metapatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using editor_test::FixedSnapshot;

constexpr int velocitySource = 1;

// Sends one tick: a fresh snapshot in which only the given source's level is set by the test.
void feed(QELScopeComponent& scope, int source, float level) {
  FixedSnapshot s;
  s.source(source, level);
  scope.updateFeedbackWithSnapshot(s.record);
}

// Index 0 is the oldest value. Ticks 0 to 150 alternate between 0 and 0.5; with room for 150, tick
// 0 falls out, so index 0 holds tick 1 (0.5) and index 149 holds tick 150 (0).
TEST(FeedbackScope, HoldsAsManyValuesAsItIsWide) {
  editor_test::FakeEditor editor;
  QELScopeComponent scope(editor);
  scope.setValueSource(velocitySource);
  // Without a size the ring has no width and hence no room for a value.
  feed(scope, velocitySource, 0.5f);
  EXPECT_EQ(scope.heldCount(), 0) << "before the first layout snapshots are ignored";
  scope.setSize(150, 40);
  for (int i = 0; i < 151; ++i)
    feed(scope, velocitySource, static_cast<float>(i % 2) * 0.5f); // never steady
  EXPECT_EQ(scope.heldCount(), 150);
  EXPECT_EQ(scope.heldValue(0), 0.5f) << "the 151st value dropped the oldest (value 0 of tick 0)";
  EXPECT_EQ(scope.heldValue(149), 0.0f);
}

TEST(FeedbackScope, SteadyTraceAppendsAndRepaintsNothing) {
  editor_test::FakeEditor editor;
  QELScopeComponent scope(editor);
  scope.setValueSource(velocitySource);
  scope.setSize(100, 40); // one pixel is 1/40 of the range
  feed(scope, velocitySource, 0.5f);
  editor_test::render(scope, editor_test::lightMode, QELColourSchemeColorGrey); // painting finds it steady
  EXPECT_TRUE(scope.isSteady());
  // Taken after the set-up, since sizing, feeding and painting may already have counted repaints.
  const int repaints = scope.repaintCount();
  for (float level : {0.5f, 0.51f, 0.49f, 0.52f})
    feed(scope, velocitySource, level);
  EXPECT_EQ(scope.heldCount(), 1);
  EXPECT_EQ(scope.repaintCount(), repaints);
  feed(scope, velocitySource, 0.6f);
  EXPECT_EQ(scope.heldCount(), 2);
  EXPECT_EQ(scope.repaintCount(), repaints + 1);
  EXPECT_FALSE(scope.isSteady());
}

// Values the scope can draw: not finite becomes 0 (and never switches the scale), beyond the
// range is held at its edge.
TEST(FeedbackScope, NonFiniteAndOutOfRangeLevelsAreDrawable) {
  // Only a finite negative level may switch the scale: -3 is held as -1 and does, while NaN and
  // infinity become 0 and do not.
  const struct {
    float in, held;
    bool bipolar;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
               {std::numeric_limits<float>::infinity(), 0.0f, false},
               {7.0f, 1.0f, false},
               {-3.0f, -1.0f, true}};
  editor_test::FakeEditor editor;
  for (const auto& c : cases) {
    // A new scope for each case, because a switched scale would otherwise stay for the next one.
    QELScopeComponent scope(editor);
    scope.setValueSource(velocitySource);
    scope.setSize(20, 10);
    feed(scope, velocitySource, c.in);
    // Stops here when nothing is held, since reading value 0 needs at least one entry.
    ASSERT_EQ(scope.heldCount(), 1);
    EXPECT_EQ(scope.heldValue(0), c.held) << c.in;
    EXPECT_EQ(scope.isBipolar(), c.bipolar) << c.in;
    // The image is not inspected; the call makes the paint code run with each held value.
    editor_test::render(scope, editor_test::darkMode, QELColourSchemeColorGrey);
  }
}

// Pixel rows of a flat trace: 0.25 sits at 3/4 of the height on the unipolar scale and at 3/8 on
// the centred one; the trace's start is carried on along the zero line.
TEST(FeedbackScope, FirstNegativeValueSwitchesToTheCentredScale) {
  editor_test::FakeEditor editor;
  QELScopeComponent scope(editor);
  scope.setValueSource(velocitySource);
  scope.setSize(60, 40);
  // All 20 values are fed before anything is painted, so the trace is not yet known to be steady
  // and each one is appended. They fill the right third, x 40 to 59: probe x 50 hits the trace and
  // x 20 lies left of it.
  for (int i = 0; i < 20; ++i)
    feed(scope, velocitySource, 0.25f);
  EXPECT_FALSE(scope.isBipolar());
  auto ink = editor_test::schemeColour(editor_test::lightMode, QELColourSchemeColorBlue, accentTextColourId);
  auto image = editor_test::render(scope, editor_test::lightMode, QELColourSchemeColorBlue);
  // Unipolar row: 40 * (1 - 0.25) = 30.
  EXPECT_TRUE(editor_test::near(image.getPixelAt(50, 30), ink, 40));
  EXPECT_TRUE(editor_test::near(image.getPixelAt(20, 39), ink, 40)) << "the bottom edge left of the trace";
  editor_test::savePng(image, "feedback_scope_unipolar_light.png");

  // One negative value rescales the whole held trace, so the older 0.25 values move from row 30 to
  // row 40 * (1 - 0.25) / 2 = 15. The new value takes the rightmost column, and x 50 still shows
  // 0.25.
  feed(scope, velocitySource, -0.5f);
  EXPECT_TRUE(scope.isBipolar());
  for (uint32_t mode : {editor_test::lightMode, editor_test::darkMode}) {
    ink = editor_test::schemeColour(mode, QELColourSchemeColorBlue, accentTextColourId);
    image = editor_test::render(scope, mode, QELColourSchemeColorBlue);
    EXPECT_TRUE(editor_test::near(image.getPixelAt(50, 15), ink, 40)) << "0.25 at 3/8 of the height";
    EXPECT_TRUE(editor_test::near(image.getPixelAt(20, 20), ink, 40)) << "the centre line";
    editor_test::savePng(image, mode == editor_test::lightMode ? "feedback_scope_bipolar_light.png"
                                                           : "feedback_scope_bipolar_dark.png");
  }
}

TEST(FeedbackScope, FollowsTheFocusedModulator) {
  editor_test::FakeEditor editor;
  QELScopeComponent scope(editor);
  scope.setSize(100, 40);
  // Following alone picks no source; one is chosen only when a modulator gets the focus.
  scope.followFocus();
  EXPECT_EQ(scope.valueSource(), QELScopeComponent::noSource);
  EXPECT_EQ(scope.title(), "");
  // The steps run in order on one scope. Modulator slots map to 12 + slot, so slot 4 gives 16;
  // focusing the oscillator is not a modulator change and leaves source 16 in place. The star in a
  // title goes with following.
  const struct {
    metapatch_module_coords_t focus;
    int source;
    const char* title;
  } steps[] = {{{patch_section_mod, 4}, 16, "MOD5*"},
               {{patch_section_osc, 0}, 16, "MOD5*"},
               {{patch_section_general, 1}, 11, "Velocity Envelope*"},
               {{patch_section_mod, 0}, 12, "MOD1*"}};
  for (const auto& step : steps) {
    scope.moduleDidFocus(step.focus);
    EXPECT_EQ(scope.valueSource(), step.source);
    EXPECT_EQ(scope.title(), step.title);
  }
}

TEST(FeedbackScope, FollowedModulatorTypeChangeClearsParameterChangeKeeps) {
  editor_test::FakeEditor editor;
  QELScopeComponent scope(editor);
  scope.setSize(100, 40);
  scope.followFocus();
  scope.moduleDidFocus({patch_section_mod, 4});
  // Falling levels 0, -0.1 to -0.4: never steady, so all five are held, and negative, so the scale
  // is centred.
  for (int i = 0; i < 5; ++i)
    feed(scope, 16, -0.1f * static_cast<float>(i));
  ASSERT_TRUE(scope.isBipolar());
  // Update codes are stored per flat slot; flat_index is read at section * 32 + slot.
  const uint8_t flat = metapatch.flat_index[patch_section_mod * 32 + 4];
  // Only code 33 on the followed slot clears the trace; the same code on the neighbouring slot, or
  // another code on the followed one, keeps all five values. The clearing case must come last, as
  // the scope is shared.
  const struct {
    uint8_t slot, code;
    int held;
  } cases[] = {{flat, 3, 5}, {flat, patch_update_unchanged, 5}, {uint8_t(flat + 1), 33, 5}, {flat, 33, 0}};
  for (const auto& c : cases) {
    patch_update_t update;
    update.code[c.slot] = c.code;
    scope.patchDidUpdate(update);
    EXPECT_EQ(scope.heldCount(), c.held) << int(c.code);
  }
  // Clearing takes the scale back to unipolar as well, until the next negative value.
  EXPECT_FALSE(scope.isBipolar());
}

TEST(FeedbackScope, MenuTicksFollowingAndChoosesSources) {
  editor_test::FakeEditor editor;
  editor_test::MenuCapture capture;
  QELScopeComponent scope(editor);
  scope.setSize(100, 40);
  scope.followFocus();
  scope.mouseDown(editor_test::mouseAt(scope, 5, 5, editor_test::leftButton));
  // Must hold before menus[0] and results[0] are read.
  ASSERT_EQ(capture.menus.size(), 1u);
  // The rows may point into the captured menu, so capture has to stay alive and unchanged while
  // they are used.
  const auto rows = editor_test::rowsOf(capture.menus[0]);
  const auto* follow = editor_test::rowTitled(rows, "Last focused modulator");
  ASSERT_NE(follow, nullptr);
  EXPECT_TRUE(follow->ticked);
  // Item ids are menuIdBase plus the source number, and menuIdBase alone means following the
  // focus. The stored callback can be run repeatedly, so one popup serves both choices.
  capture.results[0](QELScopeComponent::menuIdBase + 7);
  EXPECT_EQ(scope.valueSource(), 7);
  EXPECT_TRUE(scope.isBipolar()) << "pitch bend draws around the centre from the start";
  EXPECT_EQ(scope.title(), "Pitch-bend");
  capture.results[0](QELScopeComponent::menuIdBase);
  EXPECT_TRUE(scope.followsFocus());
}

} // namespace
