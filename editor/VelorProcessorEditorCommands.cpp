// The editor's commands and its menu bar.
// PLACEHOLDER: replaced by the commands work.

#include "editor/VelorProcessorEditor.h"

juce::ApplicationCommandManager* VelorProcessorEditor::applicationCommandManager() {
  return &commandManager;
}

juce::MenuBarModel* VelorProcessorEditor::menuBarModel() {
  return this;
}

void VelorProcessorEditor::refreshCommandStates() {
  commandManager.commandStatusChanged();
}

juce::ApplicationCommandTarget* VelorProcessorEditor::getNextCommandTarget() {
  return nullptr;
}

void VelorProcessorEditor::getAllCommands(juce::Array<juce::CommandID>&) {}

void VelorProcessorEditor::getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&) {}

bool VelorProcessorEditor::perform(const InvocationInfo&) {
  return false;
}

juce::StringArray VelorProcessorEditor::getMenuBarNames() {
  return {};
}

juce::PopupMenu VelorProcessorEditor::getMenuForIndex(int, const juce::String&) {
  return {};
}

void VelorProcessorEditor::menuItemSelected(int, int) {}
