// The editor on the virtual display, driven as a person drives it: the pointer and the keys go
// through the display (XTest) to the window, and what the person sees is read back from the
// screen, in the light and the dark appearance at 100 % and 130 %. A click on the current patch's
// row keeps its edits; the patch keys select patches wherever the keys are, and the list then
// shows one selection, the current patch; the keys come back after a prompt closes; the knob's
// bubble follows an undo and leaves the other knobs' names in view. The screenshots go to the
// build's artefacts folder.

#include "editor/components/QELBankComponent.h"
#include "editor/components/QELMarkdownView.h"
#include "editor/components/QELParamKnob.h"
#include "editor/components/QELTextButton.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"
#include "tests/editor/files_support.h"

#include <functional>
#include <string>
#include <vector>

#include "tests/editor/screen_grab.h"
#include "tests/editor/x_screen.h"

namespace editor_shell_test {
namespace {

using editor_test::collect;
using editor_test::onScreen;
using files_test::recordOf;

const struct {
  QELAppearance appearance;
  int scale;
  const char* name;
} looks[] = {{QELAppearanceLight, 100, "light_100"},
             {QELAppearanceDark, 100, "dark_100"},
             {QELAppearanceLight, 130, "light_130"},
             {QELAppearanceDark, 130, "dark_130"}};


template <typename T> std::vector<T*> showingIn(juce::Component& parent) {
  std::vector<T*> found;
  collect(parent, found);
  std::erase_if(found, [](T* t) { return !t->isShowing(); });
  return found;
}

bool sameImages(const juce::Image& a, const juce::Image& b) {
  if (a.getBounds() != b.getBounds())
    return false;
  for (int y = 0; y < a.getHeight(); ++y)
    for (int x = 0; x < a.getWidth(); ++x)
      if (!editor_test::near(a.getPixelAt(x, y), b.getPixelAt(x, y), 0))
        return false;
  return true;
}

class InputTest : public EditorShellTest {
protected:
  void SetUp() override {
    EditorShellTest::SetUp();
    ASSERT_TRUE(screen.ready()) << "no virtual display with the XTest extension";
    // The window whose events a step waits for: a menu or a prompt while one is up.
    screen.wakeEach([this]() -> juce::Component* {
      if (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && modal->isOnDesktop())
        return modal;
      return editor.get();
    });
  }

  void TearDown() override {
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    editor_test::deliverPendingMessages();
    closeEditor();
    EditorShellTest::TearDown();
  }

  // The editor as a window at the screen's top left, at the interface scale and in the appearance
  // given, shown on the screen and with the keys, as a window manager gives them to a window that
  // opens (here a click on the status bar does); the pointer rests outside it.
  VelorProcessorEditor& openOnDesktop(QELAppearance appearance, int scale) {
    closeEditor();
    auto* settings = processor->settings.getUserSettings();
    settings->setValue("Appearance", static_cast<int>(appearance));
    settings->setValue("ScaleFactor", scale);
    screen.move({1, 1020});
    auto& e = open();
    e.setTopLeftPosition(0, 0);
    e.setVisible(true);
    e.addToDesktop(0);
    e.performResized();
    const int current = static_cast<int>(processor->state.bankIndex);
    EXPECT_TRUE(screen.pumpUntil([&] { return rowsLookingSelected() == std::vector<int>{current}; }))
        << "the editor never showed its bank list";
    auto& statusBar = Access::statusBar(e);
    const auto helpText = statusBar.getScreenBounds().getCentre().withX(40);
    screen.clickOn(statusBar, onScreen(helpText));
    EXPECT_TRUE(screen.pumpUntil([&] { return screen.hasKeys(e) && e.hasKeyboardFocus(true); }))
        << "the window never had the keys";
    screen.move({1, 1020});
    screen.settle();
    return e;
  }

  void closeEditor() {
    if (editor != nullptr)
      editor->removeFromDesktop();
    editor.reset();
    editor_test::deliverPendingMessages();
  }

  // The screen's pixels over a part of the window (window coordinates), where the screen has it.
  juce::Image look(juce::Rectangle<int> area) {
    const auto screenArea = onScreen(area + editor->getScreenPosition()).getIntersection(screen.screenArea());
    return screen.capture(screenArea);
  }

  // The window as the screen shows it now, saved as `name`.
  void screenshot(const juce::String& name) {
    editor_test::paintPendingRepaints();
    editor_test::savePng(look(editor->getLocalBounds()), name);
  }

  // A press on the middle of `c`, a drag by `dy` pixels of the screen in steps, and the release.
  void drag(juce::Component& c, int dy) {
    const auto from = onScreen(c.getScreenBounds()).getCentre();
    screen.move(from);
    ASSERT_TRUE(screen.pumpUntil([&] { return c.isMouseOver(true); }));
    screen.buttonDown();
    screen.pumpUntil([&] { return c.isMouseButtonDown(); });
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
      screen.move(from + juce::Point<int>(0, dy * i / steps));
      screen.pumpUntil([] { return false; }, 4);
    }
    screen.buttonUp();
    screen.pumpUntil([&] { return !c.isMouseButtonDown(); });
  }

  // The showing knob of a parameter of the general section; slot 6 holds the main matrix.
  QELParamKnob& generalKnob(uint8_t slot, uint8_t param) {
    for (auto* knob : showingIn<QELParamKnob>(*editor))
      if (knob->coords().section == patch_section_general && knob->coords().slot == slot &&
          knob->coords().param == param)
        return *knob;
    ADD_FAILURE() << "no knob " << int(slot) << "/" << int(param);
    return *showingIn<QELParamKnob>(*editor).front();
  }
  QELParamKnob& matrixKnob(uint8_t param) { return generalKnob(6, param); }

  // Waits for the menu now open to show the item, saves the screen as `png`, and clicks the item.
  void chooseFromMenu(const juce::String& text, const juce::String& png) {
    juce::Component* item = nullptr;
    ASSERT_TRUE(screen.pumpUntil([&] {
      auto* menu = juce::Component::getCurrentlyModalComponent();
      item = nullptr;
      if (menu != nullptr)
        for (auto* child : menu->getChildren())
          if (auto* handler = child->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text)
            item = child;
      return item != nullptr && item->isShowing();
    })) << "no menu with \"" << text << '"';
    screenshot(png);
    // A menu takes no click in its first quarter of a second, as a person reads it first.
    screen.move(onScreen(item->getScreenBounds()).getCentre());
    screen.settle();
    screen.settle();
    screen.clickOn(*item, onScreen(item->getScreenBounds()).getCentre());
  }

  // Clicks the title of a menu of the menu bar.
  void openMenu(const juce::String& title) {
    auto* bar = showingIn<juce::MenuBarComponent>(*editor).front();
    auto& lf = bar->getLookAndFeel();
    int x = 0;
    const auto names = bar->getModel()->getMenuBarNames();
    for (int i = 0; i < names.size(); ++i) {
      const int w = lf.getMenuBarItemWidth(*bar, i, names[i]);
      if (names[i] == title) {
        const juce::Point<int> middle(x + w / 2, bar->getHeight() / 2);
        screen.clickOn(*bar, onScreen(bar->getScreenBounds().getPosition() + middle));
        return;
      }
      x += w;
    }
    ADD_FAILURE() << "no menu " << title;
  }

  // Whether the editor has the keys and answers the next one, pressed a moment later as a person
  // would: Ctrl+E and Ctrl+I switch the view.
  bool keysReachTheEditor() {
    const bool advanced = processor->state.inAdvancedView;
    if (!screen.pumpUntil([&] { return screen.hasKeys(*editor); }))
      return false;
    screen.settle();
    screen.press(advanced ? "ctrl+i" : "ctrl+e");
    return screen.pumpUntil([&] { return processor->state.inAdvancedView != advanced; });
  }

  juce::ListBox& list() { return Access::bankList(*editor).listBox(); }

  // Where a row of the bank list lies in the window.
  juce::Rectangle<int> rowArea(int row) {
    return list().getRowPosition(row, true) + list().getScreenPosition() - editor->getScreenPosition();
  }

  // The rows of the list's first screenful that look selected on the screen: filled in the accent
  // colour or wearing the "EDIT" badge, both of which fill the badge's place at the row's right
  // (above the badge's text).
  std::vector<int> rowsLookingSelected() {
    const juce::Colour selected = editor->findColour(accentLightColourId);
    const auto listArea = list().getScreenBounds() - editor->getScreenPosition();
    const juce::Image pixels = look(listArea);
    const auto origin = onScreen(listArea).getPosition();
    std::vector<int> rows;
    const int shownRows = list().getHeight() / list().getRowHeight();
    for (int row = 0; row < shownRows; ++row) {
      const auto r = rowArea(row);
      const auto probe = onScreen(juce::Point<int>(r.getRight() - r.getHeight() + 7, r.getY() + 5)) - origin;
      if (editor_test::near(pixels.getPixelAt(probe.x, probe.y), selected, 12))
        rows.push_back(row);
    }
    return rows;
  }

  // Waits (some 3 s at most) until the bank list on the screen shows the current patch, and only
  // it, as selected, and the current patch is `row`.
  bool listShowsOnly(int row) {
    return screen.pumpUntil(
        [&] {
          editor_test::paintPendingRepaints();
          return static_cast<int>(processor->state.bankIndex) == row && rowsLookingSelected() == std::vector<int>{row};
        },
        60);
  }

  editor_test::Screen screen;
};

// Turning a knob, then clicking the current patch's row (left, or right and "Save" from its
// menu), keeps the edits: the knob stays where it was turned, the patch keeps its bytes, no undo
// step is added, and "Save" stores the edited patch in its slot.
TEST_F(InputTest, AClickOnTheCurrentRowKeepsTheEdits) {
  const struct {
    const char* name;
    bool save;
  } cases[] = {{"left_click", false}, {"right_click_save", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& e = openOnDesktop(QELAppearanceLight, 100);
    const int current = static_cast<int>(processor->state.bankIndex);
    const auto stored = recordOf(processor->state.bank[current]);
    auto& knob = matrixKnob(0);
    const uint8_t before = knob.value();
    drag(knob, -40);
    ASSERT_GT(knob.value(), before) << "the drag did not turn the knob";
    const auto edited = recordOf(processor->state.currentPatch);
    ASSERT_NE(edited, stored);
    const uint64_t undo = processor->getUndoCount();
    editor_test::paintPendingRepaints();
    const auto knobArea = knob.getScreenBounds() - e.getScreenPosition();
    const juce::Image turned = look(knobArea);

    const auto row = onScreen(rowArea(current) + e.getScreenPosition());
    if (!c.save) {
      screen.clickOn(list(), row.getCentre());
    } else {
      screen.clickOn(list(), row.getCentre(), 3);
      chooseFromMenu("Save", juce::String("input_row_menu_") + c.name + ".png");
      EXPECT_TRUE(screen.pumpUntil([&] { return recordOf(processor->state.bank[current]) != stored; }))
          << "nothing was saved";
      EXPECT_EQ(recordOf(processor->state.bank[current]), edited);
    }
    screen.pumpUntil([&] { return juce::Component::getCurrentlyModalComponent() == nullptr; });
    screen.settle();
    EXPECT_EQ(recordOf(processor->state.currentPatch), edited);
    EXPECT_EQ(processor->getUndoCount(), undo + (c.save ? 1u : 0u));
    editor_test::paintPendingRepaints();
    EXPECT_TRUE(sameImages(look(knobArea), turned)) << "the knob moved back";
    screenshot(juce::String("input_after_") + c.name + ".png");
  }
}

// After a click into the bank list, its keys move to another patch and select it, Return leaves
// the current patch as it is, and "Next patch" and "Previous patch" (Ctrl + cursor down and up)
// select theirs; so do these two keys wherever else the keys are in either view. After each key
// the list shows one row as selected: the current patch's.
TEST_F(InputTest, PatchKeysSelectPatchesAndTheListShowsOneSelection) {
  struct key_case {
    const char* key;
    int row;
  };
  const key_case inList[] = {{"Down", 1},      {"Down", 2},    {"Return", 2}, {"Up", 1},
                             {"ctrl+Down", 2}, {"ctrl+Up", 1}, {"ctrl+Up", 0}};
  for (const auto& l : looks) {
    SCOPED_TRACE(l.name);
    processor->setPatchIndex(0);
    processor->state.inAdvancedView = false;
    auto& e = openOnDesktop(l.appearance, l.scale);
    screen.clickOn(list(), onScreen(rowArea(0) + e.getScreenPosition()).getCentre());
    ASSERT_TRUE(screen.pumpUntil([&] { return screen.hasKeys(e) && list().hasKeyboardFocus(true); }))
        << "the click gave the list no keys";
    ASSERT_TRUE(listShowsOnly(0));
    for (const auto& k : inList) {
      SCOPED_TRACE(k.key);
      screen.press(k.key);
      EXPECT_TRUE(listShowsOnly(k.row)) << "patch " << processor->state.bankIndex << ", rows looking selected "
                                        << juce::String(rowsLookingSelected().size());
      if (k.key == std::string("ctrl+Down"))
        screenshot(juce::String("input_bank_keys_") + l.name + ".png");
    }

    // The keys elsewhere: on the editor itself, and on each part of either view that takes them.
    for (bool advanced : {false, true}) {
      SCOPED_TRACE(advanced ? "editor view" : "matrix view");
      screen.press(advanced ? "ctrl+e" : "ctrl+i");
      ASSERT_TRUE(screen.pumpUntil([&] { return processor->state.inAdvancedView == advanced; }));
      std::vector<juce::Component*> holders{&e};
      for (auto* c : showingIn<juce::Component>(e))
        if (c->getWantsKeyboardFocus() && !list().isParentOf(c) && c != &list())
          holders.push_back(c);
      for (auto* holder : holders) {
        SCOPED_TRACE(typeid(*holder).name());
        holder->grabKeyboardFocus();
        ASSERT_TRUE(holder->hasKeyboardFocus(false));
        screen.press("ctrl+Down");
        EXPECT_TRUE(listShowsOnly(1));
        screen.press("ctrl+Up");
        EXPECT_TRUE(listShowsOnly(0));
      }
    }
  }
}

// Knobs of the matrix view in its first two columns, in its last column and bottom row, and in the
// row above the matrix: the bubble that opens while the pointer rests on a knob covers none of the
// view's names, its own included. A knob turned, then left under the resting pointer while Ctrl+Z
// undoes the turn: the bubble shows what a bubble opened afresh on the knob shows.
TEST_F(InputTest, TheKnobBubbleFollowsAnUndoAndCoversNoName) {
  const struct {
    uint8_t slot, param;
    const char* name;
  } knobs[] = {{6, 4, "geometry"}, {6, 5, "material"}, {6, 14, "fx2"}, {0, 3, "pitch_fine"}};
  for (const auto& l : looks) {
    SCOPED_TRACE(l.name);
    auto& e = openOnDesktop(l.appearance, l.scale);
    auto& view = Access::simpleView(e);
    const auto labels = showingIn<QELLabelComponent>(view);
    const auto shownPart = [&](const juce::Component& c) { return c.getScreenBounds() - e.getScreenPosition(); };
    const juce::Image plain = look(shownPart(view));
    const auto labelLooks = [&](const juce::Image& image, QELLabelComponent& label) {
      return image.getClippedImage(onScreen(label.getBounds()).getIntersection(image.getBounds()));
    };
    for (const auto& k : knobs) {
      SCOPED_TRACE(k.name);
      auto& knob = generalKnob(k.slot, k.param);
      if (!screen.screenArea().contains(onScreen(shownPart(knob))))
        continue; // beyond the virtual screen's right edge at this scale
      screen.move(onScreen(knob.getScreenBounds()).getCentre());
      ASSERT_TRUE(screen.pumpUntil([&] { return knob.isBubbleVisible() && knob.bubble().isShowing(); }));
      screen.settle();
      editor_test::paintPendingRepaints();
      const juce::Image hovered = look(shownPart(view));
      editor_test::savePng(hovered, juce::String("input_bubble_") + k.name + "_" + l.name + ".png");
      for (auto* label : labels)
        EXPECT_TRUE(sameImages(labelLooks(hovered, *label), labelLooks(plain, *label)))
            << "the bubble covers \"" << label->getText() << '"';
      screen.move({1, 1020});
      ASSERT_TRUE(screen.pumpUntil([&] { return !knob.isBubbleVisible(); }));
    }

    auto& knob = matrixKnob(4);
    const uint8_t before = knob.value();
    drag(knob, -60);
    ASSERT_NE(knob.value(), before);
    screen.move(onScreen(knob.getScreenBounds()).getCentre());
    ASSERT_TRUE(screen.pumpUntil([&] { return knob.isBubbleVisible() && knob.bubble().isShowing(); }));
    const juce::String turned = knob.bubble().text();
    screen.press("ctrl+z");
    ASSERT_TRUE(screen.pumpUntil([&] { return knob.value() == before; })) << "the undo did not reach the knob";
    screen.settle();
    editor_test::paintPendingRepaints();
    // The bubble's box: its bounds less the margin of 15 pixels it keeps round the box.
    const auto bubbleShown = [&] { return look(shownPart(knob.bubble()).reduced(15)); };
    const juce::Image afterUndo = bubbleShown();
    const juce::String afterUndoText = knob.bubble().text();
    editor_test::savePng(afterUndo, juce::String("input_bubble_after_undo_") + l.name + ".png");
    screen.move({1, 1020});
    ASSERT_TRUE(screen.pumpUntil([&] { return !knob.isBubbleVisible(); }));
    screen.move(onScreen(knob.getScreenBounds()).getCentre());
    ASSERT_TRUE(screen.pumpUntil([&] { return knob.isBubbleVisible() && knob.bubble().isShowing(); }));
    screen.settle();
    editor_test::paintPendingRepaints();
    EXPECT_EQ(afterUndoText, knob.bubble().text()) << "turned to " << turned;
    const juce::Image afresh = bubbleShown();
    editor_test::savePng(afresh, juce::String("input_bubble_afresh_") + l.name + ".png");
    EXPECT_TRUE(sameImages(afterUndo, afresh)) << "the bubble shows a stale value";
    screen.move({1, 1020});
  }
}

// Help > "About Velor V", chosen with the pointer: the box shows its whole text, the licence
// notice among it, and closes with its OK button; Ctrl+R's rename prompt closes with Escape. The
// editor has the keys again at once, without a click into it.
TEST_F(InputTest, PromptsLeaveTheKeysWithTheEditorWhenTheyClose) {
  for (const auto& l : looks) {
    SCOPED_TRACE(l.name);
    auto& e = openOnDesktop(l.appearance, l.scale);
    openMenu("Help");
    chooseFromMenu("About Velor V", juce::String("input_help_menu_") + l.name + ".png");
    QELAlertWindow* about = nullptr;
    ASSERT_TRUE(screen.pumpUntil([&] {
      about = dynamic_cast<QELAlertWindow*>(juce::Component::getCurrentlyModalComponent());
      return about != nullptr && about->isShowing();
    })) << "no about box";
    auto* text = showingIn<QELMarkdownView>(*about).front();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->paragraphs()[1].contains("GNU General Public License")) << text->paragraphs()[1];
    screen.settle();
    editor_test::paintPendingRepaints();
    const auto box = onScreen(about->getScreenBounds());
    editor_test::savePng(screen.capture(box), juce::String("input_about_") + l.name + ".png");
    // The text ends above the view's lower margin: nothing of it is cut off.
    const auto view = text->getScreenBounds();
    const auto margin = onScreen(view.withTop(view.getBottom() - QELMarkdownView::margin).reduced(2, 1));
    const juce::Image bottom = screen.capture(margin);
    const juce::Colour paper = e.findColour(backgroundColourId);
    int ink = 0;
    for (int y = 0; y < bottom.getHeight(); ++y)
      for (int x = 0; x < bottom.getWidth(); ++x)
        ink += editor_test::near(bottom.getPixelAt(x, y), paper, 24) ? 0 : 1;
    EXPECT_EQ(ink, 0) << "the text runs into the view's lower margin";
    auto* ok = showingIn<juce::TextButton>(*about).front();
    screen.clickOn(*ok, onScreen(ok->getScreenBounds()).getCentre());
    ASSERT_TRUE(screen.pumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_TRUE(keysReachTheEditor()) << "no keys after the about box";

    screen.press("ctrl+r");
    ASSERT_TRUE(screen.pumpUntil([&] {
      auto* prompt = dynamic_cast<QELAlertWindow*>(juce::Component::getCurrentlyModalComponent());
      return prompt != nullptr && screen.hasKeys(*prompt);
    })) << "no rename prompt";
    screen.press("Escape");
    ASSERT_TRUE(screen.pumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_TRUE(keysReachTheEditor()) << "no keys after the rename prompt";
  }
}

} // namespace
} // namespace editor_shell_test
