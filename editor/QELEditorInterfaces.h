#pragma once
// The five interfaces through which editor components reach the rest of the system. Components
// never hold the editor itself; they receive one of these at construction. Nobody deletes an
// object through them: each lives exactly as long as the editor or view that implements it.

#include "engine/voice/synth_dsp_snapshot.h"
#include "patch/patch.h"
#include "patch/patch_default.h"
#include "patch/patch_transaction.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

// What components may ask of the editor.
class QELEditor {
public:
  // Help of the hovered element, shown in the status bar; hideHelp clears it.
  virtual void showHelp(const juce::String& title, const juce::String& help) = 0;
  virtual void hideHelp() = 0;
  // The processor's live current patch: read it, never write it.
  virtual patch_t* currentPatch() = 0;
  // Bank slot 0..199 of the current patch.
  virtual int currentPatchNumber() const = 0;
  virtual void focusOnModule(metapatch_module_coords_t coords) = 0;
  // The only way to change the patch: one undo step (unless coalescence is on), applied at once,
  // propagated to the views and the host within 30 ms.
  virtual void pushTransaction(patch_transaction_t transaction) = 0;
  // While on, pushTransaction records no undo step: a whole gesture becomes one.
  virtual void setTransactionCoalescence(bool on) = 0;
  virtual void copyModule(metapatch_module_coords_t coords) = 0;
  virtual void pasteToModule(metapatch_module_coords_t coords) = 0;
  virtual bool canCopyModule(metapatch_module_coords_t coords) = 0;
  virtual bool canPasteToModule(metapatch_module_coords_t coords) = 0;
  // Host change gestures of the host parameter bound to the byte, if any.
  virtual void beginContinuousGesture(metapatch_param_coords_t coords) = 0;
  virtual void updateContinuousGesture(metapatch_param_coords_t coords, unsigned char value) = 0;
  virtual void endContinuousGesture(metapatch_param_coords_t coords) = 0;
  // 0..10 overrides the selected monitor point while held; 11 hands monitoring back.
  virtual void setTransientMonitorPoint(synth_dsp_monitor_point_t point) = 0;
  // Appends a value source's MIDI-mapping settings and returns true; false, adding nothing, for a
  // source without one.
  virtual bool populateMenuWithMappingSettingsForValueSource(juce::PopupMenu& menu, uint8_t source,
                                                             bool headerWanted, juce::String headerText) = 0;
  virtual void setSimpleMatrixIsAlternate(bool alternate) = 0;
  virtual bool simpleMatrixIsAlternate() const = 0;
};

// The two patch views, as the editor talks to the visible one.
class QELEditorView {
public:
  virtual void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) = 0;
  virtual void clearFeedback() = 0;
  // Per flat slot: 32 unchanged, 33 whole slot, else the index of the one changed parameter.
  virtual void patchDidUpdate(const patch_update_t& update) = 0;
  virtual void moduleDidFocus(metapatch_module_coords_t coords) = 0;
};

// What the bank list asks of the editor.
class QELBankComponentDelegate {
public:
  // Name and colour of a bank slot; outside 0..199 an empty name and colour 0.
  virtual patch_metadata_t bankMetadataForPatch(int index) = 0;
  virtual void bankSelectPatch(int index) = 0;
  virtual int bankCurrentPatchNumber() = 0;
  virtual void bankShowPopupMenuForPatch(int index, const juce::MouseEvent& event) = 0;
  virtual void bankMovePatch(int from, int to) = 0;
  // Full path of a temporary patch file of the current patch, or empty when writing failed.
  virtual juce::String bankExportCurrentPatchToTemporaryFile() = 0;
};

// What a module panel asks of its column.
class QELModuleComponentContainer {
public:
  virtual bool isHorizontal() const = 0;
  virtual void autoScrollFromModule(const juce::MouseEvent& event) = 0;
  virtual void mouseDownFromModule(const juce::MouseEvent& event) = 0;
  virtual void mouseDragFromModule(const juce::MouseEvent& event) = 0;
  virtual void mouseUpFromModule(const juce::MouseEvent& event) = 0;
};

// The editor's shared services.
class QELShared {
public:
  // The user settings of the processor's settings file; never null while the processor lives.
  virtual juce::PropertySet* settings() = 0;
  virtual juce::ApplicationCommandManager* applicationCommandManager() = 0;
  virtual juce::MenuBarModel* menuBarModel() = 0;
  virtual void appearanceDidUpdate() = 0;
  virtual void setColourSchemeColor(uint32_t color) = 0;
};
