// The text button, value meter, label, status bar and the toolbar's button and knob: pointer
// behaviour through synthesized mouse events, and what they draw at the pixels.

#include "editor/QELFontaudio.h"
#include "editor/QELLookAndFeel.h"
#include "editor/components/QELStatusBarComponent.h"
#include "editor/components/QELTextButton.h"
#include "editor/components/QELToolbarButton.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

constexpr uint32_t light = 0;

// The look and feel the painting tests install, with the fake editor the components report to.
// `colour` reads from that same look and feel, so expected pixels follow the scheme and are not
// written out as numbers. Each test that uses it declares it first, so that it outlives the
// component built on `editor`.
struct Styled {
  QELLookAndFeel lf{QELMakeColourScheme(light, QELColourSchemeColorBlue)};
  FakeEditor editor;
  uint32_t colour(int id) const { return lf.findColour(id).getARGB(); }
};

// Paints the component into an image of its own size, with no window needed. Pixel (x, y) of the
// result is therefore the component's local point (x, y). The image is a still: after changing
// state a test must take a new one.
juce::Image snapshot(juce::Component& c) {
  return c.createComponentSnapshot(c.getLocalBounds());
}

// Two full gestures on a 40-pixel-wide button. The outside point leaves it only sideways (x = 80),
// and the press point is passed along with every event of a gesture. The first gesture ends
// outside and must not count, the second leaves and returns before the release and must count
// once.
TEST(TextButton, ReleaseOutsideCancelsAndBackInsideClicksOnce) {
  Styled s;
  QELTextButton button(s.editor);
  button.setSize(40, 20);
  button.setHelp("Osc 1", "Focus the first oscillator");
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  const juce::Point<float> inside(10, 10), outside(80, 10);

  button.mouseEnter(mouseAt(button, inside.x, inside.y, juce::ModifierKeys(), inside));
  EXPECT_EQ(s.editor.helpTitle, "Osc 1");
  button.mouseDown(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, outside.x, outside.y, leftButton, inside));
  button.mouseUp(mouseAt(button, outside.x, outside.y, leftButton, inside));
  EXPECT_EQ(clicks, 0);

  button.mouseEnter(mouseAt(button, inside.x, inside.y, juce::ModifierKeys(), inside));
  button.mouseDown(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, outside.x, outside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, inside.x, inside.y, leftButton, inside));
  // Taken just before the release, so that any hiding during the enters and drags above is left
  // out and the check below measures the release alone.
  const int hiddenBefore = s.editor.helpHidden;
  button.mouseUp(mouseAt(button, inside.x, inside.y, leftButton, inside));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(s.editor.helpHidden, hiddenBefore + 1);
  EXPECT_TRUE(s.editor.helpTitle.isEmpty());
}

// Pixel (1, 1) is plate, clear of any text, so it shows the fill for the inactive and then the
// active state.
TEST(TextButton, Colours) {
  Styled s;
  QELTextButton button(s.editor);
  button.setLookAndFeel(&s.lf);
  button.setSize(40, 20);
  EXPECT_EQ(snapshot(button).getPixelAt(1, 1).getARGB(), s.colour(accentLightColourId));
  button.setActive(true);
  EXPECT_EQ(snapshot(button).getPixelAt(1, 1).getARGB(), s.colour(accentColourId));
  button.setLookAndFeel(nullptr);
}

TEST(ValueMeter, OneWayBarRisesFromTheBottom) {
  Styled s;
  QELValueMeterComponent meter(s.editor);
  meter.setLookAndFeel(&s.lf);
  meter.setSize(22, 22);
  meter.setValue(0.5f);
  const auto image = snapshot(meter);
  // Track rows 2..19; the bar fills the lower 9 of its 18 rows: 11..19 (away from the title).
  for (int y = 2; y < 20; ++y)
    EXPECT_EQ(image.getPixelAt(1, y).getARGB(), s.colour(y >= 11 ? accentLightColourId : accentColourId)) << y;
  // Row 0 lies above the track, which starts at row 2, so it keeps the surrounding colour.
  EXPECT_EQ(image.getPixelAt(1, 0).getARGB(), s.colour(accentDarkColourId));
  meter.setLookAndFeel(nullptr);
}

// Negative values fill the left half, positive ones the right, and zero neither. One meter runs
// through all the cases in turn, so the zero after 1.0 also shows that an earlier bar does not
// linger.
TEST(ValueMeter, TwoWayBarGrowsFromTheMiddle) {
  Styled s;
  QELValueMeterComponent meter(s.editor);
  meter.setLookAndFeel(&s.lf);
  meter.setBidirectional(true);
  meter.setSize(22, 22);
  const auto bar = s.colour(accentLightColourId), track = s.colour(accentColourId);
  struct side_case {
    float value;
    uint32_t left, right;
  };
  const side_case cases[] = {{-1.0f, bar, track}, {1.0f, track, bar}, {0.0f, track, track},
                             {std::numeric_limits<float>::quiet_NaN(), track, track},
                             {std::numeric_limits<float>::infinity(), track, track}}; // live values that are not finite draw nothing
  for (const auto& c : cases) {
    meter.setValue(c.value);
    const auto image = snapshot(meter);
    // Row 19 is the last row of the track. Columns 2 and 19 are close to its two ends, so a bar
    // for -1 or 1 must reach nearly all the way out to pass.
    EXPECT_EQ(image.getPixelAt(2, 20 - 1).getARGB(), c.left) << c.value;
    EXPECT_EQ(image.getPixelAt(19, 20 - 1).getARGB(), c.right) << c.value;
  }
  meter.setLookAndFeel(nullptr);
}

// Three presses, one count: the first comes before the action is set and must neither fail nor be
// made up for later, and the left press must not run the action.
TEST(ValueMeter, RightClickRunsItsActionOnly) {
  Styled s;
  QELValueMeterComponent meter(s.editor);
  meter.setSize(22, 22);
  const juce::Point<float> p(5, 5);
  meter.mouseDown(mouseAt(meter, p.x, p.y, rightButton, p)); // no action set: nothing happens
  int rightClicks = 0;
  meter.onRightClick = [&] { ++rightClicks; };
  meter.mouseDown(mouseAt(meter, p.x, p.y, leftButton, p));
  meter.mouseDown(mouseAt(meter, p.x, p.y, rightButton, p));
  EXPECT_EQ(rightClicks, 1);
}

TEST(Label, EmphasisDrawsAPillBehindTheText) {
  Styled s;
  QELLabelComponent label(s.editor);
  label.setLookAndFeel(&s.lf);
  label.setSize(80, 20);
  label.setText("CUTOFF");
  label.setJustificationType(juce::Justification::centred);
  EXPECT_EQ(snapshot(label).getPixelAt(40, 1).getARGB(), s.colour(backgroundColourId));
  label.setEmphasis(true);
  // The text width is measured with the font the label is expected to use, since the pill's
  // position depends on it. Were the text 50 pixels wide, it would start at (80 - 50) / 2 = 15 and
  // the probe would fall at column 11, in the pill's padding.
  const auto image = snapshot(label);
  // The pill's edge column, left of the text, is the emphasis colour.
  const int sw = QELFont(12.0f, true, -0.04f).getStringWidth("CUTOFF");
  EXPECT_EQ(image.getPixelAt((80 - sw) / 2 - 4, 10).getARGB(), s.colour(secondaryTextColourId));
  label.setLookAndFeel(nullptr);
}

// A 2-pixel margin on every side leaves 396 x 20 of the 400 x 24 bar. Children keep their width,
// but their height of 10 is replaced by 20. Packing from the right gives load x = 356, spacer 352
// and meter 330, with no gaps between them.
TEST(StatusBar, PacksChildrenFromEitherEnd) {
  QELStatusBarComponent bar;
  juce::Component load, spacer, meter;
  load.setSize(42, 10);
  spacer.setSize(4, 10);
  meter.setSize(22, 10);
  bar.addAndMakeVisible(load);
  bar.addAndMakeVisible(spacer);
  bar.addAndMakeVisible(meter);
  bar.setSize(400, 24);
  // From the right: the first child added is the rightmost.
  EXPECT_EQ(load.getBounds(), juce::Rectangle<int>(2 + 396 - 42, 2, 42, 20));
  EXPECT_EQ(spacer.getBounds(), juce::Rectangle<int>(2 + 354 - 4, 2, 4, 20));
  EXPECT_EQ(meter.getBounds(), juce::Rectangle<int>(2 + 350 - 22, 2, 22, 20));
  // The packing end is a distance from the side where packing starts, margin included, so the same
  // children give 70 from the right here and 70 from the left below.
  EXPECT_EQ(bar.packingEnd(), 2 + 42 + 4 + 22);

  bar.setChildrenFromLeft(true);
  // Called by hand because the size has not changed, and JUCE calls `resized` by itself only when
  // it does.
  bar.resized();
  EXPECT_EQ(load.getX(), 2);
  EXPECT_EQ(spacer.getX(), 44);
  EXPECT_EQ(meter.getX(), 48);
  EXPECT_EQ(bar.packingEnd(), 70);

  // Too narrow: what does not fit piles up where the packing has arrived.
  bar.setChildrenFromLeft(false);
  bar.setSize(50, 24);
  // The margins leave 46 pixels: load takes 42 and starts at 6, the spacer takes the last 4 and
  // starts at 2, and the meter, with nothing left, stays at 2 as well.
  EXPECT_EQ(load.getX(), 2 + 46 - 42);
  EXPECT_EQ(spacer.getX(), 2);
  EXPECT_EQ(meter.getX(), 2);
}

TEST(StatusBar, HelpWithoutTitleStartsTenPixelsFromTheLeft) {
  Styled s;
  QELStatusBarComponent bar;
  bar.setLookAndFeel(&s.lf);
  bar.setSize(400, 24);
  bar.showHelp("", "Adjust the output volume");
  // Runs the timer's step directly, so that the help text is in place for the snapshot without
  // waiting for a real timer.
  bar.timerCallback();
  const auto image = snapshot(bar);
  const auto background = s.colour(accentDarkColourId);
  int first = -1;
  // Scans column by column, so the first pixel unlike the background gives the leftmost inked
  // column. If nothing was drawn, `first` stays -1 and fails the lower bound below.
  for (int x = 0; x < 400 && first < 0; ++x)
    for (int y = 0; y < 24; ++y)
      if (image.getPixelAt(x, y).getARGB() != background) {
        first = x;
        break;
      }
  // A few pixels of tolerance, because a glyph's ink may begin slightly right of where its text is
  // placed.
  EXPECT_GE(first, 10);
  EXPECT_LE(first, 13);
  bar.setLookAndFeel(nullptr);
}

// Records the callbacks in one list, so that their order is checked as well as their number. A
// release outside still reports the release, but no click.
TEST(ToolbarButton, PressReleaseAndClick) {
  Styled s;
  QELToolbarButton button(s.editor);
  button.setSize(32, 32);
  std::vector<std::string> calls;
  button.onPress = [&] { calls.push_back("press"); };
  button.onRelease = [&] { calls.push_back("release"); };
  button.onClick = [&] { calls.push_back("click"); };
  const juce::Point<float> inside(10, 10), outside(60, 10);

  button.mouseEnter(mouseAt(button, inside.x, inside.y, juce::ModifierKeys(), inside));
  button.mouseDown(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, outside.x, outside.y, leftButton, inside));
  button.mouseUp(mouseAt(button, outside.x, outside.y, leftButton, inside));
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "release"}));

  calls.clear();
  button.mouseEnter(mouseAt(button, inside.x, inside.y, juce::ModifierKeys(), inside));
  button.mouseDown(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, outside.x, outside.y, leftButton, inside));
  button.mouseDrag(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseUp(mouseAt(button, inside.x, inside.y, leftButton, inside));
  // Leaving and coming back with the button held adds no second press or release; the click
  // follows the release.
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "release", "click"}));

  calls.clear();
  // In this mode the click comes straight after the press, before the release, and the release
  // must not click again.
  button.firesOnPress = true;
  button.mouseDown(mouseAt(button, inside.x, inside.y, leftButton, inside));
  button.mouseUp(mouseAt(button, inside.x, inside.y, leftButton, inside));
  EXPECT_EQ(calls, (std::vector<std::string>{"press", "click", "release"}));

  calls.clear();
  button.mouseDown(mouseAt(button, inside.x, inside.y, rightButton, inside));
  button.mouseUp(mouseAt(button, inside.x, inside.y, rightButton, inside));
  EXPECT_TRUE(calls.empty());
}

// The button is disabled while the pointer is still over it, so it must take its help down itself:
// no mouse exit is sent.
TEST(ToolbarButton, DisablingHidesHelpAndDimsTheContent) {
  Styled s;
  QELToolbarButton button(s.editor);
  button.setLookAndFeel(&s.lf);
  button.setSize(64, 32);
  button.setText("POLY");
  button.mouseEnter(mouseAt(button, 5, 5));
  EXPECT_EQ(s.editor.helpShown, 1);
  button.setEnabled(false);
  EXPECT_EQ(s.editor.helpHidden, 1);
  // Not hovered any more: the plate is the toolbar colour, the text blended halfway into it.
  const auto image = snapshot(button);
  const auto plate = s.lf.findColour(accentDarkColourId);
  const auto dimmed = s.lf.findColour(accentDarkTextColourId).interpolatedWith(plate, 0.5f);
  EXPECT_EQ(image.getPixelAt(3, 3).getARGB(), plate.getARGB());
  // An exact match needs pixels wholly covered by a letter, since smoothed edges are mixed with
  // the plate. Finding the half blend and nowhere the full colour shows that all of the text was
  // dimmed.
  bool sawDimmed = false, sawFull = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const auto p = image.getPixelAt(x, y);
      sawDimmed |= p.getARGB() == dimmed.getARGB();
      sawFull |= p.getARGB() == s.lf.findColour(accentDarkTextColourId).getARGB();
    }
  EXPECT_TRUE(sawDimmed);
  EXPECT_FALSE(sawFull);
  button.setLookAndFeel(nullptr);
}

TEST(ToolbarButton, IconsDrawInTheContentColour) {
  Styled s;
  QELToolbarButton button(s.editor);
  button.setLookAndFeel(&s.lf);
  button.setSize(32, 32);
  const auto plate = s.colour(accentDarkColourId);
  // Counts every pixel that differs from the plate, smoothed edges included. The count without an
  // icon is the baseline, and an icon must add more than 40 pixels to it.
  const auto countInk = [&] {
    const auto image = snapshot(button);
    int n = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        n += image.getPixelAt(x, y).getARGB() != plate ? 1 : 0;
    return n;
  };
  const int plain = countInk(); // the plate's rounded corners
  button.setIcon(FontAwesomeIcon{0xF0C7}); // save
  EXPECT_GT(countInk(), plain + 40);
  button.setIcon(fontaudio::midiPlug);
  EXPECT_GT(countInk(), plain + 40);
  button.setLookAndFeel(nullptr);
}

// Drags of the toolbar knob: the table of the step factor and the gesture flag.
class ToolbarKnobDrag : public testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so the knob and the list of changes start
  // fresh. Each report is kept as the value and the flag marking the first change of a gesture.
  ToolbarKnobDrag() {
    knob.setSize(32, 32);
    knob.onValueChange = [this](uint8_t v, bool first) { changes.push_back({v, first}); };
  }
  void press() { knob.mouseDown(mouseAt(knob, start.x, start.y, leftButton, start)); }
  // `dy` is measured from the press point, not from the previous event: dragTo(-30) then
  // dragTo(-60) are two moves of 30 pixels. Negative is upward and raises the value.
  void dragTo(float dy, bool shift = false) {
    auto mods = shift ? leftButton.withFlags(juce::ModifierKeys::shiftModifier) : leftButton;
    knob.mouseDrag(mouseAt(knob, start.x, start.y + dy, mods, start));
  }
  // Releases at the press point wherever the drag had got to; a click count of 2 makes it the end
  // of a double click.
  void release(int clicks = 1) { knob.mouseUp(mouseAt(knob, start.x, start.y, leftButton, start, clicks)); }

  // The editor must be declared before the knob, whose initialiser uses it.
  FakeEditor editor;
  QELToolbarKnob knob{editor};
  const juce::Point<float> start{16, 16};
  // The value is held as an int, so that a failure prints it as a number and not as a character.
  std::vector<std::pair<int, bool>> changes;
};

// Ten events, each one pixel above the last, so each moves at factor 1: 100 becomes 110 with one
// report per event.
TEST_F(ToolbarKnobDrag, OnePixelPerEventIsOneStep) {
  knob.setValue(100);
  press();
  for (int i = 1; i <= 10; ++i)
    dragTo(static_cast<float>(-i));
  EXPECT_EQ(knob.getValue(), 110);
  ASSERT_EQ(changes.size(), 10u);
  EXPECT_TRUE(changes.front().second);
  for (size_t i = 1; i < changes.size(); ++i)
    EXPECT_FALSE(changes[i].second);
}

TEST_F(ToolbarKnobDrag, FastMovesAccelerate) {
  struct step_case {
    float pixels;
    int steps;
  };
  // Factor 1 up to 2 px, 5 from 17 px, linear between; the value keeps the integer part (10 px:
  // 3.1333 x 10 = 31.3 steps from 128 leaves 96).
  const step_case cases[] = {{2, 2}, {20, 100}, {17, 85}, {10, 32}};
  // Each case is a gesture of its own with a single drag event, so the whole distance counts as
  // one move. At 10 pixels the factor is 1 + 8 x 4/15 = 3.1333. 128 - 31.33 = 96.67 is cut to 96,
  // hence 32 in the table and not 31. Starting from 128 leaves room for the largest case, 100
  // steps.
  for (const auto& c : cases) {
    knob.setValue(128);
    press();
    dragTo(c.pixels); // downward lowers the value
    EXPECT_EQ(knob.getValue(), 128 - c.steps) << c.pixels;
    release();
  }
}

// Each event moves 30 pixels, which without shift would be 30 x 5 = 150 steps; with it each counts
// as one, so 50 becomes 52.
TEST_F(ToolbarKnobDrag, ShiftMovesOneStepPerEvent) {
  knob.setValue(50);
  press();
  dragTo(-30, true);
  dragTo(-60, true);
  EXPECT_EQ(knob.getValue(), 52);
}

TEST_F(ToolbarKnobDrag, EndsClampAndDoubleClickRestoresTheDefault) {
  knob.setDefaultValue(160);
  knob.setValue(3);
  press();
  // 40 pixels at factor 5 are 200 steps down from 3, so the value stops at 0.
  dragTo(40);
  EXPECT_EQ(knob.getValue(), 0);
  release();
  changes.clear();
  press();
  dragTo(10); // at the end already: nothing reported
  EXPECT_TRUE(changes.empty());
  // The double click's reset is reported once, and with the flag false, although the drag before
  // it reported nothing.
  release(2);
  EXPECT_EQ(knob.getValue(), 160);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(160, false));
}

// The knob remembers how far the wheel has gone past the end: 10 - 50 = -40, then -10, then 5,
// while the value shown stays at 0 until the sum is positive again.
TEST_F(ToolbarKnobDrag, WheelPastTheEndMustBeUndone) {
  knob.setValue(10);
  juce::MouseWheelDetails wheel{};
  wheel.deltaY = -0.5f; // 50 steps down
  knob.mouseWheelMove(mouseAt(knob, start.x, start.y, juce::ModifierKeys(), start), wheel);
  EXPECT_EQ(knob.getValue(), 0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].second);
  wheel.deltaY = 0.3f; // 30 up: still below 0
  knob.mouseWheelMove(mouseAt(knob, start.x, start.y, juce::ModifierKeys(), start), wheel);
  EXPECT_EQ(knob.getValue(), 0);
  wheel.deltaY = 0.15f; // 45 up in all: 5
  knob.mouseWheelMove(mouseAt(knob, start.x, start.y, juce::ModifierKeys(), start), wheel);
  EXPECT_EQ(knob.getValue(), 5);
  // Had nothing been reported after the first move, the last entry would still be that one, with
  // its flag true.
  EXPECT_FALSE(changes.back().second);
}

// The other drag tests rely on this: they set a starting value and then count the reports.
TEST_F(ToolbarKnobDrag, SetValueNeverReports) {
  knob.setValue(42);
  EXPECT_EQ(knob.getValue(), 42);
  EXPECT_TRUE(changes.empty());
}

} // namespace

namespace {

// A toolbar strip in the light and dark schemes, saved for people to look at, with probes of
// the colours a person sees.
TEST(Screenshots, ToolbarStripInLightAndDark) {
  for (const uint32_t mode : {0u, 1u}) {
    QELLookAndFeel lf(QELMakeColourScheme(mode, QELColourSchemeColorTeal));
    FakeEditor editor;
    QELStatusBarComponent toolbar;
    // Set on the toolbar alone: a JUCE component without a look and feel of its own uses its
    // parent's, so the children take the scheme from here.
    toolbar.setLookAndFeel(&lf);
    toolbar.setChildrenFromLeft(true);
    toolbar.setLargeText(true);
    QELToolbarKnob volume(editor);
    volume.setSize(32, 32);
    volume.setValue(160);
    QELToolbarButton save(editor), undo(editor), mode_(editor), mappings(editor);
    save.setSize(96, 32);
    save.setIcon(FontAwesomeIcon{0xF0C7});
    undo.setSize(32, 32);
    undo.setIcon(FontAwesomeIcon{0xF0E2});
    mode_.setSize(48, 32);
    mode_.setAboveText("MODE");
    mode_.setText("POLY");
    mode_.setFontSize(0.0f);
    mode_.setActive(true);
    mappings.setSize(32, 32);
    mappings.setIcon(fontaudio::midiPlug);
    QELValueMeterComponent meter(editor), bend(editor);
    meter.setSize(22, 32);
    meter.setTitle("A");
    meter.setValue(0.6f);
    bend.setSize(22, 32);
    bend.setTitle("PB");
    bend.setBidirectional(true);
    bend.setValue(-0.5f);
    // The order of this list is the order of packing from the left, which the position check below
    // depends on.
    for (juce::Component* c : std::initializer_list<juce::Component*>{&volume, &save, &undo, &mode_, &mappings, &meter, &bend})
      toolbar.addAndMakeVisible(c);
    // Sized after the children are added, so that the resize lays them out. They take 284 pixels
    // of width, which leaves the rest of the strip for the help text.
    toolbar.setBounds(0, 0, 420, 36);
    toolbar.showHelp("Mode", "Switch between mono, poly, and MPE MIDI input modes");
    toolbar.timerCallback();

    const auto image = snapshot(toolbar);
    savePng(image, mode == 0 ? "toolbar_light.png" : "toolbar_dark.png");

    // The strip's background, and the active Mode button's plate in the toolbar's text colour.
    EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), lf.findColour(accentDarkColourId).getARGB());
    EXPECT_EQ(mode_.getX(), 2 + 32 + 96 + 32);
    // Column 166, row 30 is inside the button near its lower left corner, where the plate shows
    // and the centred text does not reach.
    EXPECT_EQ(image.getPixelAt(mode_.getX() + 4, 30).getARGB(), lf.findColour(accentDarkTextColourId).getARGB());
    for (auto* c : toolbar.getChildren())
      c->setLookAndFeel(nullptr);
    toolbar.setLookAndFeel(nullptr);
  }
}

} // namespace
