// Whole-patch operations and the module clipboard.
// PLACEHOLDER: replaced by the patch operations work.

#include "editor/VelorProcessorEditor.h"

// The module clipboard comes with the patch operations: until then nothing can be copied.
void VelorProcessorEditor::copyModule(metapatch_module_coords_t) {}

void VelorProcessorEditor::pasteToModule(metapatch_module_coords_t) {}

bool VelorProcessorEditor::canCopyModule(metapatch_module_coords_t) {
  return false;
}

bool VelorProcessorEditor::canPasteToModule(metapatch_module_coords_t) {
  return false;
}

void VelorProcessorEditor::save() {}
void VelorProcessorEditor::renameCurrentPatch() {}
void VelorProcessorEditor::copyCurrentPatchToClipboard() {}
void VelorProcessorEditor::pasteToCurrentPatch() {}
void VelorProcessorEditor::compactCurrentPatch() {}
void VelorProcessorEditor::randomizeCurrentPatch() {}
void VelorProcessorEditor::autofillMatrix() {}
void VelorProcessorEditor::unmapMatrix() {}
