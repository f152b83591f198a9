// The editor's commands and menu bar: the registered commands of the plug-in and the program, their
// names, keys, enables and ticks, the four menus, what performing them does or refuses, the default
// keys reaching the commands, and a screenshot of the menu bar.

#include "editor/QELOpener.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/fake_editor.h"

#include <cstring>
#include <string>
#include <vector>

namespace editor_shell_test {
namespace {

// Plain ints, so they fit the int modifier fields of the tables below; they become
// juce::ModifierKeys only where a KeyPress is built.
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int ctrlShift = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier;

// The helpers work on the editor the fixture currently holds, so a test calls open() before using
// info or perform, and uses neither after editor.reset().
class EditorCommandsTest : public EditorShellTest {
protected:
  // Asks the editor itself rather than the command manager, so the enable and tick flags reflect
  // the state at the moment of the call. Call it again after each change instead of keeping a
  // result.
  juce::ApplicationCommandInfo info(juce::CommandID id) {
    juce::ApplicationCommandInfo result(id);
    editor->getCommandInfo(id, result);
    return result;
  }

  // Calls the editor directly, past the command manager and its key mappings. A refusal seen here
  // is therefore the editor's own, and the return value says whether the command was handled.
  bool perform(juce::CommandID id) { return editor->perform(juce::ApplicationCommandTarget::InvocationInfo(id)); }

  // Writes the stored value without performing a command, which lets a test store values that no
  // command produces, such as an appearance of 5 or a feedback speed of -1.
  void setSetting(const char* key, const juce::var& value) { processor->settings.getUserSettings()->setValue(key, value); }
};

// Copies the JUCE array into a std::vector, keeping its order, so that it compares directly with
// the expected lists.
std::vector<int> allCommands(VelorProcessorEditor& e) {
  juce::Array<juce::CommandID> ids;
  e.getAllCommands(ids);
  return {ids.begin(), ids.end()};
}

TEST_F(EditorCommandsTest, RegisteredCommandsInTheirOrder) {
  // No system colour-scheme preference here: "Automatic" (8204) is never registered.
  ASSERT_FALSE(QELSupportsSystemColourSchemeMode());
  // The sequence is part of the expectation: the comparison is element by element, so a command
  // registered in another place fails even when the set of IDs is unchanged.
  const std::vector<int> plugin = {4100, 4101, 8221, 8222, 8198, 8214, 8212, 8213, 8211, 8192, 8193, 8194, 8195,
                                   8196, 8197, 8226, 8227, 8228, 8229, 8230, 8199, 8200, 8201, 8202, 8203, 8205,
                                   8206, 8209, 8210, 4104, 4105, 8217, 8216, 8218, 8215, 8219, 8223, 8224};
  auto standalone = plugin;
  // The program has one command more, 8220. Offset 2 puts it behind 4100 and 4101 and ahead of
  // 8221; a new command among the first two IDs would have to move this offset.
  standalone.insert(standalone.begin() + 2, 8220);
  for (const bool program : {false, true}) {
    SCOPED_TRACE(program ? "standalone" : "plug-in");
    auto& e = open(program);
    const auto& expected = program ? standalone : plugin;
    EXPECT_EQ(allCommands(e), expected);
    // Registered once, in the same order, with the editor as their only target.
    auto* manager = e.applicationCommandManager();
    // An assertion rather than an expectation, because the loop below dereferences the entry for
    // each index and would get a null pointer past the end of a shorter list.
    ASSERT_EQ(manager->getNumCommands(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(manager->getCommandForIndex(static_cast<int>(i))->commandID, expected[i]);
    EXPECT_EQ(manager->getFirstCommandTarget(4100), &e);
    EXPECT_EQ(e.getNextCommandTarget(), nullptr);
    // Drops this editor before the loop opens the other kind. The reference e dangles from here
    // on, so nothing may use it after this line.
    editor.reset();
  }
}

// One expected command as getCommandInfo should fill it in. With key 0 the modifiers are not
// looked at; the test then requires an empty list of default keys.
struct command_golden {
  int id;
  const char* name;
  const char* description;
  const char* category;
  int key, modifiers; // key 0: none
  bool enabled, ticked;
};

// A fresh editor on bank slot 0 with no undo history, the focus on the general section, the matrix
// view showing, software rendering on, the light appearance, scale 100% and real-time feedback.
const command_golden goldenCommands[] = {
    {4100, "Copy", "Copy the selected module", "Edit", 'c', ctrl, false, false},
    {4101, "Paste", "Paste the contents of module clipboard into the selected module", "Edit", 'v', ctrl, false,
     false},
    {4104, "Undo", "Undo the last change", "Edit", 'z', ctrl, false, false},
    {4105, "Redo", "Redo the last undo", "Edit", 'z', ctrlShift, false, false},
    {8192, "Import Bank...", "Import a bank from a file", "File", 'i', ctrlShift, true, false},
    {8193, "Export Bank...", "Export the current bank to a file", "File", 'e', ctrlShift, true, false},
    {8194, "Reset Bank", "Reset the entire bank", "File", 0, 0, true, false},
    {8195, "Reset Bank To Factory", "Reset the entire bank to the factory state", "File", 0, 0, true, false},
    {8196, "Import Patch...", "Import a patch from a file, replacing the current patch", "File", 'o', ctrl, true,
     false},
    {8197, "Export Patch...", "Export the currently edited patch to a file", "File", 's', ctrlShift, true, false},
    {8198, "Close Window", "Close the editor window", "File", 'w', ctrl, true, false},
    {8199, "Software rendering", "Use software rendering (slower, but always supported)", "View", 0, 0, true, true},
    {8200, "Freeze feedback when inactive", "Lightens the load when the editor is not in use", "View", 0, 0, true,
     false},
    {8201, "Show real-time feedback", "Show real-time feedback from the synth", "View", 0, 0, true, true},
    {8202, "Slow down feedback", "Slow down real-time feedback from the synth", "View", 0, 0, true, false},
    {8203, "Disable feedback", "Disable real-time feedback from the synth", "View", 0, 0, true, false},
    {8205, "Light", "Use a dark-on-white appearance", "Appearance", 0, 0, true, true},
    {8206, "Dark", "Use a white-on-dark appearance", "Appearance", 0, 0, true, false},
    {8209, "Next patch", "Select the next patch in the bank", "View", juce::KeyPress::downKey, ctrl, true, false},
    {8210, "Previous patch", "Select the previous patch in the bank", "View", juce::KeyPress::upKey, ctrl, false,
     false},
    {8211, "Rename patch", "Change the name of the current patch", "File", 'r', ctrl, true, false},
    {8212, "Copy Patch", "Copy the currently edited patch to the clipboard", "Edit", 'c', ctrlShift, true, false},
    {8213, "Paste Patch", "Paste the contents of clipboard as a patch and replace the currently edited patch",
     "Edit", 'v', ctrlShift, true, false},
    {8214, "Save Patch", "Save the currently edited patch back into the bank", "File", 's', ctrl, true, false},
    {8215, "Autofill Matrix", "Try to add missing matrix mappings", "Edit", 'l', ctrlShift, true, false},
    {8216, "Randomize Patch", "Reset the patch to a random state", "Edit", 'n', ctrlShift, true, false},
    {8217, "Reset Patch", "Reset the patch to its initial state", "Edit", 'r', ctrlShift, true, false},
    {8218, "Compactify Patch", "Remove all holes in the effects, modulators, and mappings", "Edit", 'y', ctrlShift,
     true, false},
    {8219, "Unmap Matrix", "Remove all matrix mappings", "Edit", 'u', ctrlShift, true, false},
    {8220, "Audio/MIDI Settings...", "Setup audio and MIDI devices", "File", ',', ctrl, true, false},
    {8221, "About Velor V", "", "Help", 0, 0, true, false},
    {8222, "Velor V Manual", "Show the user manual", "Help", 0, 0, true, false},
    {8223, "Matrix View", "Show the simpler matrix view of the patch", "View", 'i', ctrl, true, true},
    {8224, "Editor View", "Show the advanced editor view of the patch", "View", 'e', ctrl, true, false},
    {8226, "100%", "Restore the user interface to its original scale", "View", 0, 0, true, true},
    {8227, "110%", "Set the user interface 10% larger", "Scale", 0, 0, true, false},
    {8228, "120%", "Set the user interface 20% larger", "Scale", 0, 0, true, false},
    {8229, "130%", "Set the user interface 30% larger", "Scale", 0, 0, true, false},
    {8230, "150%", "Set the user interface 50% larger", "Scale", 0, 0, true, false},
};

TEST_F(EditorCommandsTest, NamesKeysEnablesAndTicks) {
  // The program variant is opened because the table has a row for 8220, which the plug-in does not
  // register.
  open(true);
  // The loop visits only the IDs in the table, so a newly registered command without a row would
  // go unnoticed if the sizes were not compared first.
  ASSERT_EQ(std::size(goldenCommands), allCommands(*editor).size());
  for (const auto& g : goldenCommands) {
    SCOPED_TRACE(g.id);
    const auto i = info(g.id);
    EXPECT_EQ(i.shortName, g.name);
    EXPECT_EQ(i.description, g.description);
    EXPECT_EQ(i.categoryName, g.category);
    // Masks out the two flags checked below and requires the rest to be zero, so a command that
    // gains some other flag fails here.
    EXPECT_EQ(i.flags & ~(juce::ApplicationCommandInfo::isDisabled | juce::ApplicationCommandInfo::isTicked), 0);
    if (g.key == 0) {
      EXPECT_TRUE(i.defaultKeypresses.isEmpty());
    } else {
      // Guards the access to element 0 below and also pins the count: a second default key for a
      // command fails.
      ASSERT_EQ(i.defaultKeypresses.size(), 1);
      // JUCE compares letter keys without regard to case and takes a text character of 0 as
      // matching any other, so 'c' in the table equals a key press made with 'C'.
      EXPECT_EQ(i.defaultKeypresses[0], juce::KeyPress(g.key, juce::ModifierKeys(g.modifiers), 0));
    }
    // The flag says disabled while the table says enabled, hence the comparison with zero here and
    // with non-zero for the tick below.
    EXPECT_EQ((i.flags & juce::ApplicationCommandInfo::isDisabled) == 0, g.enabled);
    EXPECT_EQ((i.flags & juce::ApplicationCommandInfo::isTicked) != 0, g.ticked);
  }
}

// A menu as text: "id name [key]" per command item (the key the menu shows beside it), "-" per separator, "name>" per sub-menu followed
// by its items indented.
std::vector<std::string> describe(const juce::PopupMenu& menu, const std::string& indent = "") {
  std::vector<std::string> lines;
  // This iterator stays on one level. Sub-menus are entered by the recursive call below, which is
  // what lets their lines carry a deeper indent.
  for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
    const auto& item = it.getItem();
    if (item.isSeparator) {
      lines.push_back(indent + "-");
    } else if (item.subMenu != nullptr) {
      lines.push_back(indent + item.text.toStdString() + ">");
      // Each level adds two spaces, so the item 8205 inside Appearance becomes "  8205 Light"
      // under the line "Appearance>".
      for (const auto& line : describe(*item.subMenu, indent + "  "))
        lines.push_back(line);
    } else {
      auto line = indent + std::to_string(item.itemID) + " " + item.text.toStdString();
      // Without a manager there are no key mappings to ask. The marker added here occurs in no
      // expected line, so an entry added as a plain item makes the menu comparison fail.
      if (item.commandManager == nullptr) {
        line += " (not a command)";
      } else {
        // The key the menu shows beside the entry: the command's mapped key press.
        const auto keys = item.commandManager->getKeyMappings()->getKeyPressesAssignedToCommand(item.itemID);
        // Only the first mapped key is written. A command without one keeps the bare form, as in
        // "8194 Reset Bank", while 8211 becomes "8211 Rename patch [ctrl + R]".
        if (!keys.isEmpty())
          line += " [" + keys[0].getTextDescription().toStdString() + "]";
      }
      lines.push_back(line);
    }
  }
  return lines;
}

using Lines = std::vector<std::string>;

// The lines common to both variants. The list ends on an item and not on a separator, since the
// program's extra entries bring their own.
const Lines pluginFile = {"8211 Rename patch [ctrl + R]",
                          "8214 Save Patch [ctrl + S]",
                          "-",
                          "8196 Import Patch... [ctrl + O]",
                          "8197 Export Patch... [ctrl + shift + S]",
                          "-",
                          "8192 Import Bank... [ctrl + shift + I]",
                          "8193 Export Bank... [ctrl + shift + E]",
                          "8194 Reset Bank",
                          "8195 Reset Bank To Factory"};
// These texts hold no tick or enabled state, so the lists stay valid whatever the editor's state;
// ticks and enables are checked through flagged and info.
const Lines editMenu = {"4104 Undo [ctrl + Z]",
                        "4105 Redo [ctrl + shift + Z]",
                        "-",
                        "4100 Copy [ctrl + C]",
                        "4101 Paste [ctrl + V]",
                        "-",
                        "8212 Copy Patch [ctrl + shift + C]",
                        "8213 Paste Patch [ctrl + shift + V]",
                        "-",
                        "8215 Autofill Matrix [ctrl + shift + L]",
                        "8219 Unmap Matrix [ctrl + shift + U]",
                        "8218 Compactify Patch [ctrl + shift + Y]",
                        "8216 Randomize Patch [ctrl + shift + N]",
                        "8217 Reset Patch [ctrl + shift + R]"};
// The indent shows where a sub-menu ends: 8199 is back at the left margin, so it belongs to the
// View menu itself and not to Scale.
const Lines viewMenu = {"8210 Previous patch [ctrl + cursor up]",
                        "8209 Next patch [ctrl + cursor down]",
                        "-",
                        "8223 Matrix View [ctrl + I]",
                        "8224 Editor View [ctrl + E]",
                        "-",
                        "Appearance>",
                        "  8205 Light",
                        "  8206 Dark",
                        "Scale>",
                        "  8226 100%",
                        "  8227 110%",
                        "  8228 120%",
                        "  8229 130%",
                        "  8230 150%",
                        "8199 Software rendering",
                        "8200 Freeze feedback when inactive",
                        "-",
                        "8201 Show real-time feedback",
                        "8202 Slow down feedback",
                        "8203 Disable feedback"};
const Lines helpMenu = {"8221 About Velor V", "8222 Velor V Manual"};

TEST_F(EditorCommandsTest, FourMenusItemByItem) {
  auto standaloneFile = pluginFile;
  // The program's File menu is the plug-in's plus these four lines at the end, in this order: a
  // separator, the audio settings, another separator and the close command.
  for (const char* line : {"-", "8220 Audio/MIDI Settings... [ctrl + ,]", "-", "8198 Close Window [ctrl + W]"})
    standaloneFile.push_back(line);
  for (const bool program : {false, true}) {
    SCOPED_TRACE(program ? "standalone" : "plug-in");
    auto& e = open(program);
    EXPECT_EQ(e.getMenuBarNames(), juce::StringArray({"File", "Edit", "View", "Help"}));
    EXPECT_EQ(describe(e.getMenuForIndex(0, "File")), program ? standaloneFile : pluginFile);
    EXPECT_EQ(describe(e.getMenuForIndex(1, "Edit")), editMenu);
    EXPECT_EQ(describe(e.getMenuForIndex(2, "View")), viewMenu);
    EXPECT_EQ(describe(e.getMenuForIndex(3, "Help")), helpMenu);
    // The valid indices are 0 to 3. One past the end and one before the start must both give an
    // empty menu.
    EXPECT_EQ(e.getMenuForIndex(4, "").getNumItems(), 0);
    EXPECT_EQ(e.getMenuForIndex(-1, "").getNumItems(), 0);
    editor.reset();
  }
}

// The ticked entries of a menu (sub-menus included) and of its disabled ones, by command.
std::vector<int> flagged(const juce::PopupMenu& menu, bool ticked) {
  std::vector<int> ids;
  // The second argument makes the iterator descend into sub-menus, which is needed for the
  // appearance and scale entries that sit one level below the View menu.
  for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();) {
    const auto& item = it.getItem();
    // Separators and the sub-menu entries themselves are left out, since they stand for no
    // command. The IDs come out in menu order, which callers rely on when they compare whole
    // vectors.
    if (item.subMenu == nullptr && !item.isSeparator && (ticked ? item.isTicked : !item.isEnabled))
      ids.push_back(item.itemID);
  }
  return ids;
}

TEST_F(EditorCommandsTest, AppearanceTicksFollowTheStoredValue) {
  struct appearance_case {
    int stored;
    std::vector<int> ticked; // in the Appearance and feedback part of the View menu
  };
  // 3 and 4 are the high-contrast appearances, which no command sets; 5 and -1 no appearance at
  // all, shown light like automatic.
  const appearance_case cases[] = {{0, {8205}}, {1, {8205}}, {2, {8206}}, {3, {}}, {4, {}}, {5, {8205}}, {-1, {8205}}};
  // One editor serves all the cases, so the ticks have to follow the stored value while the editor
  // is open and not just when it is created.
  auto& e = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    setSetting("Appearance", c.stored);
    // Scale, rendering and feedback entries are ticked in the same menu, so only the two
    // appearance IDs are kept. For a stored 3 neither is ticked and the list stays empty.
    std::vector<int> ticks;
    for (const int id : flagged(e.getMenuForIndex(2, "View"), true))
      if (id == 8205 || id == 8206)
        ticks.push_back(id);
    EXPECT_EQ(ticks, c.ticked);
  }
  // Choosing one stores it and ticks it.
  EXPECT_TRUE(perform(8206));
  // The command for the dark appearance stores 2, the same value whose row above expects the tick
  // on 8206.
  EXPECT_EQ(processor->settings.getUserSettings()->getIntValue("Appearance"), 2);
  EXPECT_TRUE(info(8206).flags & juce::ApplicationCommandInfo::isTicked);
  EXPECT_FALSE(info(8205).flags & juce::ApplicationCommandInfo::isTicked);
}

TEST_F(EditorCommandsTest, EachScaleIsTickedAfterItsOwnChoice) {
  struct scale_case {
    int id, percent;
  };
  // Starts at 120 and not at 100, which is ticked in a fresh editor, so the 100% case has to
  // change something as well.
  const scale_case cases[] = {{8228, 120}, {8226, 100}, {8227, 110}, {8229, 130}, {8230, 150}};
  auto& e = open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_TRUE(perform(c.id));
    EXPECT_EQ(processor->settings.getUserSettings()->getIntValue("ScaleFactor"), c.percent);
    // The setting holds a whole percentage and the desktop a factor: 120 becomes 1.2. The
    // comparison allows for float rounding in the multiplication.
    EXPECT_FLOAT_EQ(juce::Desktop::getInstance().getGlobalScaleFactor(), static_cast<float>(c.percent) * 0.01f);
    std::vector<int> scaleTicks;
    for (const int id : flagged(e.getMenuForIndex(2, "View"), true))
      if (id >= 8226 && id <= 8230)
        scaleTicks.push_back(id);
    // Compares the whole list, so a tick left behind on the previous scale fails just as a missing
    // one does.
    EXPECT_EQ(scaleTicks, std::vector<int>{c.id});
  }
}

TEST_F(EditorCommandsTest, FeedbackAndRendererChoicesStoreAndTick) {
  auto& e = open();
  struct setting_case {
    int id; // 0: the value is stored directly
    const char* key;
    juce::var stored;
    std::vector<int> ticked; // among 8199..8203
  };
  // The rows run in order on one editor and build on each other. Commands 8201, 8202 and 8203
  // store 0, 1 and 2, while 8200 and 8199 flip a flag and so appear twice. The 8200 rows expect
  // 8201 ticked because the row before them put the speed back to 0; reordering rows changes the
  // expected ticks.
  const setting_case cases[] = {
      {8202, "FeedbackSpeed", 1, {8199, 8202}},
      {8203, "FeedbackSpeed", 2, {8199, 8203}},
      {8201, "FeedbackSpeed", 0, {8199, 8201}},
      // A stored value below 0 (no command writes one) runs slowed, and shows so.
      {0, "FeedbackSpeed", -1, {8199, 8202}},
      {8201, "FeedbackSpeed", 0, {8199, 8201}},
      {8200, "FeedbackFreezeWhenInactive", true, {8199, 8200, 8201}},
      {8200, "FeedbackFreezeWhenInactive", false, {8199, 8201}},
      {8199, "UseSoftwareRenderer", false, {8201}},
      {8199, "UseSoftwareRenderer", true, {8199, 8201}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    if (c.id == 0) {
      // This case checks only how a value is shown, so no command is performed and the ticks must
      // come from the setting alone.
      setSetting(c.key, c.stored);
    } else {
      EXPECT_TRUE(perform(c.id));
    }
    // The settings keep their values as text, so both sides are compared as strings; a boolean var
    // turns into "1" or "0".
    EXPECT_EQ(processor->settings.getUserSettings()->getValue(c.key), c.stored.toString());
    std::vector<int> ticks;
    for (const int id : flagged(e.getMenuForIndex(2, "View"), true))
      if (id >= 8199 && id <= 8203)
        ticks.push_back(id);
    EXPECT_EQ(ticks, c.ticked);
  }
  // Feedback off stops the snapshot timer; the renderer came back and went again.
  EXPECT_TRUE(perform(8203));
  EXPECT_FALSE(Access::snapshotTimer(e).isTimerRunning());
  EXPECT_EQ(Access::openGL(e), nullptr);
}

TEST_F(EditorCommandsTest, PatchNavigationRefusesToLeaveTheBank) {
  struct navigation_case {
    uint64_t from;
    int id;
    bool handled;
    uint64_t to;
  };
  // Both ends of the bank are covered from either side: next from 199 is refused and leaves the
  // index at 199, while next from 198 is handled and arrives there.
  const navigation_case cases[] = {
      {199, 8209, false, 199}, {0, 8210, false, 0}, {198, 8209, true, 199}, {1, 8210, true, 0}, {0, 8209, true, 1}};
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " from " << c.from);
    processor->setPatchIndex(c.from);
    // The enable is read after the index is set and before the command runs, since a handled
    // command moves the index and can change the answer.
    EXPECT_EQ((info(c.id).flags & juce::ApplicationCommandInfo::isDisabled) == 0, c.handled);
    // Goes straight to the editor even when the command is disabled, so the refusal is shown to be
    // in the command's handling and not just in its enable flag.
    EXPECT_EQ(perform(c.id), c.handled);
    EXPECT_EQ(processor->state.bankIndex, c.to);
  }
}

TEST_F(EditorCommandsTest, ManualCommandReportsWhetherTheManualOpened) {
  open();
  std::vector<std::vector<std::string>> opened;
  for (const bool starts : {false, true}) {
    SCOPED_TRACE(starts);
    // The launcher stands in for starting an outside program and returns the chosen outcome. It
    // holds a reference to the local vector, so it must not stay installed beyond this test.
    QELSetOpenerLauncher([&opened, starts](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return starts;
    });
    const bool handled = perform(8222);
    // Calls showManual a second time under the same launcher and requires the same answer. When
    // the launcher reports success the result itself is not fixed; only a failed start must give
    // false.
    EXPECT_EQ(handled, editor->showManual());
    if (!starts) {
      EXPECT_FALSE(handled);
    }
  }
  // Removes the launcher while the vector it refers to still exists.
  QELSetOpenerLauncher(nullptr);
}

TEST_F(EditorCommandsTest, UndoAndRedoFollowTheProcessor) {
  // Gives the edited patch known contents before the editor opens, so the value expected after the
  // undo is simply the default patch's.
  processor->state.currentPatch = patch_default();
  auto& e = open();
  const auto enabled = [this](int id) { return (info(id).flags & juce::ApplicationCommandInfo::isDisabled) == 0; };
  EXPECT_FALSE(enabled(4104));
  EXPECT_FALSE(enabled(4105));

  // Writes 99 through a transaction and not into the patch directly, because that gives the
  // processor a step to undo; the redo below must bring the 99 back.
  e.pushTransaction(patch_transaction_set({0, 0, 0}, 99));
  EXPECT_TRUE(enabled(4104));
  EXPECT_FALSE(enabled(4105));

  EXPECT_TRUE(perform(4104));
  EXPECT_EQ(processor->state.currentPatch.data[0], patch_default().data[0]);
  EXPECT_FALSE(enabled(4104));
  EXPECT_TRUE(enabled(4105));
  EXPECT_TRUE(Access::button(e, Button::redoButton).isEnabled());
  // The disabled entries in menu order: Undo has nothing left, Redo is enabled and so absent, and
  // the module's Copy and Paste are off for the module in focus.
  EXPECT_EQ(flagged(e.getMenuForIndex(1, "Edit"), false), (std::vector<int>{4104, 4100, 4101}));

  EXPECT_TRUE(perform(4105));
  EXPECT_EQ(processor->state.currentPatch.data[0], 99);
  EXPECT_TRUE(enabled(4104));
  EXPECT_FALSE(enabled(4105));
  EXPECT_FALSE(Access::button(e, Button::redoButton).isEnabled());

  // An undo made elsewhere (the toolbar, a host) shows in the enables as well.
  processor->undo();
  EXPECT_FALSE(enabled(4104));
  EXPECT_TRUE(enabled(4105));
}

TEST_F(EditorCommandsTest, ViewCommandsSwitchWithoutAnUndoStep) {
  auto& e = open();
  // The count is compared at the end, after three view commands, so an undo step added by one of
  // them would show up there.
  const auto undoBefore = processor->getUndoCount();
  EXPECT_TRUE(perform(8224));
  EXPECT_TRUE(processor->state.inAdvancedView);
  EXPECT_TRUE(Access::advancedView(e).isVisible());
  EXPECT_TRUE(info(8224).flags & juce::ApplicationCommandInfo::isTicked);
  EXPECT_TRUE(perform(8223));
  EXPECT_FALSE(processor->state.inAdvancedView);
  EXPECT_TRUE(Access::simpleView(e).isVisible());
  // Again while already showing: still handled.
  EXPECT_TRUE(perform(8223));
  EXPECT_TRUE(info(8223).flags & juce::ApplicationCommandInfo::isTicked);
  EXPECT_EQ(processor->getUndoCount(), undoBefore);
}

TEST_F(EditorCommandsTest, ModuleCopyAndPasteFollowTheFocus) {
  auto& e = open();
  // Coordinates {0, 0} are the one module here with a fixed expectation: it can be neither copied
  // nor pasted to.
  e.focusOnModule({0, 0});
  EXPECT_TRUE(info(4100).flags & juce::ApplicationCommandInfo::isDisabled);
  EXPECT_TRUE(info(4101).flags & juce::ApplicationCommandInfo::isDisabled);
  for (const metapatch_module_coords_t coords : {metapatch_module_coords_t{1, 0}, metapatch_module_coords_t{3, 2}}) {
    e.focusOnModule(coords);
    // Compared with the editor's own answer instead of a fixed value, so the test holds the
    // command and canCopyModule together without deciding which modules qualify.
    EXPECT_EQ((info(4100).flags & juce::ApplicationCommandInfo::isDisabled) == 0, e.canCopyModule(coords));
    EXPECT_EQ((info(4101).flags & juce::ApplicationCommandInfo::isDisabled) == 0, e.canPasteToModule(coords));
  }
}

TEST_F(EditorCommandsTest, BankAndPatchCommandsActOnTheProcessor) {
  open();
  const auto undoBefore = processor->getUndoCount();
  // Flipping the lowest bit makes the byte differ from whatever it held, so slot 5 is known to be
  // changed before the reset.
  processor->state.bank[5].data[0] ^= 1;
  EXPECT_TRUE(perform(8194));
  EXPECT_EQ(std::memcmp(processor->state.bank[5].data, patch_default().data, sizeof(patch_t::data)), 0);
  EXPECT_TRUE(perform(8195));
  // Each of the two bank resets adds exactly one undo step. The count is taken before the patch
  // reset below, which would otherwise disturb it.
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 2);

  processor->state.currentPatch.data[0] ^= 1;
  EXPECT_TRUE(perform(8217));
  EXPECT_EQ(std::memcmp(processor->state.currentPatch.data, patch_default().data, sizeof(patch_t::data)), 0);
  // Closing the window is the program's; in the plug-in it is handled and does nothing.
  EXPECT_TRUE(perform(8198));
  // An ID that is not a command must be reported as unhandled, so that the caller does not take it
  // for done.
  EXPECT_EQ(perform(12345), false);
}

// Commands that invoked through the command manager, as the menus and the key mappings do.
struct InvokedCommands : juce::ApplicationCommandManagerListener {
  // Keeps the IDs in the order of invocation, so a key that triggered two commands would leave two
  // entries and fail the comparison with a single one.
  void applicationCommandInvoked(const juce::ApplicationCommandTarget::InvocationInfo& info) override {
    ids.push_back(info.commandID);
  }
  // Pure virtual in the listener interface, so it needs a body even though this test has no use
  // for it.
  void applicationCommandListChanged() override {}
  std::vector<int> ids;
};

TEST_F(EditorCommandsTest, DefaultKeysReachTheCommands) {
  auto& e = open();
  // Gives the editor a window of its own. Without one getPeer() returns null and there is nothing
  // to send the keys to.
  e.addToDesktop(0);
  e.setVisible(true);
  InvokedCommands invoked;
  // The manager keeps a pointer to this local object, so it has to be removed again before the
  // test returns.
  e.applicationCommandManager()->addListener(&invoked);
  auto* peer = e.getPeer();
  ASSERT_NE(peer, nullptr);
  // Keys reach the editor when it or one of its children has the focus: a click on a child that
  // takes no focus of its own focuses the editor.
  Access::statusBar(e).grabKeyboardFocus();

  struct key_case {
    int key, modifiers, command;
  };
  const key_case cases[] = {{'s', ctrl, 8214}, {'e', ctrl, 8224}, {'i', ctrl, 8223}, {'r', ctrlShift, 8217},
                            {juce::KeyPress::downKey, ctrl, 8209}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    invoked.ids.clear();
    // Enters at the window, as a real key press would, so the focus, the key mappings and the
    // command manager all take part, unlike in the fixture's perform.
    EXPECT_TRUE(peer->handleKeyPress(juce::KeyPress(c.key, juce::ModifierKeys(c.modifiers), 0)));
    EXPECT_EQ(invoked.ids, std::vector<int>{c.command});
  }
  EXPECT_FALSE(processor->state.inAdvancedView); // Ctrl+E, then Ctrl+I
  EXPECT_EQ(processor->state.bankIndex, 1u);     // Ctrl+down
  e.applicationCommandManager()->removeListener(&invoked);
  e.removeFromDesktop();
}

TEST_F(EditorCommandsTest, ScreenshotShowsTheMenuBar) {
  auto& e = open(true);
  // Runs the two timer callbacks by hand, so the picture does not depend on whether the timers
  // have fired yet.
  Access::refreshTimer(e).timerCallback();
  Access::bankTimer(e).timerCallback();
  e.performResized();
  // A scale of 1 makes one image pixel one component unit, which the fixed coordinates below
  // depend on.
  const auto image = e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
  editor_test::savePng(image, "editor_menu_bar.png");

  // The strip is the menu bar's colour, with the four titles at its left and the wordmark at its
  // right drawn over it, and nothing of the toolbar.
  const auto strip = e.findColour(accentDarkColourId);
  // Pixels that differ from the strip colour are counted by zone. In an editor 1000 wide, x from 0
  // to 239 belongs to the titles, 800 to 999 to the wordmark, and 240 to 799 must stay empty.
  int titlePixels = 0, wordmarkPixels = 0, otherPixels = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < e.getWidth(); ++x) {
      if (image.getPixelAt(x, y) == strip)
        continue;
      if (x < 240)
        ++titlePixels;
      else if (x >= e.getWidth() - 200)
        ++wordmarkPixels;
      else
        ++otherPixels;
    }
  // A lower bound and not an exact count, since the number of text pixels depends on the font and
  // its smoothing; it only shows that something was drawn there.
  EXPECT_GT(titlePixels, 100);
  EXPECT_GT(wordmarkPixels, 100);
  EXPECT_EQ(otherPixels, 0);
  EXPECT_EQ(image.getPixelAt(e.getWidth() / 2, 12), strip);
}

} // namespace
} // namespace editor_shell_test
