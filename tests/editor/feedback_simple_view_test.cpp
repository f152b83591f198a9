// The simple view: its layout at three sizes, the macro grid, the alternate matrix and its accent,
// feedback reaching hidden knobs, and screenshots of both matrices, light and dark.

#include "editor/components/QELParamKnob.h"
#include "editor/components/QELParamSelector.h"
#include "editor/components/QELParamSpinner.h"
#include "editor/components/QELSimpleViewComponent.h"
#include "feedback_support.h"
#include "patch/metapatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using editor_test::FeedbackEditor;
using View = QELSimpleViewComponent;

// The view keeps using the editor, so editor must stay declared before it. The size is set in the
// constructor's body, when both exist.
struct SimpleView {
  explicit SimpleView(int w = 1056, int h = 560) { view.setSize(w, h); }
  FeedbackEditor editor;
  View view{editor};
};

// The panel is centred: (1056 - 700) / 2 = 178 and (560 - 476) / 2 = 42. The other bounds here are
// in the view's coordinates, not the panel's.
TEST(FeedbackSimpleView, LaysOutAt1056By560) {
  SimpleView s;
  EXPECT_EQ(s.view.panelBounds(), juce::Rectangle<int>(178, 42, 700, 476));
  // The top controls are 105 apart. Each label is exactly that wide, 16 more than the 73 pixel
  // control on either side, so neighbouring labels touch without overlapping.
  const int topX[] = {194, 299, 404, 509, 614};
  for (int i = 0; i < View::topCount; ++i) {
    ASSERT_NE(s.view.topControl(i), nullptr);
    EXPECT_EQ(s.view.topControl(i)->getBounds(), juce::Rectangle<int>(topX[i], 42, 73, 47)) << i;
    EXPECT_EQ(s.view.topLabel(i)->getBounds(), juce::Rectangle<int>(topX[i] - 16, 89, 105, 18)) << i;
  }
  EXPECT_EQ(s.view.matrixSwitch().getBounds(), juce::Rectangle<int>(773, 42, 105, 35));
  EXPECT_EQ(s.view.mainControl(0)->getBounds(), juce::Rectangle<int>(388, 131, 122, 66));
  EXPECT_EQ(s.view.matrixLabel(0)->getBounds(), juce::Rectangle<int>(388, 197, 122, 24));
  // Main and alternate controls lie on top of each other, so only one set may be visible at a
  // time.
  EXPECT_EQ(s.view.alternateControl(0)->getBounds(), juce::Rectangle<int>(388, 131, 122, 66));
  // Morph takes the first cell of the last row: 131 + 3 * 96 = 419. Its label follows below the 66
  // pixel control, at 485.
  EXPECT_EQ(s.view.morphControl()->getBounds().getPosition(), juce::Point<int>(388, 419));
  EXPECT_EQ(s.view.morphLabel()->getBounds().getPosition(), juce::Point<int>(388, 485));
}

TEST(FeedbackSimpleView, PanelKeepsItsSmallestSizeAndOverhangs) {
  // The height leaves 30 pixels above and below, 400 - 60 = 340, but stays between 260 and 476. At
  // 500 x 200 the panel is larger than the view and remains centred, so its origin is negative:
  // (500 - 700) / 2 = -100 and (200 - 260) / 2 = -30.
  const struct {
    int w, h;
    juce::Rectangle<int> panel;
  } cases[] = {{800, 400, {50, 30, 700, 340}}, {500, 200, {-100, -30, 700, 260}}};
  for (const auto& c : cases) {
    SimpleView s(c.w, c.h);
    EXPECT_EQ(s.view.panelBounds(), c.panel) << c.w;
  }
}

// Grid rows hold the macros by their display names; the catalogue's matrix groups are off by one
// against these positions, so the view keeps its own table.
TEST(FeedbackSimpleView, GridRowsHoldTheirMacros) {
  SimpleView s;
  // Two cells hold no macro, which shifts the later ones: (3,1) is empty, so macro 7 opens row 2,
  // and (0,3) belongs to Morph, so macro 11 starts in column 1.
  const struct {
    int macro;
    const char* name;
    int column, row;
  } cases[] = {{0, "Timbre", 0, 0},   {3, "Position", 3, 0}, {4, "Geometry", 0, 1}, {6, "Decay", 2, 1},
               {7, "Resonate", 0, 2}, {8, "Drive", 1, 2},    {9, "Body", 2, 2},     {10, "Space", 3, 2},
               {11, "Source 2", 1, 3}, {12, "FX 1", 2, 3},   {13, "FX 2", 3, 3}};
  // Cell size and grid origin in the view's coordinates. A cell is 96 high: 66 for the control, 24
  // for the label and 6 of space.
  const int cw = 122, ch = 96, gx = 388, gy = 131;
  for (const auto& c : cases) {
    EXPECT_EQ(s.view.matrixLabel(c.macro)->getText(), c.name);
    EXPECT_EQ(s.view.mainControl(c.macro)->getPosition(), juce::Point<int>(gx + c.column * cw, gy + c.row * ch))
        << c.name;
  }
  // Every macro, main and alternate, stands at its parameter's display cell (4 cells a row).
  for (int i = 0; i < View::macroCount; ++i) {
    for (auto* control : {s.view.mainControl(i), s.view.alternateControl(i)}) {
      // For example, cell 13 is column 13 % 4 = 1 and row 13 / 4 = 3, at 388 + 122 = 510 and 131 +
      // 288 = 419.
      const int cell = control->param().position;
      EXPECT_EQ(control->getPosition(), juce::Point<int>(gx + cell % 4 * cw, gy + cell / 4 * ch)) << i;
    }
  }
  EXPECT_EQ(s.view.morphLabel()->getText(), "Morph");
  for (int i = 0; i < View::macroCount; ++i)
    EXPECT_FALSE(s.view.mainControl(i)->getBounds().contains(gx + 3 * cw + 5, gy + ch + 5)) << "cell (3,1) empty";
}

TEST(FeedbackSimpleView, TogglingShowsTheAlternateSetAndLeavesThePatch) {
  SimpleView s;
  s.view.parentColourSchemeDidChange(QELMakeColourScheme(editor_test::lightMode, QELColourSchemeColorGrey));
  // A copy of the whole patch, compared byte by byte at the end: switching the matrix is a matter
  // of display and must not edit the sound.
  patch_t before = s.editor.patch;
  for (bool alternate : {true, false}) {
    // Runs the switch's click handler directly. The first click turns the alternate set on and the
    // second turns it off, in the order of the loop.
    s.view.matrixSwitch().onClick();
    // The editor has to be told as well, since it is the one asked which matrix is shown.
    EXPECT_EQ(s.editor.alternate, alternate);
    EXPECT_EQ(s.view.matrixSwitch().isActive(), alternate);
    for (int i = 0; i < View::macroCount; ++i) {
      EXPECT_EQ(s.view.mainControl(i)->isVisible(), !alternate);
      EXPECT_EQ(s.view.alternateControl(i)->isVisible(), alternate);
    }
    // Morph belongs to both matrices and is never hidden by the switch.
    EXPECT_TRUE(s.view.morphControl()->isVisible());
  }
  EXPECT_EQ(std::memcmp(before.data, s.editor.patch.data, sizeof(before.data)), 0);
  EXPECT_TRUE(s.editor.transactions.empty());
}

TEST(FeedbackSimpleView, AlternateMatrixTakesTheRemappedAccent) {
  SimpleView s;
  // Set before the scheme arrives, because the view picks the accent for its alternate controls
  // from this state.
  s.editor.alternate = true;
  s.view.parentColourSchemeDidChange(QELMakeColourScheme(editor_test::lightMode, QELColourSchemeColorGrey));
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(editor_test::lightMode, QELColourSchemeColorGrey));
  s.view.setLookAndFeel(lf.get());
  // With a grey scheme the alternate matrix, the Morph label and the switch turn blue, while the
  // top row and the hidden main controls keep the grey accent.
  const auto blue = editor_test::schemeColour(editor_test::lightMode, QELColourSchemeColorBlue, accentColourId);
  const auto grey = editor_test::schemeColour(editor_test::lightMode, QELColourSchemeColorGrey, accentColourId);
  EXPECT_EQ(s.view.alternateControl(0)->findColour(accentColourId), blue);
  EXPECT_EQ(s.view.morphLabel()->findColour(accentColourId), blue);
  EXPECT_EQ(s.view.matrixSwitch().findColour(accentColourId), blue);
  EXPECT_EQ(s.view.mainControl(0)->findColour(accentColourId), grey);
  EXPECT_EQ(s.view.topControl(0)->findColour(accentColourId), grey);
  const auto shade = lf->findColour(accentShadeColourId);
  EXPECT_EQ(s.view.iconTint(), shade.withAlpha(shade.getFloatAlpha() * 0.6f)) 
      << "row icons tinted from the view's scheme";
  // lf was declared after s and is destroyed first, so the view must let go of it here.
  s.view.setLookAndFeel(nullptr);
}

TEST(FeedbackSimpleView, HiddenKnobsFollowFeedback) {
  SimpleView s;
  s.view.parentColourSchemeDidChange(QELMakeColourScheme(editor_test::lightMode, QELColourSchemeColorGrey));
  // Alternate controls are hidden by default, and the index is one whose control is a knob; the
  // cast gives null for other kinds.
  auto* hidden = dynamic_cast<QELParamKnob*>(s.view.alternateControl(2));
  ASSERT_NE(hidden, nullptr);
  ASSERT_FALSE(hidden->isVisible());
  editor_test::FixedSnapshot snapshot;
  // Marks all entries as unused; otherwise a leftover offset could match the byte of some control.
  std::fill(std::begin(snapshot.record.target_offset), std::end(snapshot.record.target_offset), int16_t(-1));
  // Targets are identified by their byte offset from the start of the patch data, so the knob's
  // coordinates are converted to that.
  const auto offset = patch_param(s.editor.patch.data, hidden->coords()) - s.editor.patch.data;
  // Entry 5 is an arbitrary choice: the view has to find the knob by the offset, not by the
  // position in the table.
  snapshot.record.target_offset[5] = static_cast<int16_t>(offset);
  snapshot.record.target_value[5] = 99;
  s.view.updateFeedbackWithSnapshot(snapshot.record);
  EXPECT_EQ(hidden->liveValue(), 99);
  s.view.clearFeedback();
  // Clearing must reach hidden knobs too, or a stale live value would appear when the matrix is
  // switched.
  EXPECT_FALSE(hidden->hasLiveValue());
}

// The view's controls follow the parameter's type as the panels' do; a range parameter (the
// arpeggiator's repeats, 1..8) gets a spinner that shows the patch's value and steps within the range.
TEST(FeedbackSimpleView, ControlsFollowTheParameterType) {
  FeedbackEditor editor;
  const metapatch_param_coords_t repeats{patch_section_general, 5, 4};
  editor.byte(repeats) = 8;
  // Names the expected control class. "none", like any other word, falls through to the last test
  // and expects no control at all.
  const auto is = [](QELParamComponent* c, const char* kind) {
    const std::string k = kind;
    return k == "knob"       ? dynamic_cast<QELParamKnob*>(c) != nullptr
           : k == "selector" ? dynamic_cast<QELParamSelector*>(c) != nullptr
           : k == "spinner"  ? dynamic_cast<QELParamSpinner*>(c) != nullptr
                             : c == nullptr;
  };
  const struct {
    metapatch_param_coords_t coords;
    const char* kind;
  } cases[] = {{{patch_section_general, 0, 0}, "knob"},
               {{patch_section_general, 0, 6}, "selector"},
               {repeats, "spinner"},
               {{patch_section_general, 0, 31}, "none"}};
  for (const auto& c : cases) {
    auto control = View::makeSimpleViewControl(editor, c.coords);
    EXPECT_TRUE(is(control.get(), c.kind)) << c.kind;
  }

  auto control = View::makeSimpleViewControl(editor, repeats);
  auto* spinner = dynamic_cast<QELParamSpinner*>(control.get());
  ASSERT_NE(spinner, nullptr);
  // The arrows are hit by position, so the spinner needs a real size before it gets mouse events.
  spinner->setBounds(0, 0, 100, 34);
  // The spinner takes its value from the patch on this update; the 8 was written into the byte
  // directly.
  spinner->patchDidUpdate(patch_update_t(patch_update_whole_slot));
  EXPECT_EQ(spinner->value(), 8);
  EXPECT_EQ(spinner->valueText(), "8");
  spinner->createComponentSnapshot(spinner->getLocalBounds()); // lays out the box and its arrows
  // The up arrow at the top maximum changes nothing; the down arrow steps to 7 in the patch.
  for (const auto& [y, expected] : {std::pair{12.0f, 8}, std::pair{20.0f, 7}}) {
    // With a height of 34, y 12 falls into the upper arrow and y 20 into the lower one; x 85 is
    // within the arrows at the right edge.
    spinner->mouseDown(editor_test::mouseAt(*spinner, 85, y, editor_test::leftButton));
    spinner->mouseUp(editor_test::mouseAt(*spinner, 85, y, editor_test::leftButton));
    // Reads the patch rather than the spinner, which proves that the step was sent to the editor
    // as an edit.
    EXPECT_EQ(editor.byte(repeats), expected) << y;
  }
}

// Screens: the plate behind the grid, the switch lit with the alternate matrix.
TEST(FeedbackSimpleView, Screenshots) {
  for (bool alternate : {false, true}) {
    for (uint32_t mode : {editor_test::lightMode, editor_test::darkMode}) {
      // A new view per picture, so neither scheme nor matrix is left over from the previous one.
      SimpleView s;
      s.editor.alternate = alternate;
      // The matrix choice must already be set in the editor at this point, as the accent depends
      // on it.
      s.view.parentColourSchemeDidChange(QELMakeColourScheme(mode, QELColourSchemeColorGrey));
      s.view.patchDidUpdate(patch_update_t(patch_update_whole_slot));
      const auto image = editor_test::render(s.view, mode, QELColourSchemeColorGrey);
      editor_test::savePng(image, juce::String("feedback_simple_") + (alternate ? "alt_" : "main_") +
                                      (mode == editor_test::lightMode ? "light.png" : "dark.png"));
      const auto plate = editor_test::schemeColour(mode, QELColourSchemeColorGrey, backgroundColourId);
      // x 180 is just inside the panel's left edge at 178 and far from the grid, so only the plate
      // is there.
      EXPECT_TRUE(editor_test::near(image.getPixelAt(180, 300), plate)) << "the panel plate";
      // The middle of the empty cell, (814, 257): the plate must show through, with no control or
      // label drawn over it.
      EXPECT_TRUE(editor_test::near(image.getPixelAt(388 + 3 * 122 + 60, 131 + 96 + 30), plate)) << "cell (3,1)";
    }
  }
}

} // namespace
