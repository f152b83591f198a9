// The editor's commands and its menu bar. Every menu entry is a command item, so names, keys,
// enables and ticks come from the one table below.

#include "editor/VelorProcessorEditor.h"

#include <iterator>

namespace {

namespace Std = juce::StandardApplicationCommandIDs;

// Defines the editor's commands, builds its four menus from them and carries out the chosen one.
// registerCommands hands the editor to the command manager, which asks getAllCommands for the ids
// and getCommandInfo for each one's name, key, enable and tick. A menu choice or key press comes
// back to perform, which tries the choice tables, then a table of plain operations, then a switch.
// Enables and ticks are worked out anew from the processor and the settings whenever they are
// asked for. A new command needs an id, a row in commandRows and a place in perform.
enum VelorCommandId : juce::CommandID {
  importBankCommand = 8192,
  exportBankCommand = 8193,
  resetBankCommand = 8194,
  resetBankToFactoryCommand = 8195,
  importPatchCommand = 8196,
  exportPatchCommand = 8197,
  closeWindowCommand = 8198,
  softwareRenderingCommand = 8199,
  freezeFeedbackCommand = 8200,
  realTimeFeedbackCommand = 8201,
  slowFeedbackCommand = 8202,
  disableFeedbackCommand = 8203,
  appearanceAutomaticCommand = 8204,
  appearanceLightCommand = 8205,
  appearanceDarkCommand = 8206,
  nextPatchCommand = 8209,
  previousPatchCommand = 8210,
  renamePatchCommand = 8211,
  copyPatchCommand = 8212,
  pastePatchCommand = 8213,
  savePatchCommand = 8214,
  autofillMatrixCommand = 8215,
  randomizePatchCommand = 8216,
  resetPatchCommand = 8217,
  compactPatchCommand = 8218,
  unmapMatrixCommand = 8219,
  audioSettingsCommand = 8220,
  aboutCommand = 8221,
  manualCommand = 8222,
  matrixViewCommand = 8223,
  editorViewCommand = 8224,
  scale100Command = 8226,
  scale110Command = 8227,
  scale120Command = 8228,
  scale130Command = 8229,
  scale150Command = 8230,
};

// Plain flag bits, so that a row without a key can hold 0; getCommandInfo wraps them in
// ModifierKeys.
constexpr int ctrl = juce::ModifierKeys::ctrlModifier;
constexpr int ctrlShift = juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier;

struct command_row {
  juce::CommandID id;
  const char* name;
  const char* description;
  const char* category;
  int key; // 0: no default key press
  int modifiers;
};

// In registration order (the order getAllCommands reports).
const command_row* commandRows(size_t& count) {
  // Static, so the pointers that commandRows and findRow return stay valid for the whole run.
  static const command_row rows[] = {
      {Std::copy, "Copy", "Copy the selected module", "Edit", 'c', ctrl},
      {Std::paste, "Paste", "Paste the contents of module clipboard into the selected module", "Edit", 'v', ctrl},
      {audioSettingsCommand, "Audio/MIDI Settings...", "Setup audio and MIDI devices", "File", ',', ctrl},
      {aboutCommand, "About Velor V", "", "Help", 0, 0},
      {manualCommand, "Velor V Manual", "Show the user manual", "Help", 0, 0},
      {closeWindowCommand, "Close Window", "Close the editor window", "File", 'w', ctrl},
      {savePatchCommand, "Save Patch", "Save the currently edited patch back into the bank", "File", 's', ctrl},
      {copyPatchCommand, "Copy Patch", "Copy the currently edited patch to the clipboard", "Edit", 'c', ctrlShift},
      {pastePatchCommand, "Paste Patch",
       "Paste the contents of clipboard as a patch and replace the currently edited patch", "Edit", 'v', ctrlShift},
      {renamePatchCommand, "Rename patch", "Change the name of the current patch", "File", 'r', ctrl},
      {importBankCommand, "Import Bank...", "Import a bank from a file", "File", 'i', ctrlShift},
      {exportBankCommand, "Export Bank...", "Export the current bank to a file", "File", 'e', ctrlShift},
      {resetBankCommand, "Reset Bank", "Reset the entire bank", "File", 0, 0},
      {resetBankToFactoryCommand, "Reset Bank To Factory", "Reset the entire bank to the factory state", "File", 0, 0},
      {importPatchCommand, "Import Patch...", "Import a patch from a file, replacing the current patch", "File", 'o',
       ctrl},
      {exportPatchCommand, "Export Patch...", "Export the currently edited patch to a file", "File", 's', ctrlShift},
      {scale100Command, "100%", "Restore the user interface to its original scale", "View", 0, 0},
      {scale110Command, "110%", "Set the user interface 10% larger", "Scale", 0, 0},
      {scale120Command, "120%", "Set the user interface 20% larger", "Scale", 0, 0},
      {scale130Command, "130%", "Set the user interface 30% larger", "Scale", 0, 0},
      {scale150Command, "150%", "Set the user interface 50% larger", "Scale", 0, 0},
      {softwareRenderingCommand, "Software rendering", "Use software rendering (slower, but always supported)", "View",
       0, 0},
      {freezeFeedbackCommand, "Freeze feedback when inactive", "Lightens the load when the editor is not in use",
       "View", 0, 0},
      {realTimeFeedbackCommand, "Show real-time feedback", "Show real-time feedback from the synth", "View", 0, 0},
      {slowFeedbackCommand, "Slow down feedback", "Slow down real-time feedback from the synth", "View", 0, 0},
      {disableFeedbackCommand, "Disable feedback", "Disable real-time feedback from the synth", "View", 0, 0},
      {appearanceAutomaticCommand, "Automatic", "Change the appearance depending on operating system settings",
       "Appearance", 0, 0},
      {appearanceLightCommand, "Light", "Use a dark-on-white appearance", "Appearance", 0, 0},
      {appearanceDarkCommand, "Dark", "Use a white-on-dark appearance", "Appearance", 0, 0},
      {nextPatchCommand, "Next patch", "Select the next patch in the bank", "View", juce::KeyPress::downKey, ctrl},
      {previousPatchCommand, "Previous patch", "Select the previous patch in the bank", "View", juce::KeyPress::upKey,
       ctrl},
      {Std::undo, "Undo", "Undo the last change", "Edit", 'z', ctrl},
      {Std::redo, "Redo", "Redo the last undo", "Edit", 'z', ctrlShift},
      {resetPatchCommand, "Reset Patch", "Reset the patch to its initial state", "Edit", 'r', ctrlShift},
      {randomizePatchCommand, "Randomize Patch", "Reset the patch to a random state", "Edit", 'n', ctrlShift},
      {compactPatchCommand, "Compactify Patch", "Remove all holes in the effects, modulators, and mappings", "Edit",
       'y', ctrlShift},
      {autofillMatrixCommand, "Autofill Matrix", "Try to add missing matrix mappings", "Edit", 'l', ctrlShift},
      {unmapMatrixCommand, "Unmap Matrix", "Remove all matrix mappings", "Edit", 'u', ctrlShift},
      {matrixViewCommand, "Matrix View", "Show the simpler matrix view of the patch", "View", 'i', ctrl},
      {editorViewCommand, "Editor View", "Show the advanced editor view of the patch", "View", 'e', ctrl},
  };
  // Taken from the array itself, so a row added above is counted without further change.
  count = std::size(rows);
  return rows;
}

// The first match wins, so an id may stand in the table only once. Null means that the id has no
// row.
const command_row* findRow(juce::CommandID id) {
  size_t count = 0;
  const command_row* rows = commandRows(count);
  for (size_t i = 0; i < count; ++i)
    if (rows[i].id == id)
      return &rows[i];
  return nullptr;
}

// The choices that store one setting value each: appearances and feedback speeds.
struct setting_choice {
  juce::CommandID id;
  int value;
};
// perform turns a command into its stored value through this table. The ticks are written out in
// isCommandTicked instead, because there the light command also answers for values that have no
// row here.
constexpr setting_choice appearanceChoices[] = {{appearanceAutomaticCommand, QELAppearanceAutomatic},
                                                {appearanceLightCommand, QELAppearanceLight},
                                                {appearanceDarkCommand, QELAppearanceDark}};
// perform stores exactly these three values, while isCommandTicked also accepts others that a
// settings file may hold.
constexpr setting_choice feedbackChoices[] = {
    {realTimeFeedbackCommand, 0}, {slowFeedbackCommand, 1}, {disableFeedbackCommand, 2}};

// The interface scales: the factor the setter takes and the percentage it stores (truncated, so
// the factor is 1.2f and not 0.01f * 120, which lies just below 1.2 and would store 119).
struct scale_choice {
  juce::CommandID id;
  int percent;
  float factor;
};
// percent and factor must describe the same scale: perform passes on only the factor, and
// isCommandTicked compares the stored percentage with percent. Choosing 120% passes 1.2f, which
// stores 120 and ticks that row; a stored 119 would tick no scale at all.
constexpr scale_choice scaleChoices[] = {{scale100Command, 100, 1.0f},
                                         {scale110Command, 110, 1.1f},
                                         {scale120Command, 120, 1.2f},
                                         {scale130Command, 130, 1.3f},
                                         {scale150Command, 150, 1.5f}};

// Null tells the caller that the command is not of this group, and perform and isCommandTicked
// then go on to their next test. N is deduced, so tables of different lengths can be searched.
template <typename Choice, size_t N>
const Choice* findChoice(const Choice (&choices)[N], juce::CommandID id) {
  for (const auto& choice : choices)
    if (choice.id == id)
      return &choice;
  return nullptr;
}

} // namespace

juce::ApplicationCommandManager* VelorProcessorEditor::applicationCommandManager() {
  return &commandManager;
}

juce::MenuBarModel* VelorProcessorEditor::menuBarModel() {
  return this;
}

// The manager passes the change on asynchronously, and whoever listens then asks getCommandInfo
// again. No enable or tick is stored here.
void VelorProcessorEditor::refreshCommandStates() {
  commandManager.commandStatusChanged();
}

// Registration calls back into getAllCommands and getCommandInfo at once. Those read the
// processor, its state, the settings and focusedModule, so all of these must be usable before this
// runs.
void VelorProcessorEditor::registerCommands() {
  commandManager.registerAllCommandsForTarget(this);
  // Commands go straight to the editor, whichever component has the focus, instead of being
  // searched for from the focused component upwards.
  commandManager.setFirstCommandTarget(this);
  // Makes the menu bar's model listen to the manager; without this, a call of refreshCommandStates
  // would not reach the menu bar.
  setApplicationCommandManagerToWatch(&commandManager);
  menuBar.setModel(this);
  addAndMakeVisible(menuBar);
  // Default keys reach the commands whenever the editor or one of its children has the focus.
  setWantsKeyboardFocus(true);
  addKeyListener(commandManager.getKeyMappings());
}

juce::ApplicationCommandTarget* VelorProcessorEditor::getNextCommandTarget() {
  // Null ends the chain of targets at the editor.
  return nullptr;
}

void VelorProcessorEditor::getAllCommands(juce::Array<juce::CommandID>& commands) {
  size_t count = 0;
  const command_row* rows = commandRows(count);
  for (size_t i = 0; i < count; ++i) {
    const auto id = rows[i].id;
    // A command left out here is never registered, so its default key does nothing either. The
    // conditions must agree with those in getMenuForIndex, since a menu adds no entry for an
    // unregistered command.
    if (id == audioSettingsCommand && !standalone)
      continue;
    if (id == appearanceAutomaticCommand && !QELSupportsSystemColourSchemeMode())
      continue;
    commands.add(id);
  }
}

// Decides whether an entry is greyed out; JUCE also asks this before it invokes a command, so a
// key press for a disabled one does not reach perform.
bool VelorProcessorEditor::isCommandEnabled(juce::CommandID id) {
  switch (id) {
  case Std::copy:
    return canCopyModule(focusedModule);
  case Std::paste:
    return canPasteToModule(focusedModule);
  case Std::undo:
    // Undo needs a step below the current position and redo one above it. A count of 3 with a top
    // of 5 enables both, 5 with 5 only undo, and 0 with 5 only redo.
    return processor->getUndoCount() > 0;
  case Std::redo:
    return processor->getUndoCount() < processor->getUndoTop();
  case nextPatchCommand:
    // Patch numbers start at 0, so the last one is programCount - 1.
    return currentPatchNumber() < VelorProcessor::programCount - 1;
  case previousPatchCommand:
    return currentPatchNumber() > 0;
  default:
    return true;
  }
}

// Ticks come from the stored settings, except those of the two views, which come from the
// processor's state. The fallback values given here decide what is ticked while a setting has
// never been stored.
bool VelorProcessorEditor::isCommandTicked(juce::CommandID id) {
  auto* s = settings();
  // Compares for equality, so a stored percentage without a command, such as 125, ticks no scale.
  if (const auto* scale = findChoice(scaleChoices, id))
    return s->getIntValue("ScaleFactor", defaultScalePercent) == scale->percent;
  const int appearance = s->getIntValue("Appearance", QELAppearanceAutomatic);
  // Every stored number ticks exactly one of the three feedback commands: 0 real time, 1 and -3
  // slow, 2 and 7 disabled.
  const int speed = s->getIntValue("FeedbackSpeed", 0);
  switch (id) {
  case softwareRenderingCommand:
    return s->getBoolValue("UseSoftwareRenderer", false);
  case freezeFeedbackCommand:
    return s->getBoolValue("FeedbackFreezeWhenInactive", false);
  case realTimeFeedbackCommand:
    return speed == 0;
  case slowFeedbackCommand:
    // A stored value below 0 slows feedback down as well.
    return speed == 1 || speed < 0;
  case disableFeedbackCommand:
    return speed > 1;
  case appearanceAutomaticCommand:
    return appearance == QELAppearanceAutomatic;
  // Light is what the colour schemes show for automatic without a system preference and for
  // stored values that no appearance has (a damaged file); the high-contrast ones tick nothing.
  case appearanceLightCommand:
    // Where the system offers no colour scheme, the automatic command does not exist. A fresh
    // settings file then ticks Light, so the submenu still shows a current choice.
    if (appearance == QELAppearanceAutomatic)
      return !QELSupportsSystemColourSchemeMode();
    return appearance != QELAppearanceDark && appearance != QELAppearanceHighContrastLight &&
           appearance != QELAppearanceHighContrastDark;
  case appearanceDarkCommand:
    return appearance == QELAppearanceDark;
  case matrixViewCommand:
    return !processor->state.inAdvancedView;
  case editorViewCommand:
    return processor->state.inAdvancedView;
  default:
    return false;
  }
}

void VelorProcessorEditor::getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) {
  const auto* row = findRow(id);
  // An id without a row leaves info as the caller made it.
  if (row == nullptr)
    return;
  info.setInfo(row->name, row->description, row->category, 0);
  // A key of 0 must not be added, as it would register an empty key press as the command's
  // default.
  if (row->key != 0)
    info.addDefaultKeypress(row->key, juce::ModifierKeys(row->modifiers));
  // Enable and tick have to follow setInfo, which overwrites all the flags with the 0 passed to
  // it.
  info.setActive(isCommandEnabled(id));
  info.setTicked(isCommandTicked(id));
}

// Returns true when the command counts as handled. False means that it is unknown, has nowhere to
// go or, for the manual, that opening failed.
bool VelorProcessorEditor::perform(const InvocationInfo& invocation) {
  const auto id = invocation.commandID;
  if (const auto* scale = findChoice(scaleChoices, id)) {
    setUIScaleFactor(scale->factor);
    return true;
  }
  if (const auto* appearance = findChoice(appearanceChoices, id)) {
    setAppearance(static_cast<QELAppearance>(appearance->value));
    return true;
  }
  if (const auto* speed = findChoice(feedbackChoices, id)) {
    setFeedbackSpeed(speed->value);
    return true;
  }
  // The commands that are one operation of the editor each.
  struct operation_row {
    juce::CommandID id;
    void (VelorProcessorEditor::*operation)();
  };
  // Holds only operations that take no argument and return nothing. showManual returns a result,
  // and copyModule needs the focused module, so these are left to the switch below.
  static constexpr operation_row operations[] = {
      {importBankCommand, &VelorProcessorEditor::importBank},
      {exportBankCommand, &VelorProcessorEditor::exportBank},
      {importPatchCommand, &VelorProcessorEditor::importToCurrentPatch},
      {exportPatchCommand, &VelorProcessorEditor::exportCurrentPatch},
      {renamePatchCommand, &VelorProcessorEditor::renameCurrentPatch},
      {copyPatchCommand, &VelorProcessorEditor::copyCurrentPatchToClipboard},
      {pastePatchCommand, &VelorProcessorEditor::pasteToCurrentPatch},
      {savePatchCommand, &VelorProcessorEditor::save},
      {autofillMatrixCommand, &VelorProcessorEditor::autofillMatrix},
      {randomizePatchCommand, &VelorProcessorEditor::randomizeCurrentPatch},
      {compactPatchCommand, &VelorProcessorEditor::compactCurrentPatch},
      {unmapMatrixCommand, &VelorProcessorEditor::unmapMatrix},
      {audioSettingsCommand, &VelorProcessorEditor::openSettings},
      {aboutCommand, &VelorProcessorEditor::showAboutDialog},
  };
  for (const auto& row : operations)
    if (row.id == id) {
      (this->*row.operation)();
      return true;
    }

  const int bankIndex = currentPatchNumber();
  switch (id) {
  case Std::copy:
    copyModule(focusedModule);
    return true;
  case Std::paste:
    pasteToModule(focusedModule);
    return true;
  case Std::undo:
  case Std::redo:
    if (id == Std::undo)
      processor->undo();
    else
      processor->redo();
    // Undo and redo move the position that isCommandEnabled compares, so the enables are refreshed
    // after the step and not before it.
    undoControlRefresh();
    return true;
  case resetBankCommand:
    // Both bank resets and the patch reset act on the processor directly, not through
    // pushTransaction.
    processor->resetBank();
    return true;
  case resetBankToFactoryCommand:
    processor->resetBankToFactory();
    return true;
  case resetPatchCommand:
    processor->resetCurrentPatch(patch_default());
    return true;
  case closeWindowCommand:
    // The plug-in's window belongs to its host.
    if (standalone)
      QELCloseWindow();
    // True in the plug-in as well: the command is registered there and counts as handled although
    // no window is closed.
    return true;
  case softwareRenderingCommand:
    // Toggles the stored value. The fallback of false must be the one isCommandTicked uses, so
    // that the first choice on fresh settings turns on what was shown without a tick.
    setUsesSoftwareRenderer(!settings()->getBoolValue("UseSoftwareRenderer", false));
    return true;
  case freezeFeedbackCommand:
    setFeedbackFreezesWhenInactive(!settings()->getBoolValue("FeedbackFreezeWhenInactive", false));
    return true;
  // At the ends of the bank there is nowhere to go: not handled.
  case nextPatchCommand:
    // The same bound as in isCommandEnabled, so bankSelectPatch gets programCount - 1 at most from
    // here.
    if (bankIndex >= VelorProcessor::programCount - 1)
      return false;
    bankSelectPatch(bankIndex + 1);
    return true;
  case previousPatchCommand:
    if (bankIndex < 1)
      return false;
    bankSelectPatch(bankIndex - 1);
    return true;
  case manualCommand:
    // The result is passed on, so a manual that could not be opened is reported as not handled.
    return showManual();
  case matrixViewCommand:
  case editorViewCommand:
    // A view flag: no undo step.
    setAdvancedView(id == editorViewCommand);
    // Follows setAdvancedView so that the refresh finds the new choice. Choosing the view already
    // shown runs through the same two calls.
    onViewChanged();
    return true;
  default:
    return false;
  }
}

// Menus ----------------------------------------------------------------------------------------

juce::StringArray VelorProcessorEditor::getMenuBarNames() {
  // The order is fixed by getMenuForIndex, which goes by position and ignores the name: a menu
  // inserted here shifts the cases there.
  return {"File", "Edit", "View", "Help"};
}

juce::PopupMenu VelorProcessorEditor::getMenuForIndex(int index, const juce::String&) {
  juce::PopupMenu menu;
  // An entry per command, 0 standing for a separator.
  const auto add = [this](juce::PopupMenu& m, std::initializer_list<juce::CommandID> ids) {
    for (const auto id : ids) {
      // 0 is free to mean a separator because the ids above start at 8192 and JUCE's standard ids
      // are not 0 either.
      if (id == 0)
        m.addSeparator();
      else
        m.addCommandItem(&commandManager, id);
    }
  };
  switch (index) {
  case 0:
    add(menu, {renamePatchCommand, savePatchCommand, 0, importPatchCommand, exportPatchCommand, 0, importBankCommand,
               exportBankCommand, resetBankCommand, resetBankToFactoryCommand});
    // The leading 0 separates these entries from the bank commands; the plug-in gets neither the
    // entries nor the line.
    if (standalone)
      add(menu, {0, audioSettingsCommand, 0, closeWindowCommand});
    break;
  case 1:
    add(menu, {Std::undo, Std::redo, 0, Std::copy, Std::paste, 0, copyPatchCommand, pastePatchCommand, 0,
               autofillMatrixCommand, unmapMatrixCommand, compactPatchCommand, randomizePatchCommand,
               resetPatchCommand});
    break;
  case 2: {
    add(menu, {previousPatchCommand, nextPatchCommand, 0, matrixViewCommand, editorViewCommand, 0});
    juce::PopupMenu appearance;
    // The same test as in getAllCommands, so Automatic is offered exactly where it is registered.
    if (QELSupportsSystemColourSchemeMode())
      add(appearance, {appearanceAutomaticCommand});
    add(appearance, {appearanceLightCommand, appearanceDarkCommand});
    menu.addSubMenu("Appearance", appearance);
    juce::PopupMenu scale;
    add(scale, {scale100Command, scale110Command, scale120Command, scale130Command, scale150Command});
    menu.addSubMenu("Scale", scale);
    add(menu, {softwareRenderingCommand, freezeFeedbackCommand, 0, realTimeFeedbackCommand, slowFeedbackCommand,
               disableFeedbackCommand});
    break;
  }
  case 3:
    add(menu, {aboutCommand, manualCommand});
    break;
  // An index beyond the four names gives an empty menu.
  default:
    break;
  }
  return menu;
}

// Every entry is a command item, which the command manager invokes itself.
void VelorProcessorEditor::menuItemSelected(int, int) {}
