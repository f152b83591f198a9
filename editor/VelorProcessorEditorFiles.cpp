// Patch and bank files, drag and drop, the bank row menu.
// PLACEHOLDER: replaced by the files work.

#include "editor/VelorProcessorEditor.h"

// The row menu arrives with the patch file operations.
void VelorProcessorEditor::bankShowPopupMenuForPatch(int, const juce::MouseEvent&) {}

// Patch files arrive with the patch and bank file operations.
juce::String VelorProcessorEditor::bankExportCurrentPatchToTemporaryFile() {
  return {};
}

bool VelorProcessorEditor::isInterestedInFileDrag(const juce::StringArray&) {
  return false;
}

void VelorProcessorEditor::filesDropped(const juce::StringArray&, int, int) {}

void VelorProcessorEditor::importBank() {}
void VelorProcessorEditor::exportBank() {}
void VelorProcessorEditor::importToCurrentPatch() {}
void VelorProcessorEditor::exportCurrentPatch() {}
bool VelorProcessorEditor::importBankFromFilename(const juce::String&) { return false; }
bool VelorProcessorEditor::importPatchFromFilename(const juce::String&) { return false; }
void VelorProcessorEditor::showAboutDialog() {}
bool VelorProcessorEditor::showManual() { return false; }
