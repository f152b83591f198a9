// Every file chooser of the editor through the real window on the virtual display, with no native
// chooser on PATH: the framework's own dialog shows above the blurred editor, takes keys and clicks,
// cancels with Escape, imports or writes the chosen file, and the editor is live again afterwards.

#include "tests/editor/files_support.h"
#include "tests/editor/menu_test_support.h"
#include "tests/editor/text_contrast.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/x_screen.h"

namespace files_test {
namespace {

using editor_test::near;
using editor_test::Screen;
using editor_test::shown;
using editor_test::shownFraction;
using editor_test::settled;

template <typename T>
T* findChild(juce::Component& root, const std::function<bool(T&)>& wanted = [](T&) { return true; }) {
  for (auto* child : root.getChildren()) {
    if (auto* found = dynamic_cast<T*>(child); found != nullptr && wanted(*found))
      return found;
    if (auto* deeper = findChild<T>(*child, wanted))
      return deeper;
  }
  return nullptr;
}

juce::Point<int> centreOnScreen(juce::Component& c) { return c.getScreenBounds().getCentre(); }

// Pixels of `image` inside `area` close to `colour`.
int pixelsNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour) {
  int count = 0;
  for (int y = area.getY(); y < area.getBottom(); ++y)
    for (int x = area.getX(); x < area.getRight(); ++x)
      count += near(image.getPixelAt(x, y), colour, 60) ? 1 : 0;
  return count;
}

// The editor on the virtual display with the real file chooser and neither zenity nor kdialog on
// PATH, so that the framework's own dialog shows.
class ChooserTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    ASSERT_TRUE(screen.ready()) << "no virtual display with the XTest extension";
    screen.wakeEach([this]() -> juce::Component* {
      juce::Component* window = dialog();
      return window != nullptr ? window : editor.get();
    });
    QELFileServices services = QELGetFileServices();
    services.showChooser = nullptr;
    QELSetFileServices(services);
    if (const char* old = std::getenv("PATH"))
      savedPath = old;
    const juce::File noPrograms = file("no-programs");
    noPrograms.createDirectory();
    setenv("PATH", noPrograms.getFullPathName().toRawUTF8(), 1);
    ASSERT_FALSE(juce::FileChooser::isPlatformDialogAvailable()) << "a native chooser was found before";
  }

  void TearDown() override {
    if (auto* box = dialog())
      box->exitModalState(0);
    editor_test::deliverPendingMessages();
    if (editor != nullptr)
      editor->removeFromDesktop();
    setenv("PATH", savedPath.c_str(), 1);
    FilesTest::TearDown();
  }

  VelorProcessorEditor& openOnDesktop() {
    auto& e = open();
    e.setTopLeftPosition(0, 0);
    e.setVisible(true);
    e.addToDesktop(0);
    e.performResized();
    EXPECT_TRUE(pumpUntil([&] { return shownFraction(screen, e) > shown; })) << "the editor never showed";
    return e;
  }

  bool pumpUntil(const std::function<bool()>& done) { return screen.pumpUntil(done); }

  static juce::FileChooserDialogBox* dialog() {
    auto* modal = juce::ModalComponentManager::getInstance();
    return modal->getNumModalComponents() > 0
               ? dynamic_cast<juce::FileChooserDialogBox*>(modal->getModalComponent(0))
               : nullptr;
  }

  // Waits for the dialog to be up with its folder listed, shown on the screen where it is and
  // taking the keys. The screen over the editor and the dialog is kept in `shot` and saved as `png`.
  juce::FileChooserDialogBox* awaitDialog(const juce::String& png) {
    if (!pumpUntil([] { return dialog() != nullptr; })) {
      ADD_FAILURE() << "no chooser opened";
      return nullptr;
    }
    juce::FileChooserDialogBox& box = *dialog();
    auto* browser = findChild<juce::FileBrowserComponent>(box);
    auto* list = browser != nullptr ? dynamic_cast<juce::ListBox*>(browser->getDisplayComponent()) : nullptr;
    if (list == nullptr) {
      ADD_FAILURE() << "no file list in the chooser";
      return nullptr;
    }
    const int rows = listedRows(browser->getRoot(), *browser);
    const bool listed = pumpUntil(
        [&] { return list->getModel()->getNumRows() == rows && shownFraction(screen, box) > settled; });
    shotArea = editor != nullptr ? editor->getScreenBounds().getUnion(box.getScreenBounds()) : box.getScreenBounds();
    shot = screen.capture(shotArea);
    editor_test::savePng(shot, png);
    EXPECT_TRUE(listed) << "the chooser is not what the screen shows where it is (" << png << ")";
    EXPECT_TRUE(pumpUntil([&] { return screen.hasKeys(box); })) << "the keys do not reach the chooser";
    return &box;
  }

  void clickOn(juce::Component& c, juce::Point<int> at) { screen.clickOn(c, at); }
  void clickOn(juce::Component& c) { clickOn(c, centreOnScreen(c)); }

  static juce::Button* buttonOf(juce::Component& box, const juce::String& text) {
    return findChild<juce::Button>(box, [&](juce::Button& b) { return b.getButtonText() == text; });
  }

  // Clicks into a text field (for a combo box, into the editor it opens), selects its text and
  // types over it, ending with Return.
  void typeInto(juce::Component& field, const juce::String& text) {
    clickOn(field);
    ASSERT_TRUE(pumpUntil([&] {
      auto* focused = juce::Component::getCurrentlyFocusedComponent();
      return dynamic_cast<juce::TextEditor*>(focused) != nullptr && (focused == &field || field.isParentOf(focused));
    })) << "the field takes no keys";
    screen.press("ctrl+a");
    screen.type(text);
    screen.press("Return");
  }

  // Chooses a file as a person would and confirms with a click on `confirm`. One file: its path
  // typed into the name box. Several files allowed (the name box only shows them): its folder typed
  // into the path box, then the file clicked in the list.
  void choose(juce::Component& box, const juce::File& chosen, const juce::String& confirm) {
    auto* browser = findChild<juce::FileBrowserComponent>(box);
    ASSERT_NE(browser, nullptr);
    auto* name = findChild<juce::TextEditor>(*browser);
    ASSERT_NE(name, nullptr);
    if (!name->isReadOnly()) {
      typeInto(*name, chosen.getFullPathName());
      ASSERT_TRUE(pumpUntil([&] { return name->getText() == chosen.getFileName(); })) << name->getText();
    } else {
      auto* path = findChild<juce::ComboBox>(*browser);
      ASSERT_NE(path, nullptr);
      typeInto(*path, chosen.getParentDirectory().getFullPathName());
      auto* list = dynamic_cast<juce::FileListComponent*>(browser->getDisplayComponent());
      ASSERT_NE(list, nullptr);
      const int rows = listedRows(chosen.getParentDirectory(), *browser);
      juce::ListBoxModel& model = *static_cast<juce::ListBox&>(*list).getModel();
      ASSERT_TRUE(pumpUntil([&] { return model.getNumRows() == rows; })) << model.getNumRows() << " of " << rows;
      for (int row = 0; row < rows && list->getSelectedFile(0) != chosen; ++row) {
        clickOn(*list, list->getScreenPosition() + list->getRowPosition(row, true).getCentre());
        pumpUntil([&] { return list->isRowSelected(row); });
      }
      ASSERT_EQ(list->getSelectedFile(0), chosen);
    }
    auto* ok = buttonOf(box, confirm);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return ok->isEnabled() && shownFraction(screen, box) > shown; }));
    clickOn(*ok);
  }

  // The entries the browser lists in a folder: its sub-folders and the files its patterns take,
  // hidden ones left out as the browser leaves them.
  static int listedRows(const juce::File& folder, juce::FileBrowserComponent& browser) {
    int rows = 0;
    constexpr int what = juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*", what))
      rows += entry.isDirectory() || browser.isFileSuitable(entry.getFile()) ? 1 : 0;
    return rows;
  }

  // Once the chooser is gone: no overlay, and the editor answers a key at once, without a click
  // into it first, and then a click.
  void expectEditorLive() {
    ASSERT_TRUE(pumpUntil([] { return dialog() == nullptr; })) << "the chooser stayed open";
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_FALSE(Access::overlay(*editor).isShowing());
    const bool advanced = processor->state.inAdvancedView;
    EXPECT_TRUE(pumpUntil([&] { return screen.hasKeys(*editor); })) << "the keys do not reach the editor";
    screen.press(advanced ? "ctrl+i" : "ctrl+e");
    EXPECT_TRUE(pumpUntil([&] { return processor->state.inAdvancedView != advanced; })) << "a key did nothing";
    clickOn(Access::button(*editor, Button::viewButton));
    EXPECT_TRUE(pumpUntil([&] { return processor->state.inAdvancedView == advanced; })) << "a click did nothing";
  }

  Screen screen;
  std::string savedPath;
  juce::Image shot;
  juce::Rectangle<int> shotArea;
};

TEST_F(ChooserTest, EveryChooserShowsCancelsAndChoosesThroughTheWindow) {
  auto& e = openOnDesktop();
  const patch_t imported = namedPatch("Typed In", 4);
  const juce::File bankIn = write("in.velororu-bank", bankImage({namedPatch("Bank One"), namedPatch("Bank Two")}));
  const juce::File patchIn = write("in.syx", dumpOf(imported));
  const juce::File scale = file("quarter.scl");
  ASSERT_TRUE(scale.replaceWithText("! quarter.scl\nQuarter tones\n 2\n!\n 50.0\n 2/1\n"));
  editor_test::MenuCapture menus;

  const struct {
    const char* name;
    const char* confirm;
    juce::File chosen;
    std::function<void()> open;
    std::function<void()> expectTaken;
  } cases[] = {
      {"import_bank", "Open", bankIn, [&] { e.applicationCommandManager()->invokeDirectly(8192, false); },
       [&] {
         EXPECT_STREQ(processor->state.bank[1].name, "Bank Two");
         EXPECT_STREQ(processor->state.currentPatch.name, "Bank One");
       }},
      {"export_bank", "Save", file("out.velororu-bank"),
       [&] { e.applicationCommandManager()->invokeDirectly(8193, false); },
       [&] {
         EXPECT_EQ(read(file("out.velororu-bank")),
                   bankImage({std::begin(processor->state.bank), std::end(processor->state.bank)}));
       }},
      // Import Patch from its key.
      {"import_patch", "Open", patchIn, [&] { screen.press("ctrl+o"); },
       [&] { EXPECT_EQ(recordOf(processor->state.currentPatch), recordOf(imported)); }},
      {"export_patch", "Save", file("out.velororu-patch"), [&] { screen.press("ctrl+shift+s"); },
       [&] { EXPECT_EQ(read(file("out.velororu-patch")), dumpOf(processor->state.currentPatch)); }},
      {"import_tuning", "Open", scale,
       [&] {
         Access::button(e, Button::tuningButton).onClick();
         menu_test::choose(menu_test::subMenu(menus.menus.back(), "TUN3"), "Import SCL/KBM/both/SYX...");
       },
       [&] { EXPECT_STREQ(processor->state.tunings[2].name, "quarter"); }},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t undo = processor->getUndoCount();
    const bytes_t bank = bankRecords();
    const bytes_t current = recordOf(processor->state.currentPatch);

    // Up above the blurred, disabled editor, a window of its own centred on it and kept on top as
    // in a host; Escape cancels and changes nothing.
    c.open();
    juce::FileChooserDialogBox* box = awaitDialog(juce::String("files_chooser_") + c.name + ".png");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(e.isEnabled());
    EXPECT_TRUE(Access::overlay(e).isShowing());
    EXPECT_TRUE(box->isOnDesktop());
    EXPECT_TRUE(box->isAlwaysOnTop());
    EXPECT_LE(box->getScreenBounds().getCentre().getDistanceFrom(e.getScreenBounds().getCentre()), 1);
    // The mouse rests on the View button, reached while the editor was disabled, when the chooser
    // closes: the click that follows acts without another move.
    auto& view = Access::button(e, Button::viewButton);
    screen.move(centreOnScreen(view));
    EXPECT_TRUE(pumpUntil([&] { return view.isMouseOver(true); }));
    screen.press("Escape");
    expectEditorLive();
    EXPECT_EQ(processor->getUndoCount(), undo);
    EXPECT_EQ(bankRecords(), bank);
    EXPECT_EQ(recordOf(processor->state.currentPatch), current);
    if (juce::String(c.confirm) == "Save") {
      EXPECT_FALSE(c.chosen.exists());
    }

    // Again, and a file chosen by typing and clicking.
    c.open();
    box = awaitDialog(juce::String("files_chooser_") + c.name + "_again.png");
    ASSERT_NE(box, nullptr);
    choose(*box, c.chosen, c.confirm);
    expectEditorLive();
    c.expectTaken();
    EXPECT_TRUE(takeAlerts().empty());
  }
}

// The dialog in the editor's look, light and dark: its background, and its title and the names in
// its list in the text colour of the scheme.
TEST_F(ChooserTest, TheDialogWearsTheEditorsScheme) {
  auto& e = openOnDesktop();
  for (const auto& [appearance, png] : {std::pair{QELAppearanceLight, "files_chooser_light.png"},
                                        std::pair{QELAppearanceDark, "files_chooser_dark.png"}}) {
    SCOPED_TRACE(png);
    e.setAppearance(appearance);
    const juce::Colour background = e.findColour(backgroundColourId);
    const juce::Colour text = e.findColour(textColourId);
    // The test's folder, so that the list shows its sub-folders.
    e.showFileChooser({"Import bank", folder, "*.velororu-bank", juce::FileBrowserComponent::openMode |
                                                                    juce::FileBrowserComponent::canSelectFiles},
                      [](const juce::Array<juce::File>&) {});
    juce::FileChooserDialogBox* box = awaitDialog(png);
    ASSERT_NE(box, nullptr);
    const juce::Rectangle<int> at = box->getScreenBounds() - shotArea.getPosition();
    EXPECT_TRUE(near(shot.getPixelAt(at.getX() + 8, at.getY() + 40), background, 0));
    EXPECT_GT(pixelsNear(shot, at.withHeight(30), text), 40) << "no title";
    auto* list = dynamic_cast<juce::ListBox*>(findChild<juce::FileBrowserComponent>(*box)->getDisplayComponent());
    const juce::Rectangle<int> firstRow = list->getRowPosition(0, true) + list->getScreenPosition();
    EXPECT_TRUE(pumpUntil([&] { return pixelsNear(screen.capture(firstRow), firstRow.withZeroOrigin(), text) > 20; }))
        << "no file names";
    screen.press("Escape");
    EXPECT_TRUE(pumpUntil([] { return dialog() == nullptr; }));
  }
}

// Every text of the dialog, light and dark, the file list's size and date columns among them, at
// least 3:1 against what it is drawn on.
TEST_F(ChooserTest, TheDialogsTextsAreReadable) {
  auto& e = openOnDesktop();
  const juce::File listed = file("listed");
  ASSERT_TRUE(listed.createDirectory().wasOk());
  write("listed/one.velororu-bank", bytes_t(300, 1));
  write("listed/two.velororu-bank", bytes_t(40000, 2));
  for (const auto& [appearance, png] : {std::pair{QELAppearanceLight, "files_chooser_texts_light.png"},
                                        std::pair{QELAppearanceDark, "files_chooser_texts_dark.png"}}) {
    SCOPED_TRACE(png);
    e.setAppearance(appearance);
    e.showFileChooser({"Import bank", listed, "*.velororu-bank", juce::FileBrowserComponent::openMode |
                                                                     juce::FileBrowserComponent::canSelectFiles},
                      [](const juce::Array<juce::File>&) {});
    juce::FileChooserDialogBox* box = awaitDialog(png);
    ASSERT_NE(box, nullptr);
    const auto texts = editor_test::shownTexts(*box);
    int fileColumns = 0;
    for (const auto& text : texts) {
      fileColumns += text.what.startsWith("file ") ? 1 : 0;
      EXPECT_GE(editor_test::textContrast(shot, text.area - shotArea.getPosition()), 3.0) << text.what;
    }
    EXPECT_EQ(fileColumns, 6);
    screen.press("Escape");
    EXPECT_TRUE(pumpUntil([] { return dialog() == nullptr; }));
  }
}

// The host may close the editor while its chooser is up: the dialog still closes, and nothing
// reaches the closed editor.
TEST_F(ChooserTest, ADialogOutlivingItsEditorStillCloses) {
  openOnDesktop().importToCurrentPatch();
  ASSERT_NE(awaitDialog("files_chooser_without_editor.png"), nullptr);
  editor.reset();
  screen.press("Escape");
  EXPECT_TRUE(pumpUntil([] { return dialog() == nullptr; }));
  EXPECT_TRUE(takeAlerts().empty());
}

// On a new account the documents folder does not exist: the export chooser starts in the home
// folder instead, and Save writes the proposed file there.
TEST_F(ChooserTest, ExportStartsAtHomeWhenTheDocumentsFolderIsMissing) {
  const juce::File home = file("home");
  ASSERT_TRUE(home.createDirectory().wasOk());
  const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
  ASSERT_FALSE(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).exists());
  auto& e = openOnDesktop();
  screen.press("ctrl+shift+s");
  juce::FileChooserDialogBox* box = awaitDialog("files_chooser_export_new_account.png");
  setenv("HOME", savedHome.c_str(), 1);
  ASSERT_NE(box, nullptr);
  auto* browser = findChild<juce::FileBrowserComponent>(*box);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->getRoot(), home);
  auto* save = buttonOf(*box, "Save");
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return save->isEnabled(); }));
  clickOn(*save);
  expectEditorLive();
  const juce::File written = home.getChildFile(QELDefaultPatchFileName(e.currentPatch()->name, 0, QELNow()));
  EXPECT_EQ(read(written), dumpOf(processor->state.currentPatch)) << written.getFullPathName();
  EXPECT_TRUE(takeAlerts().empty());
}

// A patch or a bank saved under a name typed without the extension gets it, so that the import
// chooser lists the file again; a file of that full name is replaced only when the user agrees.
TEST_F(ChooserTest, ExportsGetTheirExtension) {
  auto& e = openOnDesktop();
  const struct {
    const char* name;
    int command;
    juce::File expected;
    std::function<bytes_t()> content;
  } cases[] = {
      {"patch", 8197, file("typed.velororu-patch"), [&] { return dumpOf(processor->state.currentPatch); }},
      {"bank", 8193, file("typed.velororu-bank"),
       [&] { return bankImage({std::begin(processor->state.bank), std::end(processor->state.bank)}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.applicationCommandManager()->invokeDirectly(c.command, false);
    juce::FileChooserDialogBox* box = awaitDialog(juce::String("files_chooser_extension_") + c.name + ".png");
    ASSERT_NE(box, nullptr);
    choose(*box, file("typed"), "Save");
    expectEditorLive();
    EXPECT_FALSE(file("typed").exists());
    EXPECT_EQ(read(c.expected), c.content());
    EXPECT_TRUE(takeAlerts().empty());

    // Once more under the same name: asked first; Escape keeps the file as it was.
    ASSERT_TRUE(c.expected.replaceWithText("kept"));
    e.applicationCommandManager()->invokeDirectly(c.command, false);
    box = awaitDialog(juce::String("files_chooser_extension_again_") + c.name + ".png");
    ASSERT_NE(box, nullptr);
    choose(*box, file("typed"), "Save");
    QELAlertWindow* question = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
      question = dynamic_cast<QELAlertWindow*>(juce::Component::getCurrentlyModalComponent());
      return question != nullptr;
    }));
    EXPECT_EQ(question->getName(), "Replace file?");
    screen.press("Escape");
    EXPECT_TRUE(pumpUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_EQ(c.expected.loadFileAsString(), "kept");
  }
  // The import choosers' patterns take what the exports wrote.
  EXPECT_TRUE(juce::WildcardFileFilter("*.velororu-patch;*.velororu-patch.syx;*.syx", "*", {})
                  .isFileSuitable(file("typed.velororu-patch")));
  EXPECT_TRUE(juce::WildcardFileFilter("*.velororu-bank", "*", {}).isFileSuitable(file("typed.velororu-bank")));
}

// The tuning chooser takes several files, chosen in its list; a file name typed into its name box
// is taken as well.
TEST_F(ChooserTest, TheTuningChooserTakesATypedName) {
  auto& e = openOnDesktop();
  const juce::File scale = file("typed.scl");
  ASSERT_TRUE(scale.replaceWithText("! typed.scl\nQuarter tones\n 2\n!\n 50.0\n 2/1\n"));
  editor_test::MenuCapture menus;
  Access::button(e, Button::tuningButton).onClick();
  menu_test::choose(menu_test::subMenu(menus.menus.back(), "TUN2"), "Import SCL/KBM/both/SYX...");
  juce::FileChooserDialogBox* box = awaitDialog("files_chooser_tuning_typed.png");
  ASSERT_NE(box, nullptr);
  auto* name = findChild<juce::TextEditor>(*findChild<juce::FileBrowserComponent>(*box));
  ASSERT_NE(name, nullptr);
  typeInto(*name, scale.getFullPathName());
  ASSERT_TRUE(pumpUntil([&] { return name->getText() == scale.getFileName(); })) << name->getText();
  auto* open = buttonOf(*box, "Open");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return open->isEnabled(); }));
  clickOn(*open);
  expectEditorLive();
  EXPECT_STREQ(processor->state.tunings[1].name, "typed");
  EXPECT_TRUE(takeAlerts().empty());
}

} // namespace
} // namespace files_test
