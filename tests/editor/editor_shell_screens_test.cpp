// Screens of the whole plug-in window at 1250 x 720, painted in software and probed where a person
// looks: the top strip (signal-flow diagram and both scopes) fed a fixed snapshot, the simple view
// with its main and its alternate matrix, and the advanced view of a patch filling every section.
// The images go to the build's artefacts folder.

#include "tests/editor/advanced_support.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/feedback_support.h"

#include <cmath>
#include <utility>
#include <vector>

namespace editor_shell_test {
namespace {

using R = juce::Rectangle<int>;
using editor_test::near;

// Where the view container starts in the window.
const juce::Point<int> viewOrigin(194, 136);

// Pixels of `area` near `colour`.
int countNear(const juce::Image& image, R area, juce::Colour colour) {
  int n = 0;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    for (int x = area.getX(); x < area.getRight(); ++x)
      n += near(image.getPixelAt(x, y), colour) ? 1 : 0;
  return n;
}

// Rows of column `x` of `area` that are not near `colour`.
std::vector<int> rowsOff(const juce::Image& image, R area, int x, juce::Colour colour) {
  std::vector<int> rows;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    if (!near(image.getPixelAt(x, y), colour, 12))
      rows.push_back(y);
  return rows;
}

class EditorScreensTest : public EditorShellTest {
protected:
  // The window as it shows once its first refreshes have run.
  VelorProcessorEditor& show() {
    auto& e = open();
    Access::refreshTimer(e).timerCallback();
    Access::bankTimer(e).timerCallback();
    return e;
  }

  juce::Image screen(const juce::String& file) {
    auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getBounds(), R(0, 0, 1250, 720));
    editor_test::savePng(image, file);
    return image;
  }

  juce::Colour colour(int id) { return editor->findColour(id); }
};

// OSC1 lit through the Main bus to the output, the Aux bus dark; the focus scope on pitch bend (a
// trace about its centre line), the expression scope on a slow wave.
TEST_F(EditorScreensTest, TopStripFromAFixedSnapshot) {
  auto& e = show();
  Access::focusScope(e).setValueSource(7);
  patch_snapshot_values_t values{};
  for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 23, 25})
    values.meters[i] = 1.0f;
  float bend = 0.0f, wave = 0.0f;
  for (int tick = 0; tick < 250; ++tick) {
    bend = 0.8f * std::sin(static_cast<float>(tick) * 0.15f);
    wave = 0.5f + 0.4f * std::sin(static_cast<float>(tick) * 0.07f);
    values.value_sources[7] = bend;
    values.value_sources[1] = wave;
    Access::feed(e, values);
  }
  const auto image = screen("editor_top_strip.png");
  editor_test::savePng(image.getClippedImage(R(194, 56, 1056, 80)), "editor_top_strip_only.png");

  // The diagram at (194, 56): Main's row at y 11 + 23 / 2, Aux's at 43 + 23 / 2, the wires from the
  // bus blocks to FX1 at x 183.
  EXPECT_EQ(e.getLocalArea(&Access::signalFlow(e), Access::signalFlow(e).getLocalBounds()), R(194, 56, 856, 80));
  const auto ink = colour(accentTextColourId);
  const auto base = colour(accentColourId).interpolatedWith(ink, 0.25f);
  EXPECT_TRUE(near(image.getPixelAt(194 + 183, 56 + 22), ink)) << "Main to FX1 lit";
  EXPECT_TRUE(near(image.getPixelAt(194 + 183, 56 + 54), base)) << "Aux to FX1 dark";
  EXPECT_TRUE(near(image.getPixelAt(194 + 590, 56 + 22), ink)) << "Main bus from FX5 to its junction lit";

  struct scope_case {
    QELScopeComponent& scope;
    R bounds;
    float newest;
    bool bipolar;
  };
  const scope_case cases[] = {{Access::focusScope(e), R(1050, 56, 200, 40), bend, true},
                              {Access::expressionScope(e), R(1050, 96, 200, 40), wave, false}};
  const auto background = colour(accentColourId);
  for (const auto& c : cases) {
    EXPECT_EQ(e.getLocalArea(&c.scope, c.scope.getLocalBounds()), c.bounds);
    EXPECT_EQ(c.scope.isBipolar(), c.bipolar);
    // The trace fills the width: every column of the right half carries ink.
    const R right = c.bounds.withTrimmedLeft(100);
    for (int x = right.getX(); x < right.getRight(); x += 11)
      EXPECT_FALSE(rowsOff(image, right, x, background).empty()) << "column " << x;
    // The newest value stands at the right edge, at its height on the scope's scale.
    const float scaled = c.bipolar ? 0.5f * c.newest + 0.5f : c.newest;
    const int expected = c.bounds.getY() + static_cast<int>((1.0f - scaled) * 40.0f);
    const auto rows = rowsOff(image, c.bounds, c.bounds.getRight() - 1, background);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(std::abs(rows.front() - expected), 2) << rows.front() << " vs " << expected;
  }
}

// The simple view at (194, 136): panel 700 x 476 at (178, 42), Timbre's knob 122 x 66 at (388, 131).
// With the patch's grey accent, the alternate matrix's knobs and the switch show accent 6 (blue);
// the main knobs and the Morph knob keep grey. The Morph label's pill takes the mode's emphasis
// colour, the same under either accent.
TEST_F(EditorScreensTest, SimpleViewMainAndAlternateMatrix) {
  processor->state.currentPatch = patch_default(); // grey accent
  for (uint8_t slot : {6, 7})
    *patch_param(processor->state.currentPatch.data, {patch_section_general, slot, 0}) = 100;
  auto& e = show();
  auto& view = Access::simpleView(e);
  ASSERT_TRUE(view.isVisible());
  ASSERT_EQ(colour(accentColourId),
            editor_test::schemeColour(editor_test::lightMode, QELColourSchemeColorGrey, accentColourId));
  // Pixels in a knob's value or pointer colour, or the switch's lit face, of one accent; a matrix knob
  // that nothing maps or modulates is drawn under a veil of three quarters of the background.
  const auto background = colour(backgroundColourId);
  const auto accentPixels = [background](const juce::Image& image, R area, QELColourSchemeColor accent) {
    int n = 0;
    for (int id : {accentColourId, accentShadeColourId, accentShadeAltColourId}) {
      const auto c = editor_test::schemeColour(editor_test::lightMode, accent, id);
      n += countNear(image, area, c) + countNear(image, area, c.interpolatedWith(background, 0.75f));
    }
    return n;
  };
  const R panel = R(178, 42, 700, 476) + viewOrigin;
  const R timbre = R(388, 131, 122, 66) + viewOrigin;
  const R matrixSwitch = R(773, 42, 105, 35) + viewOrigin;
  const R morphKnob = R(388, 419, 122, 66) + viewOrigin;
  const R morphLabel = R(388, 485, 122, 24) + viewOrigin;
  for (bool alternate : {false, true}) {
    if (alternate != e.simpleMatrixIsAlternate())
      view.matrixSwitch().onClick();
    const auto image = screen(alternate ? "editor_simple_alt.png" : "editor_simple_main.png");
    const auto name = alternate ? "alternate" : "main";
    EXPECT_TRUE(near(image.getPixelAt(panel.getX() + 4, panel.getY() + 300), background))
        << "panel plate";
    const auto [mainAccent, otherAccent] = alternate ? std::pair{QELColourSchemeColorBlue, QELColourSchemeColorGrey}
                                                     : std::pair{QELColourSchemeColorGrey, QELColourSchemeColorBlue};
    EXPECT_GT(accentPixels(image, timbre, mainAccent), 30) << name << ": Timbre's arc";
    EXPECT_LT(accentPixels(image, timbre, otherAccent), 5) << name;
    EXPECT_EQ(accentPixels(image, matrixSwitch, QELColourSchemeColorBlue) > 30, alternate) << name;
    EXPECT_GT(accentPixels(image, morphKnob, QELColourSchemeColorGrey), 30) << name;
    EXPECT_LT(accentPixels(image, morphKnob, QELColourSchemeColorBlue), 5) << name << ": Morph keeps grey";
    EXPECT_GT(countNear(image, morphLabel, colour(secondaryTextColourId)), 100) << name << ": Morph's pill";
  }
}

// Every section filled, the first oscillator focused: four columns at x = 194 + 264 i with their
// headers and first panels lit, the mapping strip from y 550 with every mapping panel present.
TEST_F(EditorScreensTest, AdvancedViewOfAFullPatch) {
  advanced_test::fillEverySection(processor->state.currentPatch.data);
  processor->state.inAdvancedView = true;
  auto& e = show();
  e.focusOnModule({patch_section_osc, 0});
  const auto image = screen("editor_advanced_full.png");
  const auto accent = colour(accentColourId), light = colour(accentLightColourId);
  for (int i = 0; i < 4; ++i) {
    const int x = 194 + 264 * i;
    EXPECT_EQ(Access::advancedView(e).column(i).getScreenX() - e.getScreenX(), x);
    EXPECT_EQ(image.getPixelAt(x + 200, 136 + 4), accent) << "header of column " << i;
    EXPECT_EQ(image.getPixelAt(x + 263, 300), accent) << "right edge of column " << i;
    // The first panel's title bar (under the header and the button row): focused accent on the
    // oscillators, lit elsewhere; none is dimmed.
    EXPECT_EQ(image.getPixelAt(x + 200, 136 + 46), i == 1 ? accent : light) << "title bar of column " << i;
  }
  EXPECT_NE(image.getPixelAt(300, 549), light) << "above the strip";
  EXPECT_EQ(image.getPixelAt(300, 552), light) << "the strip's button row";
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(image.getPixelAt(194 + 230 * slot + 100, 572), light) << "mapping " << slot << "'s title bar";
  EXPECT_EQ(image.getPixelAt(300, 695), accent) << "the strip's free bottom line";
}

} // namespace
} // namespace editor_shell_test
