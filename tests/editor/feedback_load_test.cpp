// The patch-load gauge: the text, the bar's fill and its colours below and above 100 %.

#include "editor/components/QELCPULoadComponent.h"
#include "fake_editor.h"
#include "feedback_support.h"

#include <gtest/gtest.h>

namespace {

using editor_test::near;
using editor_test::schemeColour;

// The events are handed to the handlers directly, so neither a window nor a real pointer is
// involved.
TEST(FeedbackLoad, StartsAtZeroAndShowsHelp) {
  editor_test::FakeEditor editor;
  QELCPULoadComponent gauge(editor);
  EXPECT_EQ(gauge.text(), "0%");
  gauge.mouseEnter(editor_test::mouseAt(gauge, 1, 1));
  EXPECT_EQ(editor.helpTitle, "Patch load on Velor Oru");
  EXPECT_TRUE(editor.helpText.contains("must stay under 100%"));
  gauge.mouseExit(editor_test::mouseAt(gauge, 1, 1));
  EXPECT_EQ(editor.helpHidden, 1);
}

TEST(FeedbackLoad, SameLoadTwiceRepaintsOnce) {
  editor_test::FakeEditor editor;
  QELCPULoadComponent gauge(editor);
  // Zero is what a new gauge already shows, so even the first call must not repaint.
  gauge.setCPULoad(0);
  EXPECT_EQ(gauge.repaintCount(), 0);
  gauge.setCPULoad(37);
  gauge.setCPULoad(37);
  EXPECT_EQ(gauge.repaintCount(), 1);
  EXPECT_EQ(gauge.text(), "37%");
}

// Filled columns of the bar (x 4..37 of a 42 x 22 gauge), probed at y 4, above the text.
struct LoadCase {
  uint16_t load;
  // Of 34 columns, load percent are filled: 50 gives 34 * 50 / 100 = 17, and 250 stops at 34.
  int filled;
  int barColour, trackColour;
};

// The limit itself still counts as normal: 100 fills the bar in the usual colours, and 101 is the
// first load to swap both bar and track colour.
TEST(FeedbackLoad, BarFillsAtOneHundredAndTurnsColourAbove) {
  const LoadCase cases[] = {
      {0, 0, accentLightColourId, accentColourId},
      {50, 17, accentLightColourId, accentColourId},
      {100, 34, accentLightColourId, accentColourId},
      {101, 34, subtleOutlineColourId, accentDarkColourId},
      {250, 34, subtleOutlineColourId, accentDarkColourId},
  };
  editor_test::FakeEditor editor;
  for (uint32_t mode : {editor_test::lightMode, editor_test::darkMode}) {
    for (const auto& c : cases) {
      // A new gauge for each case, so no load or colour carries over from the case before.
      QELCPULoadComponent gauge(editor);
      gauge.setSize(42, 22);
      gauge.setCPULoad(c.load);
      const auto image = editor_test::render(gauge, mode, QELColourSchemeColorTeal);
      const auto bar = schemeColour(mode, QELColourSchemeColorTeal, c.barColour);
      const auto track = schemeColour(mode, QELColourSchemeColorTeal, c.trackColour);
      // This pixel lies outside the bar, in the frame, whose colour is the same for every load in
      // the table.
      EXPECT_TRUE(near(image.getPixelAt(1, 10), schemeColour(mode, QELColourSchemeColorTeal, accentDarkColourId)));
      // Checks the first and last filled column; for load 50 these are x 4 and x 20. With load 0
      // there is none to check.
      if (c.filled > 0) {
        EXPECT_TRUE(near(image.getPixelAt(4, 3), bar)) << c.load;
        EXPECT_TRUE(near(image.getPixelAt(4 + c.filled - 1, 3), bar)) << c.load;
      }
      // The first unfilled column, x 21 for load 50. A full bar has no track left: 4 + 34 = 38 is
      // already past its end.
      if (c.filled < 34) {
        EXPECT_TRUE(near(image.getPixelAt(4 + c.filled, 3), track)) << c.load;
      }
      if (c.load == 101 && mode == editor_test::lightMode)
        editor_test::savePng(image, "feedback_load_101_light.png");
      if (c.load == 50)
        editor_test::savePng(image, mode == editor_test::lightMode ? "feedback_load_50_light.png"
                                                               : "feedback_load_50_dark.png");
    }
  }
}

// The text colour: the brightest (light scheme: darkest) text pixel matches the scheme's text id.
TEST(FeedbackLoad, TextTakesTheTextColourAboveOneHundred) {
  editor_test::FakeEditor editor;
  // The two loads lie on either side of the change: 50 is drawn in the accent's text colour, 101
  // in the general one.
  for (auto [load, colourId] : {std::pair{50, accentLightTextColourId}, std::pair{101, textColourId}}) {
    QELCPULoadComponent gauge(editor);
    gauge.setSize(42, 22);
    gauge.setCPULoad(static_cast<uint16_t>(load));
    const auto image = editor_test::render(gauge, editor_test::darkMode, QELColourSchemeColorGrey);
    const auto text = schemeColour(editor_test::darkMode, QELColourSchemeColorGrey, colourId);
    // One matching pixel inside the bar area is enough, because smoothed glyph edges blend with
    // the background and only the core of a stroke has the pure colour.
    bool found = false;
    for (int y = 4; y < 18 && !found; ++y)
      for (int x = 4; x < 38 && !found; ++x)
        found = near(image.getPixelAt(x, y), text, 3);
    EXPECT_TRUE(found) << load;
  }
}

} // namespace
