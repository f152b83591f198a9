// The bank list: rows as drawn, clicks, the drag of the current patch within the list and out of
// the window, and the shading under a modal window, against a recording delegate.

#include "editor/QELLookAndFeel.h"
#include "editor/components/QELBankComponent.h"
#include "tests/editor/bank_list_support.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

// Drop points and pixel probes are computed from this, so it has to equal the list's own row
// height; row 5, for example, starts at y 110.
constexpr int rowHeight = 22;
constexpr uint32_t light = 0;

// At 194 by 176 pixels the list shows rows 0 to 7 of the delegate's 200 slots, so tests that draw
// or drop stay within those eight without scrolling.
struct BankList {
  BankList() {
    bank.setSize(194, rowHeight * 8);
    bank.update();
  }
  // Drops are sent through the drag target interface, as a drag container sends them. The cast to
  // a reference throws if the list box does not implement it.
  juce::DragAndDropTarget& target() { return dynamic_cast<juce::DragAndDropTarget&>(bank.listBox()); }
  // The drag carries the row number as its description. Its position lies on the line above row
  // `insertion`: 2 gives y 44, between rows 1 and 2, and 8 gives y 176, the list's bottom edge.
  juce::DragAndDropTarget::SourceDetails dragOfRow(int row, int insertion) {
    return {row, &bank.listBox(), {20, insertion * rowHeight}};
  }
  juce::Colour probe(const juce::Image& image, int x, int row, int y) { return image.getPixelAt(x, row * rowHeight + y); }

  // Declared before the bank, which is constructed with it, so that it exists first and is
  // destroyed last.
  FakeBankDelegate delegate;
  QELBankComponent bank{delegate};
};

// The modifiers are global to the process, so the destructor clears them, lest a held button leak
// into the next case or test. It sets them to none and does not bring back an earlier state.
struct ButtonsHeld {
  explicit ButtonsHeld(juce::ModifierKeys mods) { juce::ModifierKeys::currentModifiers = mods; }
  ~ButtonsHeld() { juce::ModifierKeys::currentModifiers = {}; }
};

TEST(BankList, SwatchesShowThePatchColourAndGreyOutsideTheNine) {
  BankList list;
  list.delegate.setSlot(1, "Red", 1);
  list.delegate.setSlot(2, "Damaged", 12);
  list.delegate.setSlot(3, "Absent", 0x80);
  const juce::Image image = render(list.bank, light, QELColourSchemeColorBlue);
  const struct {
    int row;
    QELColourSchemeColor shown;
  } cases[] = {{1, QELColourSchemeColorRed}, {2, QELColourSchemeColorGrey}, {3, QELColourSchemeColorGrey}};
  for (const auto& c : cases) {
    // The swatch's left edge, clear of the number.
    EXPECT_EQ(list.probe(image, 5, c.row, 11), QELLookAndFeelGetColorLight(c.shown)) << c.row;
  }
  // Were these two colours equal, the cases above could not tell a red swatch from a grey one.
  EXPECT_NE(QELLookAndFeelGetColorLight(QELColourSchemeColorRed), QELLookAndFeelGetColorLight(QELColourSchemeColorGrey));
}

// An insertion is a gap between rows, not a row. Moving down, the patch leaves its old place
// first, so gap 8 becomes slot 7; moving up, gap 2 is slot 2. Gaps 3 and 4 both border row 3 and
// move nothing.
TEST(BankList, DroppingTheCurrentPatchMovesItToTheSlotBeforeTheInsertion) {
  const struct {
    int insertion;
    std::vector<std::string> calls;
    int selected;
  } cases[] = {
      {8, {"move 3 7"}, 7}, // between rows 7 and 8
      {2, {"move 3 2"}, 2}, // between rows 1 and 2
      {4, {}, 3},           // right below itself
      {3, {}, 3},           // right above itself
  };
  for (const auto& c : cases) {
    BankList list;
    list.delegate.current = 3;
    // Writing `current` directly notifies nobody, so the list is told to read it again.
    list.bank.update();
    list.target().itemDragEnter(list.dragOfRow(3, c.insertion));
    list.target().itemDropped(list.dragOfRow(3, c.insertion));
    EXPECT_EQ(list.delegate.calls, c.calls) << c.insertion;
    // The delegate records the move but keeps its current patch at 3, so a selection of 7 or 2 has
    // to come from the list itself.
    EXPECT_EQ(list.bank.listBox().getSelectedRow(), c.selected) << c.insertion;
  }
}

// A void description means that no drag starts. Ranges exclude their end: {3, 4} is row 3 alone,
// while {3, 5} is rows 3 and 4, which is refused although the current row is among them.
TEST(BankList, OnlyTheCurrentRowDragsAndOnlyWithTheLeftButton) {
  BankList list;
  list.delegate.current = 3;
  const struct {
    juce::SparseSet<int> rows;
    juce::ModifierKeys buttons;
    bool enabled;
    juce::var description;
  } cases[] = {
      {juce::SparseSet<int>(), leftButton, true, {}},
      {[] { juce::SparseSet<int> s; s.addRange({3, 4}); return s; }(), leftButton, true, 3},
      {[] { juce::SparseSet<int> s; s.addRange({5, 6}); return s; }(), leftButton, true, {}},
      {[] { juce::SparseSet<int> s; s.addRange({3, 4}); return s; }(), rightButton, true, {}},
      {[] { juce::SparseSet<int> s; s.addRange({3, 4}); return s; }(), leftButton, false, {}},
      {[] { juce::SparseSet<int> s; s.addRange({3, 5}); return s; }(), leftButton, true, {}},
  };
  for (const auto& c : cases) {
    // The call receives rows but no mouse event, so the button is supplied through the global
    // modifiers for the length of one case.
    ButtonsHeld held(c.buttons);
    // Set in every case because the list is shared: the fifth disables it and the sixth needs it
    // enabled again.
    list.bank.setEnabled(c.enabled);
    EXPECT_EQ(list.bank.getDragSourceDescription(c.rows), c.description) << c.rows.size();
  }
}

TEST(BankList, DraggingOutHandsTheExportedFileOver) {
  BankList list;
  list.delegate.setSlot(0, "Lead", 2);
  const struct {
    int current;
    int dragged;
    bool exportSucceeds;
    juce::String file; // empty: nothing leaves the window
  } cases[] = {
      {0, 0, true, "001-Lead.velororu-patch"},
      {0, 0, false, {}},
      {1, 0, true, {}},
  };
  for (const auto& c : cases) {
    // No update follows, so the third case holds only if the current patch is asked of the
    // delegate during the drag. The export writes the current patch, and dragging row 0 while 1 is
    // current would hand over the wrong one.
    list.delegate.current = c.current;
    list.delegate.exportSucceeds = c.exportSucceeds;
    juce::StringArray files;
    bool canMove = false;
    const bool drops = list.bank.shouldDropFilesWhenDraggedExternally(list.dragOfRow(c.dragged, 0), files, canMove);
    EXPECT_EQ(drops, c.file.isNotEmpty());
    EXPECT_EQ(canMove, drops);
    EXPECT_EQ(files.size(), drops ? 1 : 0);
    if (drops) {
      EXPECT_EQ(juce::File(files[0]).getFileName(), c.file);
    }
  }
}

// This checks the naming function of the delegate's support header, on which the drag-out test
// relies. Spaces stay while slashes and brackets go; "()" leaves nothing, so index 6 falls back to
// the number 7.
TEST(BankList, TemporaryFileNamesFollowSlotAndName) {
  const struct {
    int index;
    const char* name;
    const char* file;
  } cases[] = {
      {0, "Lead", "001-Lead.velororu-patch"},
      {11, "Bright Pad", "012-Bright Pad.velororu-patch"},
      {0, "A/B (live)", "001-AB live.velororu-patch"},
      {6, "()", "007-VelorVPatch7.velororu-patch"},
      {199, "40\xC2\xB0 Warm", "200-40 Warm.velororu-patch"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(temporaryPatchFileName(c.index, c.name), c.file) << c.name;
}

// A click on the current patch's row selects nothing: that would load the patch again from its
// slot and drop its edits.
TEST(BankList, ClicksSelectAndRightClickOnTheNewCurrentOpensItsMenu) {
  BankList list;
  // This is the whole list box, so y counts from its top: the click on row 7 is at 7 * 22 + 5 =
  // 159.
  auto& row = list.bank.listBox();
  list.bank.listBoxItemClicked(5, mouseAt(row, 20, 5 * rowHeight + 5, leftButton));
  // Row 7 is not current yet, so this one click gives both "select 7" and "menu 7". The delegate
  // then makes 7 current, which is why the left click after it adds no call.
  list.bank.listBoxItemClicked(7, mouseAt(row, 20, 7 * rowHeight + 5, rightButton));
  list.bank.listBoxItemClicked(7, mouseAt(row, 20, 7 * rowHeight + 5, leftButton));
  list.bank.listBoxItemClicked(7, mouseAt(row, 20, 7 * rowHeight + 5, rightButton));
  EXPECT_EQ(list.delegate.calls, (std::vector<std::string>{"select 5", "select 7", "menu 7", "menu 7"}));
}

// The list's keys select the patch of the row they move to; keys with a modifier are left to the
// editor's commands.
TEST(BankList, KeysSelectTheRowTheyMoveToAndLeaveModifiedKeysToTheEditor) {
  const int ctrl = juce::ModifierKeys::ctrlModifier;
  const struct {
    int key, modifiers;
    bool handled;
    std::vector<std::string> calls;
    int current;
  } cases[] = {
      {juce::KeyPress::downKey, 0, true, {"select 4"}, 4},
      {juce::KeyPress::upKey, 0, true, {"select 2"}, 2},
      {juce::KeyPress::homeKey, 0, true, {"select 0"}, 0},
      {juce::KeyPress::returnKey, 0, true, {}, 3},
      {juce::KeyPress::downKey, ctrl, false, {}, 3},
      {juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, false, {}, 3},
  };
  for (const auto& c : cases) {
    BankList list;
    list.delegate.current = 3;
    list.bank.update();
    // A result of false lets the key travel on to the parent components, where the editor's
    // commands can take it.
    EXPECT_EQ(list.bank.listBox().keyPressed(juce::KeyPress(c.key, juce::ModifierKeys(c.modifiers), 0)), c.handled)
        << c.key;
    EXPECT_EQ(list.delegate.calls, c.calls) << c.key;
    EXPECT_EQ(list.delegate.current, c.current) << c.key;
    // Checked apart from the delegate's patch, since a list box can move its own selection on a
    // cursor key without any patch being selected.
    EXPECT_EQ(list.bank.listBox().getSelectedRow(), c.current) << c.key;
  }
}

TEST(BankList, UnderAnAlertTheListIsShadedAndIgnoresClicks) {
  BankList list;
  juce::Component editor;
  editor.setSize(194, rowHeight * 8);
  editor.addAndMakeVisible(list.bank);
  const juce::Image shown = render(list.bank, light, QELColourSchemeColorBlue);
  // The bank itself is not disabled; it counts as disabled because its parent is.
  editor.setEnabled(false);
  // On an enabled list this click would both select row 5 and open its menu, so the empty call
  // list rules out either.
  list.bank.listBoxItemClicked(5, mouseAt(list.bank.listBox(), 20, 5 * rowHeight + 5, rightButton));
  EXPECT_TRUE(list.delegate.calls.empty());
  const juce::Image shaded = render(list.bank, light, QELColourSchemeColorBlue);
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(light, QELColourSchemeColorBlue));
  const juce::Colour veil = lf->findColour(backgroundColourId).withAlpha(0.5f);
  // The points lie in the selected row 0, on the swatch of row 1 and in the plain row 2, so the
  // veil is checked over different colours.
  for (const juce::Point<int> p : {juce::Point<int>{100, 11}, juce::Point<int>{5, 33}, juce::Point<int>{100, 55}}) {
    const juce::Colour expected = shown.getPixelAt(p.x, p.y).overlaidWith(veil);
    const juce::Colour actual = shaded.getPixelAt(p.x, p.y);
    // One step of tolerance per channel allows for rounding in the blend.
    EXPECT_NEAR(actual.getRed(), expected.getRed(), 1) << p.toString();
    EXPECT_NEAR(actual.getGreen(), expected.getGreen(), 1) << p.toString();
    EXPECT_NEAR(actual.getBlue(), expected.getBlue(), 1) << p.toString();
  }
  editor.removeChildComponent(&list.bank);
}

TEST(BankList, CurrentRowIsSelectedWithTheEditBadge) {
  BankList list;
  list.delegate.setSlot(0, "Lead", 1);
  // The byte E9 before a space is not valid UTF-8, while C2 B0 in the next name is, so the drawing
  // meets both kinds.
  list.delegate.setSlot(1, "Caf\xE9 Pad", 4);
  list.delegate.setSlot(2, "Pad 15\xC2\xB0 warm", 12);
  list.delegate.current = 2;
  list.bank.update();
  for (uint32_t mode : {0u, 1u}) {
    const juce::Image image = render(list.bank, mode, QELColourSchemeColorGreen);
    savePng(image, "bank_list_" + juce::String(mode == 0 ? "light" : "dark") + ".png");
    auto lf = MakeQELLookAndFeel(QELMakeColourScheme(mode, QELColourSchemeColorGreen));
    const juce::Colour accentLight = lf->findColour(accentLightColourId);
    // The selected row is filled, another row is not; the frame line takes the last column.
    EXPECT_EQ(list.probe(image, 100, 2, 3), accentLight);
    EXPECT_NE(list.probe(image, 100, 4, 3), accentLight);
    const juce::Colour frame = list.probe(image, 193, 5, 11);
    const juce::Colour outline = lf->findColour(outlineColourId);
    EXPECT_NEAR(frame.getBrightness(), outline.getBrightness(), 0.01f);
  }

  // The badge alone, on a current row that is not selected, at w - 22 + (22 - 24) / 2 - 4 of the
  // row's width w (the list less its scroll bar).
  list.bank.listBox().selectRow(5);
  const juce::Image image = render(list.bank, light, QELColourSchemeColorGreen);
  savePng(image, "bank_list_badge.png");
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(light, QELColourSchemeColorGreen));
  // This comes to w - 27. The visible row width leaves out the scroll bar, so the list's 194
  // pixels would put the probes too far right.
  const int badge = list.bank.listBox().getVisibleRowWidth() - rowHeight - 1 - 4;
  EXPECT_EQ(list.probe(image, badge + 12, 2, 4), lf->findColour(accentLightColourId));
  EXPECT_NE(list.probe(image, badge - 4, 2, 4), lf->findColour(accentLightColourId));
  // Counts pixels in the badge's middle that differ from its fill, which are its lettering. A
  // missing badge would differ everywhere and pass too, so the fill probe above is needed as well.
  int textPixels = 0;
  for (int x = badge + 2; x < badge + 22; ++x)
    for (int y = 6; y < 16; ++y)
      textPixels += list.probe(image, x, 2, y) != lf->findColour(accentLightColourId) ? 1 : 0;
  // A low threshold out of 200 pixels keeps the check independent of how the font is rendered.
  EXPECT_GT(textPixels, 10);
}

} // namespace
