// Files dragged over and dropped on the editor through its window's own drag handling, the bank
// list's row menu and the patch file a dragged row leaves, and the bank list inside the editor.

#include "editor/QELPrivateFile.h"
#include "tests/editor/bank_list_support.h"
#include "tests/editor/fake_editor.h"
#include "tests/editor/files_support.h"

#include <sys/stat.h>

namespace files_test {
namespace {

// Puts the editor on the desktop so that it has a peer, and sends drags to that peer rather than
// to a component, so JUCE itself finds the target under the point. A test calls openOnDesktop
// first, because the helpers use both the editor and its peer unchecked. The tests tell two hints
// apart: the editor's own overlay for a bank file, and the one over the views for a patch file.
class DropTest : public FilesTest {
protected:
  VelorProcessorEditor& openOnDesktop() {
    auto& e = open();
    e.setVisible(true);
    // Creates the native window and with it the peer that the drag helpers call.
    e.addToDesktop(0);
    e.performResized();
    editor_test::deliverPendingMessages();
    return e;
  }

  // Drags the files to a point of the editor as the window system reports it, then away or onto it.
  bool dragTo(const juce::StringArray& files, juce::Point<int> at) {
    // The result says whether a component under the point accepts these files. The empty middle
    // field is the dragged text.
    return editor->getPeer()->handleDragMove({files, {}, at});
  }
  void dragAway(const juce::StringArray& files) { editor->getPeer()->handleDragExit({files, {}, {}}); }
  void drop(const juce::StringArray& files, juce::Point<int> at) {
    // JUCE hands the files to the target in a posted message, so without the delivery on the next
    // line a test would check the state before the import ran.
    editor->getPeer()->handleDragDrop({files, {}, at});
    editor_test::deliverPendingMessages();
  }

  // getBounds is relative to the parent, and the peer reads the point in the editor's coordinates.
  juce::Point<int> onViews() { return Access::viewContainer(*editor).getBounds().getCentre(); }
  juce::Point<int> onToolbar() { return Access::toolbar(*editor).getBounds().getCentre(); }
  QELOverlay& viewsOverlay() { return Access::viewsOverlay(*editor); }

  void TearDown() override {
    // The editor may be null if a test failed before opening it. The window goes before the base
    // class takes the rest down.
    if (editor != nullptr)
      editor->removeFromDesktop();
    FilesTest::TearDown();
  }
};

// A single bank file is accepted at both of these points, so it is the number of files that gets
// these refused.
TEST_F(DropTest, TwoFilesShowNothingAndImportNothing) {
  openOnDesktop();
  const juce::StringArray files{write("a.velororu-bank", bankImage({namedPatch("A")})).getFullPathName(),
                                write("b.velororu-bank", bankImage({namedPatch("B")})).getFullPathName()};
  const bytes_t bank = bankRecords();
  for (const auto at : {onViews(), onToolbar()}) {
    EXPECT_FALSE(dragTo(files, at));
    EXPECT_FALSE(Access::overlay(*editor).isShowing());
    EXPECT_FALSE(viewsOverlay().isShowing());
    // Sent although the drag was refused, since the drop has to be turned down as well.
    drop(files, at);
  }
  EXPECT_EQ(bankRecords(), bank);
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(DropTest, APatchFileImportsOnTheViewsOnly) {
  openOnDesktop();
  const patch_t dropped = namedPatch("Dropped", 5);
  // The upper-case extension shows that the match ignores case.
  const juce::StringArray files{write("Patch.SYX", dumpOf(dropped)).getFullPathName()};

  EXPECT_FALSE(dragTo(files, onToolbar()));
  EXPECT_FALSE(viewsOverlay().isShowing());
  drop(files, onToolbar());
  EXPECT_NE(recordOf(processor->state.currentPatch), recordOf(dropped));

  EXPECT_TRUE(dragTo(files, onViews()));
  EXPECT_TRUE(viewsOverlay().isShowing());
  EXPECT_FALSE(Access::overlay(*editor).isShowing());
  // Leaving takes the hint away without importing.
  dragAway(files);
  EXPECT_FALSE(viewsOverlay().isShowing());

  // Counted after the refused drop and the abandoned drag, so that the one step expected below
  // belongs to the accepted drop.
  const uint64_t undo = processor->getUndoCount();
  dragTo(files, onViews());
  drop(files, onViews());
  EXPECT_FALSE(viewsOverlay().isShowing());
  EXPECT_EQ(recordOf(processor->state.currentPatch), recordOf(dropped));
  EXPECT_EQ(processor->getUndoCount(), undo + 1);
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(DropTest, ABankFileAnywhereIsOneUndoStep) {
  auto& e = openOnDesktop();
  const std::vector<patch_t> patches{namedPatch("Dropped 1", 2), namedPatch("Dropped 2", 6)};
  const juce::StringArray files{write("Live.VELORORU-BANK", bankImage(patches)).getFullPathName()};
  bool screenshotTaken = false;
  for (const auto at : {onViews(), onToolbar()}) {
    // Both passes start from the same bank. The reset comes before the records and the undo count
    // are taken, so it is not part of what the drop is measured against.
    processor->resetBank();
    const bytes_t before = bankRecords();
    const uint64_t undo = processor->getUndoCount();
    EXPECT_TRUE(dragTo(files, at));
    ASSERT_TRUE(Access::overlay(e).isShowing());
    EXPECT_FALSE(viewsOverlay().isShowing());
    if (!screenshotTaken) {
      // The blurred editor under the hint box, its title in upper case.
      const juce::Image image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
      editor_test::savePng(image, "files_import_bank_overlay.png");
      // Asks the overlay's own layout for the box, with the title and text of the hint, so the
      // probes below follow the layout instead of fixed positions.
      const auto box = QELOverlay::layoutBox(e.getLocalBounds(), "Import bank",
                                             "Release the mouse button to replace the current bank");
      const juce::Colour fill = e.findColour(backgroundColourId);
      // Inside the box, left of the text: the box colour at 70 % over the blurred picture.
      const juce::Colour inside = image.getPixelAt(box.content.getX() + 2, box.content.getCentreY());
      // The tolerance leaves room for the picture showing through: a fill of brightness 1.0 over
      // grey of 0.5 gives 0.7 + 0.15 = 0.85, which is 0.15 off and passes.
      EXPECT_NEAR(inside.getBrightness(), fill.getBrightness(), 0.2f);
      // The title's letters in the text colour.
      int textPixels = 0;
      const juce::Colour text = e.findColour(textColourId);
      for (int x = box.content.getX(); x < box.content.getRight(); ++x)
        for (int y = box.content.getY(); y < box.content.getY() + 60; ++y)
          textPixels += std::abs(image.getPixelAt(x, y).getBrightness() - text.getBrightness()) < 0.1f ? 1 : 0;
      // Only the top 60 pixel rows of the content are counted, and a pixel counts when its
      // brightness is within 0.1 of the text colour's.
      EXPECT_GT(textPixels, 200);
      screenshotTaken = true;
    }
    drop(files, at);
    EXPECT_FALSE(Access::overlay(e).isShowing());
    EXPECT_STREQ(processor->state.bank[1].name, "Dropped 2");
    EXPECT_EQ(processor->getUndoCount(), undo + 1);
    // One undo has to bring back every record of the bank, not just the slots the file filled.
    processor->undo();
    EXPECT_EQ(bankRecords(), before);
  }
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(DropTest, ADisabledEditorTakesNoDrop) {
  auto& e = openOnDesktop();
  const juce::StringArray bank{write("b.velororu-bank", bankImage({namedPatch("B")})).getFullPathName()};
  const juce::StringArray patch{write("p.syx", dumpOf(namedPatch("P"))).getFullPathName()};
  e.setEnabled(false);
  EXPECT_FALSE(e.isInterestedInFileDrag(bank));
  // JUCE reports a child as disabled while its parent is, so disabling the editor is enough.
  EXPECT_FALSE(Access::viewContainer(e).isEnabled());
  auto& views = dynamic_cast<juce::FileDragAndDropTarget&>(Access::viewContainer(e));
  EXPECT_FALSE(views.isInterestedInFileDrag(patch));
  // Called directly, past the interest check that the peer would make first, so the drop handlers
  // have to refuse by themselves.
  e.filesDropped(bank, 0, 0);
  views.filesDropped(patch, 0, 0);
  EXPECT_TRUE(takeAlerts().empty());
  EXPECT_NE(std::string(processor->state.bank[0].name), "B");
}

TEST_F(FilesTest, RowMenuOffersItsItemsAndActsOnTheCurrentPatch) {
  auto& e = open();
  editor_test::MenuCapture capture;
  processor->state.currentPatch = namedPatch("Edited");
  e.bankShowPopupMenuForPatch(0, editor_test::mouseAt(e, 10, 10));
  ASSERT_EQ(capture.menus.size(), 1u);
  const auto rows = editor_test::rowsOf(capture.menus[0]);
  // Id 0 marks the separator.
  const std::vector<std::pair<int, std::string>> expected{
      {1, "Rename..."}, {2, "Save"}, {0, ""}, {3, "Reset"}, {4, "Import..."}, {5, "Export..."}};
  // Stops here on a different count, because the loop indexes both lists with the same i.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].separator, expected[i].first == 0) << i;
    if (expected[i].first != 0) {
      EXPECT_EQ(rows[i].id, expected[i].first);
      EXPECT_EQ(rows[i].itemText, expected[i].second);
      EXPECT_FALSE(rows[i].ticked);
    }
  }

  // Dismissed: nothing.
  const uint64_t undo = processor->getUndoCount();
  // JUCE passes 0 to a menu's callback when nothing was chosen. The test calls the captured
  // callback again with other ids, as if each had been picked.
  capture.results[0](0);
  EXPECT_EQ(processor->getUndoCount(), undo);
  EXPECT_TRUE(requests.empty());
  // Reset: the current patch and its slot become the default patch, one undo step.
  capture.results[0](3);
  EXPECT_EQ(recordOf(processor->state.currentPatch), recordOf(patch_default()));
  EXPECT_EQ(processor->getUndoCount(), undo + 1);
  // Import and Export ask for their files.
  capture.results[0](4);
  capture.results[0](5);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].title, "Import patch");
  EXPECT_EQ(requests[1].title, "Export patch");
  // A menu answered after the editor closed reaches nothing.
  editor.reset();
  capture.results[0](3);
}

TEST_F(FilesTest, DraggedRowLeavesThePatchInAFreshPrivateFolder) {
  auto& e = open();
  processor->state.bank[0] = namedPatch("Lead", 2);
  // Loads the slot into the current patch, so the slot has to be filled first.
  processor->setPatchIndex(0);
  ASSERT_STREQ(processor->state.currentPatch.name, "Lead");

  // Through the bank list, as a drag out of the window asks.
  auto& list = Access::bankList(e);
  juce::StringArray files;
  bool canMove = false;
  // The drag is described as the list box would do it: row 0 as the description, the list box as
  // the source and a point inside it.
  ASSERT_TRUE(list.shouldDropFilesWhenDraggedExternally({0, &list.listBox(), {20, 5}}, files, canMove));
  EXPECT_TRUE(canMove);
  ASSERT_EQ(files.size(), 1);
  const juce::File dragged(files[0]);
  // The number is the row counted from one in three digits, so row 0 gives 001.
  EXPECT_EQ(dragged.getFileName(), "001-Lead.velororu-patch");
  EXPECT_EQ(dragged.getFileName(), editor_test::temporaryPatchFileName(0, "Lead"));
  // Two levels up, because the file sits in a folder of its own inside the temporary one.
  EXPECT_EQ(dragged.getParentDirectory().getParentDirectory(), temporary);

  // The same bytes as an export of the patch.
  answers = {file("export.velororu-patch")};
  e.exportCurrentPatch();
  EXPECT_EQ(read(dragged), read(file("export.velororu-patch")));

  struct stat folderStat = {};
  struct stat fileStat = {};
  // lstat does not follow links, so a symbolic link in place of the file would fail the
  // regular-file check below.
  ASSERT_EQ(lstat(dragged.getParentDirectory().getFullPathName().toRawUTF8(), &folderStat), 0);
  ASSERT_EQ(lstat(dragged.getFullPathName().toRawUTF8(), &fileStat), 0);
  // The mask keeps the permission bits: 0700 opens the folder to its owner alone, and 0600 does
  // the same for the file without making it executable.
  EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
  EXPECT_EQ(fileStat.st_mode & 0777, 0600u);
  EXPECT_TRUE(S_ISREG(fileStat.st_mode));

  // Each drag gets a folder of its own.
  const juce::File again(e.bankExportCurrentPatchToTemporaryFile());
  EXPECT_EQ(again.getFileName(), dragged.getFileName());
  EXPECT_NE(again.getParentDirectory(), dragged.getParentDirectory());
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(FilesTest, PrivateFilesRefuseFolderNamesAndMissingParents) {
  const char bytes[] = "dump";
  // The name has to be a single plain file name, so a slash, the two dot names and an empty name
  // are refused. A missing parent is refused too, not created.
  const struct {
    juce::File parent;
    const char* name;
    bool written;
  } cases[] = {
      {temporary, "001-Lead.velororu-patch", true},
      {temporary, "a/b.velororu-patch", false},
      {temporary, "..", false},
      {temporary, ".", false},
      {temporary, "", false},
      {temporary.getChildFile("missing"), "001-Lead.velororu-patch", false},
  };
  for (const auto& c : cases) {
    // Counted anew for each case, since the accepted one leaves its folder behind. The count does
    // not look into sub-folders, so a written file adds one entry, its folder.
    const int before = temporary.getNumberOfChildFiles(juce::File::findFilesAndDirectories);
    const juce::String path = QELWriteFileInPrivateFolder(c.parent, c.name, bytes, 4);
    EXPECT_EQ(path.isNotEmpty(), c.written) << c.name;
    // A refusal leaves no folder behind.
    EXPECT_EQ(temporary.getNumberOfChildFiles(juce::File::findFilesAndDirectories), before + (c.written ? 1 : 0))
        << c.name;
  }
  // No temporary folder to write in: the list offers no file.
  setenv("TMPDIR", file("missing").getFullPathName().toRawUTF8(), 1);
  auto& e = open();
  EXPECT_TRUE(e.bankExportCurrentPatchToTemporaryFile().isEmpty());
}

TEST_F(FilesTest, BankListInTheEditorDragsOnlyTheCurrentRowAndRestsUnderAnAlert) {
  auto& e = open();
  fillBank();
  processor->setPatchIndex(3);
  auto& list = Access::bankList(e);
  // Eight rows of 22 pixels, so rows 0 to 7 are all in view for the pixel checks.
  list.setSize(194, 22 * 8);
  list.update();
  // No real mouse is involved, so the held button is set by hand, and cleared after the loop so
  // that later steps do not see it.
  juce::ModifierKeys::currentModifiers = editor_test::leftButton;
  for (int row = 0; row < 8; ++row) {
    juce::SparseSet<int> rows;
    rows.addRange({row, row + 1});
    // An empty var tells JUCE not to start a drag, so just row 3, the current one, can be dragged.
    EXPECT_EQ(list.getDragSourceDescription(rows), row == 3 ? juce::var(3) : juce::var()) << row;
  }
  juce::ModifierKeys::currentModifiers = {};

  // The list with the current row's EDIT badge.
  const juce::Image shown = list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f);
  editor_test::savePng(shown, "files_bank_list_edit_badge.png");
  const juce::Colour accentLight = e.findColour(accentLightColourId);
  const int badge = list.listBox().getVisibleRowWidth() - 22 - 1 - 4;
  // Row n starts at 22 * n, so this is y = 69, three pixels into row 3. The same spot in row 5, y
  // = 113, must not have the accent.
  EXPECT_EQ(shown.getPixelAt(100, 3 * 22 + 3), accentLight);
  EXPECT_EQ(shown.getPixelAt(badge + 12, 3 * 22 + 4), accentLight);
  EXPECT_NE(shown.getPixelAt(100, 5 * 22 + 3), accentLight);

  // Under an alert: shaded, and a click selects nothing.
  e.showModalAboveOverlay("Import failed", "Unable to read the file.");
  editor_test::deliverPendingMessages();
  ASSERT_FALSE(list.isEnabled());
  // Handed straight to the list, as JUCE sends no clicks to a disabled component.
  list.listBoxItemClicked(5, editor_test::mouseAt(list.listBox(), 20, 5 * 22 + 5, editor_test::rightButton));
  EXPECT_EQ(processor->state.bankIndex, 3u);
  const juce::Image shaded = list.createComponentSnapshot(list.getLocalBounds(), true, 1.0f);
  const juce::Colour veil = e.findColour(backgroundColourId).withAlpha(0.5f);
  // Works out the shade from the unshaded picture: at half alpha a channel of 200 under a veil of
  // 100 becomes 150. The checks allow 1 for rounding.
  const juce::Colour expected = shown.getPixelAt(100, 5 * 22 + 11).overlaidWith(veil);
  const juce::Colour actual = shaded.getPixelAt(100, 5 * 22 + 11);
  EXPECT_NEAR(actual.getRed(), expected.getRed(), 1);
  EXPECT_NEAR(actual.getGreen(), expected.getGreen(), 1);
  EXPECT_NEAR(actual.getBlue(), expected.getBlue(), 1);
  // Taking the alerts also ends this one, which is why the list is enabled again on the next line.
  EXPECT_EQ(takeAlerts().size(), 1u);
  EXPECT_TRUE(list.isEnabled());
}

} // namespace
} // namespace files_test
