#pragma once
// Base of every control that shows and edits one patch parameter. A control never writes patch
// bytes: it reads through the editor's current patch and changes values with transactions.

#include "editor/QELEditorInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// The control a parameter gets, by its value type.
enum class QELParamControlKind { blank, spinner, knob, selector, checkbox, switchbox };
QELParamControlKind QELParamControlKindFor(const metapatch_param_t& param);

class QELParamComponent : public juce::Component {
public:
  QELParamComponent(QELEditor& editor, metapatch_param_coords_t coords, const metapatch_param_t& param);

  // The patch now holds `value` for parameter `paramIndex` of the control's slot.
  virtual void update(uint8_t value, int paramIndex);
  virtual void moduleFocusDidChange(bool focused);
  // Live feedback stopped: forget live values.
  virtual void clearFeedback();
  virtual void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot);
  virtual void pushSetParamTransaction(uint8_t value);
  virtual void pushResetParamTransaction();

  // Refreshes the control when the update touches its parameter (the simple view's path).
  void patchDidUpdate(const patch_update_t& update);

  metapatch_param_coords_t coords() const { return coords_; }
  const metapatch_param_t& param() const { return param_; }
  bool isHovered() const { return hover_; }

  void paint(juce::Graphics& g) override;
  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;

protected:
  // The base's mouse-exit handling without an event: hover cleared, help hidden (enabled only).
  void endHover();
  juce::String paramName() const;
  juce::String paramDescription() const;
  // Frame of switch boxes, spinners and selectors: accent while pressed, shade when hovered, else
  // the shade blended toward the background.
  juce::Colour frameColour(bool pressed) const;
  // Runs the control's mouse-exit handling (help hidden), then shows `menu` at the control;
  // `onResult` runs later, for results above 0 and only while the control exists.
  void showContextMenu(const juce::MouseEvent& event, juce::PopupMenu menu, std::function<void(int)> onResult);
  // A context menu with "Reset" alone.
  void showResetMenu(const juce::MouseEvent& event);
  // While a button is held, the hover flag follows whether the pointer is inside; true when it
  // changed.
  bool trackHoverWhilePressed(const juce::MouseEvent& event);
  static bool isLeft(const juce::MouseEvent& event) { return event.mods.isLeftButtonDown(); }
  static bool isRight(const juce::MouseEvent& event) { return event.mods.isRightButtonDown(); }

  QELEditor& editor_;
  const metapatch_param_coords_t coords_;
  const metapatch_param_t& param_;
  bool hover_ = false;
};

// Pushes a new mapping with the catalogue's defaults and the given source, destination and amount
// 127: the source first with coalescence off, the rest with it on, so the whole addition is one
// undo step. It goes into `slot`, the free slot the menu offering it found, while that slot is
// still free; a program change may have filled it while the menu was open, and then it goes into
// the first slot free now. Returns the slot filled, or patch_mapping_slot_count when none is free.
uint8_t QELPushNewMapping(QELEditor& editor, uint8_t slot, uint8_t source, uint8_t destinationModule,
                          uint8_t destinationParam);
