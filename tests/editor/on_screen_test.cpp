// The editor's window (1250 x 720) on the virtual display, read back from the screen in the light
// and the dark appearance: a spinner shows its arrows while the pointer is over it and drops them
// when the pointer leaves, the widest popup rows show their whole texts, and the about box shows
// the product logo whole. The pointer moves and the clicks go through the window as the
// framework's own events. The images go to the build's artefacts folder.

#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/components/QELParamSpinner.h"
#include "editor/components/QELPopupMenuItem.h"
#include "tests/editor/advanced_support.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"
#include "tests/editor/text_contrast.h"

#include "tests/editor/screen_grab.h"
#include "tests/editor/x_screen.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace editor_shell_test {
namespace {

using R = juce::Rectangle<int>;

const struct {
  QELAppearance appearance;
  const char* name;
} appearances[] = {{QELAppearanceLight, "light"}, {QELAppearanceDark, "dark"}};

using editor_test::collect;

// Every showing component of type T in every window on the desktop.
template <typename T> std::vector<T*> showingOnDesktop() {
  std::vector<T*> found;
  auto& desktop = juce::Desktop::getInstance();
  for (int i = 0; i < desktop.getNumComponents(); ++i)
    collect(*desktop.getComponent(i), found);
  std::erase_if(found, [](T* t) { return !t->isShowing(); });
  return found;
}

// Pixels of a row of the screen image that stand out from `background` (text ink).
bool isInk(juce::Colour pixel, juce::Colour background) {
  return std::abs(pixel.getPerceivedBrightness() - background.getPerceivedBrightness()) > 0.25f;
}

class OnScreenTest : public EditorShellTest {
protected:
  // The editor as a window at the screen's top left, its first refreshes run and painted.
  VelorProcessorEditor& showOnScreen(QELAppearance appearance) {
    editor.reset();
    processor->settings.getUserSettings()->setValue("Appearance", static_cast<int>(appearance));
    auto& e = open();
    // The display's pointer below the window, out of the way of the pointer moved here.
    editor_test::parkPointer({1, 1000});
    e.setTopLeftPosition(0, 0);
    e.addToDesktop(0);
    e.setVisible(true);
    Access::refreshTimer(e).timerCallback();
    Access::bankTimer(e).timerCallback();
    editor_test::paintPendingRepaints();
    return e;
  }

  // The window's pixels as the screen shows them.
  juce::Image screen(const juce::String& file) {
    auto image = editor_test::grabScreen(editor->getScreenBounds());
    EXPECT_EQ(image.getBounds(), R(0, 0, 1250, 720));
    editor_test::savePng(image, file);
    return image;
  }

  // The pointer moved to (or pressed and released at) `p` in the window.
  void pointer(juce::Point<int> p, bool click = false) {
    auto* peer = editor->getPeer();
    ASSERT_NE(peer, nullptr);
    const auto send = [&](juce::ModifierKeys mods) {
      peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             time += 50);
      editor_test::deliverPendingMessages();
    };
    send({});
    if (click) {
      send(juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier));
      send({});
    }
  }

  // Where `c` lies in the window.
  R inWindow(juce::Component& c) const { return c.getScreenBounds() - editor->getScreenPosition(); }

  juce::Colour colour(int id) const { return editor->findColour(id); }

  juce::int64 time = juce::Time::currentTimeMillis();
};

// The spinner's arrows (right end of its box: up at (R - 9..R - 3, y + 2..6), down at y + 10..14)
// show once the pointer is over it, and are gone once it has left.
TEST_F(OnScreenTest, SpinnerArrowsFollowThePointer) {
  advanced_test::fillEverySection(processor->state.currentPatch.data);
  processor->state.inAdvancedView = true;
  for (const auto& a : appearances) {
    SCOPED_TRACE(a.name);
    auto& e = showOnScreen(a.appearance);
    const auto spinners = showingOnDesktop<QELParamSpinner>();
    ASSERT_FALSE(spinners.empty());
    QELParamSpinner& spinner = *spinners.front();
    // Scrolled into its column's view.
    if (auto* viewport = spinner.findParentComponentOfClass<juce::Viewport>()) {
      const auto inViewed = viewport->getViewedComponent()->getLocalArea(&spinner, spinner.getLocalBounds());
      viewport->setViewPosition(std::max(0, inViewed.getX() - 40), std::max(0, inViewed.getY() - 40));
    }
    editor_test::paintPendingRepaints(); // the spinner records its box as it paints
    const R bounds = inWindow(spinner);
    const auto box = spinner.box().toNearestInt() + bounds.getPosition();
    ASSERT_FALSE(box.isEmpty());
    const juce::Point<int> up(box.getRight() - 6, box.getY() + 4), down(box.getRight() - 6, box.getY() + 12);
    const auto background = colour(backgroundColourId), arrow = colour(accentShadeAltColourId);
    ASSERT_NE(background, arrow);

    const auto idle = screen(juce::String("screen_spinner_idle_") + a.name + ".png");
    EXPECT_EQ(idle.getPixelAt(up.x, up.y), background);

    pointer({box.getX() + 10, box.getCentreY()});
    ASSERT_TRUE(spinner.isHovered());
    const auto hovered = screen(juce::String("screen_spinner_hovered_") + a.name + ".png");
    editor_test::savePng(hovered.getClippedImage(bounds.expanded(40)),
                         juce::String("screen_spinner_hovered_zoom_") + a.name + ".png");
    EXPECT_EQ(hovered.getPixelAt(up.x, up.y), arrow);
    EXPECT_EQ(hovered.getPixelAt(down.x, down.y), arrow);

    pointer({bounds.getX() + 2, bounds.getBottom() + 30});
    ASSERT_FALSE(spinner.isHovered());
    const auto left = screen(juce::String("screen_spinner_left_") + a.name + ".png");
    EXPECT_EQ(left.getPixelAt(up.x, up.y), background);
    EXPECT_EQ(left.getPixelAt(down.x, down.y), background);
    EXPECT_EQ(left.getPixelAt(up.x, up.y), idle.getPixelAt(up.x, up.y));
    e.removeFromDesktop();
  }
}

// The showing popup row titled `title`, where it lies in the window at `windowOrigin`.
std::optional<R> rowArea(const juce::String& title, juce::Point<int> windowOrigin, QELPopupMenuItem** found = nullptr) {
  for (auto* row : showingOnDesktop<QELPopupMenuItem>())
    if (row->text() == title) {
      if (found != nullptr)
        *found = row;
      return row->getScreenBounds() - windowOrigin;
    }
  return std::nullopt;
}

// A line of text of a popup row on screen, drawn in `font` from x 20 in rows `top` .. `top` + 11 of
// the row: whole, the ink of its last glyph right of where the text without it ends, and all of it
// left of the row's 11-pixel right margin.
void expectWholeLine(const juce::Image& image, R row, int top, const juce::Font& font, const juce::String& text) {
  SCOPED_TRACE(text.toStdString());
  const int textLeft = row.getX() + 20;
  const int withoutLast = textLeft + static_cast<int>(std::ceil(font.getStringWidthFloat(text.dropLastCharacters(1))));
  const auto background = image.getPixelAt(row.getRight() - 4, row.getY() + top + 6);
  int rightmostInk = -1;
  for (int y = row.getY() + top; y < row.getY() + top + 12; ++y)
    for (int x = textLeft; x < row.getRight(); ++x)
      if (isInk(image.getPixelAt(x, y), background))
        rightmostInk = std::max(rightmostInk, x);
  EXPECT_GT(rightmostInk, withoutLast);
  EXPECT_LT(rightmostInk, row.getRight() - 11);
}

// The scope's menu, opened by a click on the scope, shows "Last focused modulator" whole; the
// Patch destinations show the glide time's description whole ("...between two notes").
TEST_F(OnScreenTest, WidestPopupRowsShowTheirWholeTexts) {
  for (const auto& a : appearances) {
    SCOPED_TRACE(a.name);
    auto& e = showOnScreen(a.appearance);
    auto& scope = Access::focusScope(e);
    pointer(inWindow(scope).getCentre(), true);
    const auto scopeMenu = screen(juce::String("screen_menu_scope_") + a.name + ".png");
    const auto scopeRow = rowArea("Last focused modulator", e.getScreenPosition());
    ASSERT_TRUE(scopeRow);
    expectWholeLine(scopeMenu, *scopeRow, 3, QELFont(14.0f, true, -0.03f), "Last focused modulator");
    juce::PopupMenu::dismissAllActiveMenus();
    editor_test::deliverPendingMessages();

    // General > Patch of the destination menu, shown as the submenu shows.
    const auto destinations = QELPopupMenuForDestinationParam(255, 255, e.currentPatch(), 0x10000);
    const auto subMenuTitled = [](const juce::PopupMenu& menu, const juce::String& title) -> const juce::PopupMenu* {
      for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
        const auto* row = dynamic_cast<const QELPopupMenuItem*>(it.getItem().customComponent.get());
        if (row != nullptr && row->text() == title)
          return it.getItem().subMenu.get();
      }
      return nullptr;
    };
    const auto* general = subMenuTitled(destinations, "General");
    ASSERT_NE(general, nullptr);
    const auto* patch = subMenuTitled(*general, "Patch");
    ASSERT_NE(patch, nullptr);
    QELShowPopupMenu(e, *patch, juce::PopupMenu::Options().withTargetScreenArea(R(300, 200, 1, 1)), [](int) {});
    const auto patchMenu = screen(juce::String("screen_menu_patch_destinations_") + a.name + ".png");
    QELPopupMenuItem* glide = nullptr;
    const auto glideRow = rowArea("Glide time", e.getScreenPosition(), &glide);
    ASSERT_TRUE(glideRow);
    editor_test::savePng(patchMenu.getClippedImage(glideRow->expanded(8, 40)),
                         juce::String("screen_menu_glide_row_") + a.name + ".png");
    ASSERT_TRUE(glide->description().endsWith("between two notes"));
    expectWholeLine(patchMenu, *glideRow, 19, QELFont(11.0f, false, -0.02f), glide->description());
    juce::PopupMenu::dismissAllActiveMenus();
    editor_test::deliverPendingMessages();
    e.removeFromDesktop();
  }
}

// The about box over the editor: the product logo's first letter, a V, whole: the top of its left
// arm as high as the top of its right arm, not cut by the logo's left edge.
TEST_F(OnScreenTest, AboutBoxShowsTheWholeLogo) {
  for (const auto& a : appearances) {
    SCOPED_TRACE(a.name);
    auto& e = showOnScreen(a.appearance);
    e.showAboutDialog();
    editor_test::deliverPendingMessages();
    auto* window = dynamic_cast<QELAlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
    ASSERT_NE(window, nullptr);
    juce::Component* logo = nullptr;
    for (auto* child : window->getChildren())
      if (child->getWidth() == 71 && child->getHeight() == 24)
        logo = child;
    ASSERT_NE(logo, nullptr);
    const auto image = screen(juce::String("screen_about_") + a.name + ".png");
    const R box = inWindow(*window), place = inWindow(*logo);
    editor_test::savePng(image.getClippedImage(place.expanded(20, 10)), juce::String("screen_about_logo_") + a.name +
                                                                            ".png");
    EXPECT_TRUE(box.contains(place));
    const auto background = image.getPixelAt(place.getX() - 6, place.getCentreY());
    const auto topInk = [&](int fromX, int toX) {
      std::optional<int> top;
      for (int y = place.getY(); y < place.getBottom() && !top; ++y)
        for (int x = fromX; x < toX; ++x)
          if (isInk(image.getPixelAt(x, y), background))
            top = y;
      return top;
    };
    int left = place.getX();
    while (left < place.getRight() && !topInk(left, left + 1))
      ++left;
    ASSERT_LT(left, place.getX() + 6);
    const auto leftArm = topInk(left, left + 3), rightArm = topInk(left + 3, left + 14);
    ASSERT_TRUE(leftArm && rightArm);
    EXPECT_LE(std::abs(*leftArm - *rightArm), 1);
    window->exitModalState(1);
    editor_test::deliverPendingMessages();
    e.removeFromDesktop();
  }
}

// The menus a person opens from the menu bar and from a control, and an alert, light and dark:
// every text at least 3:1 against what it is drawn on, and each menu set apart from the panels
// (whose background it shares) by an edge at least 3:1 against that background.
TEST_F(OnScreenTest, MenusAndAlertsAreReadableAndMenusHaveAnEdge) {
  for (const auto& a : appearances) {
    SCOPED_TRACE(a.name);
    auto& e = showOnScreen(a.appearance);
    const auto background = colour(backgroundColourId);
    const auto checkShownMenu = [&](const juce::String& name) {
      SCOPED_TRACE(name.toStdString());
      juce::Component* menu = nullptr;
      auto& desktop = juce::Desktop::getInstance();
      for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent(i); c != &e && c->isShowing())
          menu = c;
      ASSERT_NE(menu, nullptr);
      const R place = menu->getScreenBounds() - e.getScreenPosition();
      const auto image = screen(juce::String("screen_menu_edge_") + name + "_" + a.name + ".png");
      editor_test::savePng(image.getClippedImage(place.expanded(12)),
                           juce::String("screen_menu_edge_zoom_") + name + "_" + a.name + ".png");
      for (const auto& text : editor_test::shownTexts(*menu))
        EXPECT_GE(editor_test::textContrast(image, text.area - e.getScreenPosition()), 3.0) << text.what;
      const int y = place.getCentreY();
      EXPECT_GE(editor_test::contrastRatio(image.getPixelAt(place.getX(), y), background), 3.0) << "left edge";
      EXPECT_GE(editor_test::contrastRatio(image.getPixelAt(place.getRight() - 1, y), background), 3.0)
          << "right edge";
      juce::PopupMenu::dismissAllActiveMenus();
      editor_test::deliverPendingMessages();
    };
    // The View menu, from a click on the menu bar.
    for (auto* child : e.getChildren())
      if (auto* bar = dynamic_cast<juce::MenuBarComponent*>(child))
        for (auto* item : bar->getChildren())
          if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "View")
            pointer(inWindow(*item).getCentre(), true);
    checkShownMenu("view");
    // The scope's menu of custom rows, from a click on the scope.
    pointer(inWindow(Access::focusScope(e)).getCentre(), true);
    checkShownMenu("scope");

    e.showModalAboveOverlay("Import failed", "The file is not a valid patch file.");
    editor_test::deliverPendingMessages();
    auto* alert = dynamic_cast<QELAlertWindow*>(juce::Component::getCurrentlyModalComponent());
    ASSERT_NE(alert, nullptr);
    const auto image = screen(juce::String("screen_alert_") + a.name + ".png");
    const auto texts = editor_test::shownTexts(*alert);
    EXPECT_GE(texts.size(), 2u); // its text and its button
    for (const auto& text : texts)
      EXPECT_GE(editor_test::textContrast(image, text.area - e.getScreenPosition()), 3.0) << text.what;
    alert->exitModalState(1);
    editor_test::deliverPendingMessages();
    e.removeFromDesktop();
  }
}

// The rows a person finds highlighted in every accent colour, light and dark: the row under the
// pointer in the View menu (the framework's rows) and in the scope's menu (the editor's own rows),
// and the bank list's row of the current patch. Each row's text at least 3:1 against the row's
// highlight.
TEST_F(OnScreenTest, HighlightedRowsAreReadableInEveryAccent) {
  editor_test::Screen pointerOnScreen;
  ASSERT_TRUE(pointerOnScreen.ready()) << "no virtual display with the XTest extension";
  for (const auto& a : appearances) {
    SCOPED_TRACE(a.name);
    auto& e = showOnScreen(a.appearance);
    const auto pump = [&](const std::function<bool()>& done) {
      return pointerOnScreen.pumpUntil([&e] { return &e; }, done, 40);
    };
    const auto pause = [&] { pointerOnScreen.pumpUntil([&e] { return &e; }, [] { return false; }, 10); };
    // Between the menus the pointer rests over the status bar, away from the rows measured.
    const auto restingPlace = e.getScreenBounds().getBottomLeft() + juce::Point<int>(600, -10);
    // A click with the real pointer, the button held a moment as a hand holds it.
    const auto click = [&](juce::Point<int> at) {
      pointerOnScreen.move(at);
      pause();
      pointerOnScreen.buttonDown();
      pause();
      pointerOnScreen.buttonUp();
    };
    for (uint32_t accent = 0; accent < QELColourSchemeColorCount; ++accent) {
      const auto accentColour = static_cast<QELColourSchemeColor>(accent);
      const juce::String name = juce::String(a.name) + "_accent" + juce::String(accent);
      SCOPED_TRACE(name.toStdString());
      e.setColourSchemeColor(accent);
      ASSERT_EQ(Access::accent(e), accentColour);
      editor_test::paintPendingRepaints();
      const auto highlight = colour(accentLightColourId);

      // A menu opened by a click, then the real pointer on its row whose text `textOf` finds.
      const auto checkHighlightedRow = [&](const char* menuName, const std::function<void()>& open,
                                           const std::function<std::optional<R>(juce::Component&)>& textOf) {
        SCOPED_TRACE(menuName);
        open();
        juce::Component* row = nullptr;
        ASSERT_TRUE(pump([&] {
          for (auto* c : showingOnDesktop<juce::Component>())
            if (textOf(*c))
              row = c;
          return row != nullptr;
        })) << "no row";
        const R place = row->getScreenBounds();
        const R text = *textOf(*row) - place.getPosition();
        pointerOnScreen.move(place.getCentre());
        juce::Image image;
        EXPECT_TRUE(pump([&] {
          image = editor_test::grabScreen(place);
          return editor_test::contrastRatio(editor_test::mostCommonColour(image, image.getBounds()), highlight) < 1.05;
        })) << "the row under the pointer is not highlighted";
        editor_test::savePng(image, "screen_highlighted_row_" + juce::String(menuName) + "_" + name + ".png");
        EXPECT_GE(editor_test::textContrast(image, text), 3.0);
        juce::PopupMenu::dismissAllActiveMenus();
        editor_test::deliverPendingMessages();
        pointerOnScreen.move(restingPlace);
      };
      // The framework's row as the menu bar's View menu shows it.
      checkHighlightedRow(
          "view",
          [&] {
            for (auto* child : e.getChildren())
              if (auto* bar = dynamic_cast<juce::MenuBarComponent*>(child))
                for (auto* item : bar->getChildren())
                  if (auto* handler = item->getAccessibilityHandler();
                      handler != nullptr && handler->getTitle() == "View")
                    click(item->getScreenBounds().getCentre());
          },
          [](juce::Component& c) -> std::optional<R> {
            auto* handler = c.getAccessibilityHandler();
            if (handler == nullptr || handler->getRole() != juce::AccessibilityRole::menuItem ||
                handler->getTitle() != "Editor View" || dynamic_cast<juce::MenuBarComponent*>(c.getParentComponent()))
              return std::nullopt;
            const auto texts = editor_test::shownTexts(c);
            return texts.empty() ? std::nullopt : std::optional<R>(texts.front().area);
          });
      // The editor's own row: its title from x 20 in its top 17 pixels.
      checkHighlightedRow("scope", [&] { click(Access::focusScope(e).getScreenBounds().getCentre()); },
                          [](juce::Component& c) -> std::optional<R> {
                            auto* item = dynamic_cast<QELPopupMenuItem*>(&c);
                            if (item == nullptr || item->text() != "Last focused modulator")
                              return std::nullopt;
                            return c.getScreenBounds().withTrimmedLeft(20).withHeight(17);
                          });

      // The bank list's current patch: its name, right of the patch's number.
      auto& list = Access::bankList(e).listBox();
      const R row = list.getRowPosition(e.currentPatchNumber(), true) + list.getScreenPosition();
      const auto image = editor_test::grabScreen(row);
      editor_test::savePng(image, "screen_bank_row_" + name + ".png");
      const R nameArea(22, 0, 50, row.getHeight());
      EXPECT_LT(editor_test::contrastRatio(editor_test::mostCommonColour(image, image.getBounds()), highlight), 1.05)
          << "the current patch's row is not highlighted";
      EXPECT_GE(editor_test::textContrast(image, nameArea), 3.0) << "the current patch's name";
    }
    e.removeFromDesktop();
  }
}

// Screenshots go into the build folder that holds the test program, not into the sources.
TEST(Screenshots, GoIntoTheBuildFolder) {
  const auto build = editor_test::artefactsFolder().getParentDirectory();
  EXPECT_TRUE(build.getChildFile("CMakeCache.txt").existsAsFile());
  EXPECT_TRUE(juce::File::getSpecialLocation(juce::File::currentExecutableFile).isAChildOf(build));
}

} // namespace
} // namespace editor_shell_test
