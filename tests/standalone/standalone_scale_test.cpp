// The program's window at each interface scale, chosen with the mouse from View > Scale on the
// virtual display, as the display shows it: after each choice the window is the editor at that
// scale, inside the screen; the keyboard, the status bar, the right-hand knob and the two logos
// show on screen inside the window; a scale whose smallest window the screen cannot hold is
// refused with a message and changes nothing; 100% gives back the window the user made by dragging
// the editor's corner, also after a scale that needed a smaller editor; in the light and the dark
// appearance. ctest runs it on a 1600 x 1000 screen and on a large one; the expectations follow
// the screen it finds.

#include "editor/components/QELParamKnob.h"
#include "tests/editor/fake_editor.h"
#include "tests/standalone/standalone_window_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "tests/editor/virtual_display.h"
#include "tests/editor/x_screen.h"

namespace {

using editor_test::Screen;
using R = juce::Rectangle<int>;

class StandaloneScaleTest : public standalone_test::StandaloneWindowTest,
                            public testing::WithParamInterface<QELAppearance> {
protected:
  void storeSettings(juce::PropertySet& settings) override {
    settings.setValue("ScaleFactor", 100);
    settings.setValue("Appearance", static_cast<int>(GetParam()));
  }

  // The screenshot's name: what it shows, the appearance and the screen's size.
  juce::String png(const juce::String& what) const {
    const auto display = screen.screenArea();
    return "standalone_scale_" + what + (GetParam() == QELAppearanceDark ? "_dark_" : "_light_") +
           juce::String(display.getWidth()) + "x" + juce::String(display.getHeight()) + ".png";
  }

  // Delivers the program's messages and window events until `done` holds; false when it never does.
  bool pumpUntil(const std::function<bool()>& done, int tries = 600) {
    return screen.pumpUntil([this] { return window.get(); }, done, tries);
  }

  // The program's messages and window events delivered for `ms` milliseconds.
  void pause(juce::uint32 ms) {
    const auto until = juce::Time::getMillisecondCounter() + ms;
    pumpUntil([until] { return juce::Time::getMillisecondCounter() > until; }, 100000);
  }

  // The window's place on the display once it has stopped changing.
  R settledWindowArea() {
    R last;
    int same = 0;
    pumpUntil([&] {
      const R now = screen.windowArea(*window);
      same = now == last && !now.isEmpty() ? same + 1 : 0;
      last = now;
      return same >= 20;
    });
    return last;
  }

  // Where the display shows a component, in its pixels.
  static R onScreen(juce::Component& c) { return toPixels(c.getScreenBounds()); }
  // The virtual display is one screen at its own scale 1: its pixels are the window units times the
  // interface scale.
  static R toPixels(R area) {
    return (area.toFloat() * juce::Desktop::getInstance().getGlobalScaleFactor()).toNearestInt();
  }

  // The showing menu row titled `title` in any window on the desktop.
  static juce::Component* menuRow(const juce::String& title) {
    std::function<juce::Component*(juce::Component&)> find = [&](juce::Component& c) -> juce::Component* {
      if (auto* handler = c.getAccessibilityHandler(); handler != nullptr && c.isShowing() &&
                                                      handler->getRole() == juce::AccessibilityRole::menuItem &&
                                                      handler->getTitle() == title)
        return &c;
      for (auto* child : c.getChildren())
        if (auto* found = find(*child))
          return found;
      return nullptr;
    };
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
      if (auto* found = find(*desktop.getComponent(i)))
        return found;
    return nullptr;
  }

  // Moves the mouse onto the row, waits for it to be seen there and, when `click`, clicks.
  void pointAt(const juce::String& title, bool click) {
    juce::Component* row = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (row = menuRow(title)) != nullptr; })) << "no row " << title;
    screen.move(onScreen(*row).getCentre());
    // A menu bar's items take no mouse events themselves: the bar does.
    ASSERT_TRUE(pumpUntil([&] {
      row = menuRow(title);
      return row != nullptr && (row->isMouseOver(true) || row->getParentComponent()->isMouseOver(false));
    }))
        << "the mouse never reached " << title;
    if (!click)
      return;
    // Held a moment: the menu notices a press by watching the button.
    pause(150);
    screen.buttonDown();
    pause(150);
    screen.buttonUp();
  }

  // The editor's corner dragged with the mouse by `by` pixels, in steps as a hand moves.
  void dragCorner(VelorProcessorEditor& e, juce::Point<int> by) {
    juce::ResizableCornerComponent* corner = nullptr;
    for (auto* child : e.getChildren())
      if (auto* c = dynamic_cast<juce::ResizableCornerComponent*>(child); c != nullptr && c->isShowing())
        corner = c;
    ASSERT_NE(corner, nullptr);
    const auto from = onScreen(*corner).getCentre();
    screen.move(from);
    ASSERT_TRUE(pumpUntil([&] { return corner->isMouseOver(); })) << "the mouse never reached the corner";
    screen.buttonDown();
    pause(100);
    for (int step = 1; step <= 10; ++step) {
      screen.move(from + by * step / 10);
      pause(30);
    }
    screen.buttonUp();
  }

  // View > Scale > `item`, with the mouse.
  void chooseScale(const juce::String& item) {
    pointAt("View", true);
    pointAt("Scale", false);
    pointAt(item, true);
  }

  // The parts of the editor a person must see, by name.
  std::vector<std::pair<const char*, juce::Component*>> probes(VelorProcessorEditor& e) {
    QELParamKnob* rightmost = nullptr;
    std::function<void(juce::Component&)> walk = [&](juce::Component& c) {
      for (auto* child : c.getChildren()) {
        if (auto* knob = dynamic_cast<QELParamKnob*>(child); knob != nullptr && knob->isShowing() &&
                                                             (rightmost == nullptr || knob->getScreenBounds().getRight() >
                                                                                          rightmost->getScreenBounds().getRight()))
          rightmost = knob;
        walk(*child);
      }
    };
    walk(e);
    return {{"keyboard", Access::keyboard(e)},
            {"status bar", &Access::statusBar(e)},
            {"right-hand knob", rightmost},
            {"product logo", Access::productLogo(e)},
            {"maker wordmark", Access::makerWordmark(e)}};
  }

  // How much of the screen over a part of the editor shows what the editor paints there: 1 when
  // all of it; what lies off the screen counts as not shown.
  double shownFraction(VelorProcessorEditor& e, juce::Component& part, float scale) {
    const R inEditor = e.getLocalArea(&part, part.getLocalBounds()).getIntersection(e.getLocalBounds());
    const R area = toPixels(e.localAreaToGlobal(inEditor));
    const R visible = area.getIntersection(screen.screenArea());
    if (inEditor.isEmpty() || visible.isEmpty())
      return 0.0;
    const juce::Image shown = screen.capture(visible);
    const juce::Image painted = e.createComponentSnapshot(inEditor, true, scale);
    const juce::Point<int> offset = visible.getPosition() - area.getPosition();
    int same = 0;
    for (int y = 0; y < visible.getHeight(); ++y)
      for (int x = 0; x < visible.getWidth(); ++x) {
        const auto a = shown.getPixelAt(x, y), b = painted.getPixelAt(x + offset.x, y + offset.y);
        same += std::abs(a.getRed() - b.getRed()) + std::abs(a.getGreen() - b.getGreen()) +
                            std::abs(a.getBlue() - b.getBlue()) <=
                        90
                    ? 1
                    : 0;
      }
    return same / static_cast<double>(area.getWidth() * area.getHeight());
  }

  using Access = VelorProcessorEditorTestAccess;
  Screen screen;
};

TEST_P(StandaloneScaleTest, EveryScaleShowsTheWholeEditorOnScreenOrIsRefused) {
  ASSERT_TRUE(screen.ready()) << "no virtual display with the XTest extension";
  VirtualDisplayAtoms atoms;
  openWindow(false);
  auto* e = editor();
  ASSERT_NE(e, nullptr);
  const R display = screen.screenArea();
  ASSERT_FALSE(settledWindowArea().isEmpty());
  // What the window adds around the editor (title bar, notice, borders), in its units.
  const juce::Point<int> frame(window->getWidth() - e->getWidth(), window->getHeight() - e->getHeight());
  // The user makes the editor a little larger than it opens, as far as the screen lets the window
  // grow: the size each scale should show.
  const juce::Point<int> opened(e->getWidth(), e->getHeight());
  dragCorner(*e, {40, 30});
  const R first = settledWindowArea();
  const juce::Point<int> userSize(e->getWidth(), e->getHeight());
  ASSERT_TRUE(userSize.x > opened.x && userSize.y > opened.y) << "the drag left the editor at " << userSize.toString();
  std::printf("screen %d x %d; window at 100%%: %d x %d, editor %d x %d\n", display.getWidth(), display.getHeight(),
              first.getWidth(), first.getHeight(), e->getWidth(), e->getHeight());

  const struct {
    const char* item;
    int percent;
  } steps[] = {{"110%", 110}, {"120%", 120}, {"100%", 100}, {"130%", 130}, {"150%", 150}, {"100%", 100}};
  int shownPercent = 100;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.item);
    const R before = screen.windowArea(*window);
    chooseScale(step.item);
    const float s = static_cast<float>(step.percent) * 0.01f;
    const bool fits = std::ceil((static_cast<float>(VelorProcessorEditor::minWidth + frame.x)) * s) <=
                          static_cast<float>(display.getWidth()) &&
                      std::ceil((static_cast<float>(VelorProcessorEditor::minHeight + frame.y)) * s) <=
                          static_cast<float>(display.getHeight());
    if (!fits) {
      // Refused with a message; the scale and the window stay.
      QELAlertWindow* alert = nullptr;
      ASSERT_TRUE(pumpUntil([&] {
        return (alert = dynamic_cast<QELAlertWindow*>(juce::Component::getCurrentlyModalComponent())) != nullptr;
      })) << "no message";
      EXPECT_EQ(alert->getName(), "Scale not available");
      std::printf("%s refused: %s\n", step.item, alert->getDescription().toRawUTF8());
      // Shown on the screen, the menu it was chosen in gone.
      ASSERT_TRUE(pumpUntil([&] { return alert->isShowing() && menuRow(step.item) == nullptr; }));
      pause(300);
      editor_test::savePng(screen.capture(display), png("refused_" + juce::String(step.percent)));
      screen.press("Return");
      ASSERT_TRUE(pumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
      EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), static_cast<float>(shownPercent) * 0.01f);
      EXPECT_EQ(settledWindowArea(), before);
      continue;
    }
    shownPercent = step.percent;
    ASSERT_TRUE(pumpUntil([&] { return juce::Desktop::getInstance().getGlobalScaleFactor() == s; }))
        << "the scale was not taken";
    const R area = settledWindowArea();
    editor_test::savePng(screen.capture(display), png(juce::String(step.percent)));
    std::printf("%s: window %d x %d at (%d, %d), editor %d x %d\n", step.item, area.getWidth(), area.getHeight(),
                area.getX(), area.getY(), e->getWidth(), e->getHeight());
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), s);
    // The editor takes the user's size where the screen holds it, else the largest it holds; a
    // smaller size fitted to one scale is not kept for the next.
    const juce::Point<int> largest(static_cast<int>(static_cast<float>(display.getWidth()) / s) - frame.x,
                                   static_cast<int>(static_cast<float>(display.getHeight()) / s) - frame.y);
    EXPECT_NEAR(e->getWidth(), std::clamp(userSize.x, VelorProcessorEditor::minWidth, largest.x), 1);
    EXPECT_NEAR(e->getHeight(), std::clamp(userSize.y, VelorProcessorEditor::minHeight, largest.y), 1);
    // The window is the editor and its frame at the scale, inside the screen.
    EXPECT_NEAR(area.getWidth(), (e->getWidth() + frame.x) * s, 2.0);
    EXPECT_NEAR(area.getHeight(), (e->getHeight() + frame.y) * s, 2.0);
    EXPECT_TRUE(display.contains(area)) << area.toString();
    for (const auto& [name, part] : probes(*e)) {
      SCOPED_TRACE(name);
      ASSERT_NE(part, nullptr);
      ASSERT_TRUE(part->isShowing());
      const R where = onScreen(*part);
      EXPECT_TRUE(area.contains(where)) << where.toString() << " outside the window " << area.toString();
      EXPECT_TRUE(display.contains(where)) << where.toString() << " outside the screen";
      EXPECT_GT(shownFraction(*e, *part, s), 0.8) << "the screen does not show it";
    }
    // 100% gives back the window the user made, after a larger scale that the screen held and
    // after one it held only with a smaller editor.
    if (step.percent == 100) {
      EXPECT_EQ(area.getWidth(), first.getWidth());
      EXPECT_EQ(area.getHeight(), first.getHeight());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Appearances, StandaloneScaleTest, testing::Values(QELAppearanceLight, QELAppearanceDark),
                         [](const testing::TestParamInfo<QELAppearance>& info) {
                           return info.param == QELAppearanceDark ? "Dark" : "Light";
                         });

} // namespace
