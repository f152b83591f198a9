// The editor window's layout at the default, minimum and standalone sizes (component bounds and
// pixels of a rendered editor), the delayed layout after a resize storm, the renderer and interface
// scale settings, and screenshots in the light and dark schemes.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"

namespace editor_shell_test {
namespace {

using R = juce::Rectangle<int>;

struct layout_case {
  const char* name;
  bool standalone;
  int width, height;
  R toolbar, bankList, signalFlow, focusScope, expressionScope, viewContainer, statusBar;
};

const layout_case layoutCases[] = {
    {"default", false, 1250, 720, R(0, 24, 1250, 32), R(0, 56, 194, 640), R(194, 56, 856, 80), R(1050, 56, 200, 40),
     R(1050, 96, 200, 40), R(194, 136, 1056, 560), R(0, 696, 1250, 24)},
    {"minimum", false, 1175, 650, R(0, 24, 1175, 32), R(0, 56, 194, 570), R(194, 56, 781, 80), R(975, 56, 200, 40),
     R(975, 96, 200, 40), R(194, 136, 981, 490), R(0, 626, 1175, 24)},
    {"standalone", true, 1250, 768, R(0, 24, 1250, 32), R(0, 56, 194, 640), R(194, 56, 856, 80),
     R(1050, 56, 200, 40), R(1050, 96, 200, 40), R(194, 136, 1056, 560), R(0, 696, 1250, 24)},
};

TEST_F(EditorShellTest, StripsTakeTheirSizesAtEveryWindowSize) {
  for (const auto& c : layoutCases) {
    SCOPED_TRACE(c.name);
    auto& e = open(c.standalone);
    if (c.width != e.getWidth() || c.height != e.getHeight()) {
      e.setSize(c.width, c.height);
      e.performResized();
    }
    EXPECT_EQ(e.getHeight(), c.height);
    EXPECT_EQ(Access::toolbar(e).getBounds(), c.toolbar);
    EXPECT_EQ(Access::bankList(e).getBounds(), c.bankList);
    EXPECT_EQ(Access::signalFlow(e).getBounds(), c.signalFlow);
    EXPECT_EQ(Access::focusScope(e).getBounds(), c.focusScope);
    EXPECT_EQ(Access::expressionScope(e).getBounds(), c.expressionScope);
    EXPECT_EQ(Access::viewContainer(e).getBounds(), c.viewContainer);
    EXPECT_EQ(Access::statusBar(e).getBounds(), c.statusBar);
    EXPECT_EQ(Access::advancedView(e).getBounds(), R(0, 0, c.viewContainer.getWidth(), c.viewContainer.getHeight()));
    if (c.standalone) {
      ASSERT_NE(Access::keyboard(e), nullptr);
      EXPECT_EQ(Access::keyboard(e)->getBounds(), R(0, 720, 1250, 48));
    } else {
      EXPECT_EQ(Access::keyboard(e), nullptr);
    }
    // The toolbar packs 816 pixels of controls (the settings button only standalone).
    EXPECT_EQ(Access::toolbar(e).packingEnd(), c.standalone ? 850 : 818);
    ASSERT_NE(Access::productLogo(e), nullptr);
    EXPECT_TRUE(Access::productLogo(e)->isVisible());
    editor.reset();
  }
}

TEST_F(EditorShellTest, WindowLimitsAndStatusBarOrder) {
  auto& e = open();
  auto* constrainer = e.getConstrainer();
  ASSERT_NE(constrainer, nullptr);
  EXPECT_EQ(constrainer->getMinimumWidth(), 1175);
  EXPECT_EQ(constrainer->getMinimumHeight(), 650);
  EXPECT_EQ(constrainer->getMaximumWidth(), 3120);
  EXPECT_EQ(constrainer->getMaximumHeight(), 3120);
  // From the left: help, PB, V, A, B, C, D, the 4-pixel gap and the load indicator.
  const auto& meters = Access::meters(e);
  ASSERT_EQ(meters.size(), 6);
  for (int i = 1; i < meters.size(); ++i)
    EXPECT_LT(meters[i]->getX(), meters[i - 1]->getX());
  EXPECT_EQ(Access::cpuLoad(e).getBounds(), R(1206, 2, 42, 20));
  EXPECT_EQ(meters[0]->getRight(), 1206 - 4);
  // The wordmark fits 192 x 10 at (1054, 7), right-aligned: about 433 x 34 units become 10 high.
  auto* wordmark = Access::makerWordmark(e);
  const auto mark = wordmark->getDrawableBounds().transformedBy(wordmark->getTransform());
  EXPECT_NEAR(mark.getRight(), 1246, 1);
  EXPECT_NEAR(mark.getY(), 7, 1);
  EXPECT_NEAR(mark.getHeight(), 10, 1);
  EXPECT_NEAR(mark.getWidth(), 125, 5);
}

TEST_F(EditorShellTest, RenderedStripsSitWhereTheLayoutPutsThem) {
  auto& e = open();
  const auto image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
  const auto bar = e.findColour(accentDarkColourId).getARGB();
  const auto background = e.findColour(backgroundColourId).getARGB();
  ASSERT_NE(bar, background);
  // A probe inside a child shows that child's own painting at the same place.
  struct probe {
    int x, y;
    uint32_t colour;
    juce::Component* child;
  };
  const probe probes[] = {
      {600, 12, bar, nullptr},                          // menu strip
      {1100, 30, bar, nullptr},                         // toolbar, right of its controls
      {1100, 55, bar, nullptr},                         // toolbar's last row
      {1100, 56, 0, &Access::focusScope(e)},            // focus scope's first row
      {1100, 96, 0, &Access::expressionScope(e)},       // expression scope's first row
      {600, 100, 0, &Access::signalFlow(e)},            // signal-flow diagram
      {100, 695, 0, &Access::bankList(e)},              // bank list's last row
      {100, 696, bar, nullptr},                         // status bar
      {600, 719, bar, nullptr},                         // status bar's last row
      {700, 400, 0, &Access::simpleView(e)},            // the shown view in the view container
  };
  for (const auto& p : probes) {
    uint32_t expected = p.colour;
    if (p.child != nullptr) {
      const auto origin = e.getLocalPoint(p.child, juce::Point<int>());
      const auto own = p.child->createComponentSnapshot(p.child->getLocalBounds(), true, 1.0f);
      expected = own.getPixelAt(p.x - origin.x, p.y - origin.y).getARGB();
    }
    EXPECT_EQ(image.getPixelAt(p.x, p.y).getARGB(), expected) << p.x << "," << p.y;
  }
}

TEST_F(EditorShellTest, AResizeStormLaysOutOnceAfterTheLastResize) {
  auto& e = open();
  auto& timer = Access::layoutTimer(e);
  for (int width = 1300; width <= 1400; width += 10) {
    e.setSize(width, 800);
    EXPECT_TRUE(timer.isTimerRunning());
    EXPECT_EQ(timer.getTimerInterval(), 100);
  }
  // Nothing moved yet: the layout waits for the timer.
  EXPECT_EQ(Access::toolbar(e).getWidth(), 1250);
  timer.timerCallback();
  EXPECT_FALSE(timer.isTimerRunning());
  EXPECT_EQ(Access::toolbar(e).getWidth(), 1400);
  EXPECT_EQ(Access::viewContainer(e).getBounds(), R(194, 136, 1206, 640));
}

TEST_F(EditorShellTest, ProductLogoHidesWithoutRoomAndReturns) {
  auto& e = open();
  auto* logo = Access::productLogo(e);
  e.setBounds(0, 0, 900, 720); // below the limits: only the layout is asked here
  e.performResized();
  EXPECT_FALSE(logo->isVisible());
  e.setSize(1250, 720);
  e.performResized();
  EXPECT_TRUE(logo->isVisible());
  EXPECT_TRUE(logo->getBoundsInParent().getRight() <= 1246);
}

TEST_F(EditorShellTest, SoftwareRenderingCreatesNoContextAndSwitchingBackDoes) {
  auto& e = open();
  EXPECT_EQ(Access::openGL(e), nullptr);
  e.setUsesSoftwareRenderer(false);
  EXPECT_NE(Access::openGL(e), nullptr);
  e.setUsesSoftwareRenderer(true);
  EXPECT_EQ(Access::openGL(e), nullptr);
  EXPECT_TRUE(processor->settings.getUserSettings()->getBoolValue("UseSoftwareRenderer", false));
}

TEST_F(EditorShellTest, ScaleFactorIsTakenOnlyInItsRange) {
  struct scale_case {
    juce::var stored;
    float expected;
  };
  const scale_case cases[] = {{110, 1.1f}, {50, 0.5f}, {300, 3.0f}, {49, 1.0f}, {301, 1.0f}, {-7, 1.0f},
                              {"rubbish", 1.0f}, {150, 1.5f}};
  for (const auto& c : cases) {
    processor->settings.getUserSettings()->setValue("ScaleFactor", c.stored);
    open();
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), c.expected) << c.stored.toString();
    editor.reset();
  }
  auto& e = open();
  e.setUIScaleFactor(1.3f);
  EXPECT_EQ(processor->settings.getUserSettings()->getIntValue("ScaleFactor"), 130);
  EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.3f);
  e.setUIScaleFactor(9.0f);
  EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);
}

TEST_F(EditorShellTest, ScreenshotsInLightAndDark) {
  auto& e = open();
  // As the window shows it once its first refreshes have run.
  Access::refreshTimer(e).timerCallback();
  Access::bankTimer(e).timerCallback();
  struct scheme_case {
    QELAppearance appearance;
    const char* file;
    uint32_t background;
  };
  const scheme_case cases[] = {{QELAppearanceLight, "editor_shell_light.png", 0xFFFFFFFF},
                               {QELAppearanceDark, "editor_shell_dark.png", 0xFF3A3A3A}};
  for (const auto& c : cases) {
    e.setAppearance(c.appearance);
    EXPECT_EQ(processor->settings.getUserSettings()->getIntValue("Appearance"), static_cast<int>(c.appearance));
    e.showHelp("Master Volume", "Adjust the output volume");
    const auto image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
    editor_test::savePng(image, c.file);
    // The simple view paints the view container's area, around its centred panel too.
    auto& view = Access::simpleView(e);
    const auto own = view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(700, 400), own.getPixelAt(700 - 194, 400 - 136));
    EXPECT_EQ(image.getPixelAt(200, 140), own.getPixelAt(6, 4));
  }
}

} // namespace
} // namespace editor_shell_test
