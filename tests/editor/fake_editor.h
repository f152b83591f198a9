/*
 * Test doubles and helpers with which editor controls can be driven without a real editor window.
 * Events made by mouseAt go straight into a control's mouse handlers; the control then calls back
 * into FakeEditor, which logs the call as text and applies a pushed transaction to its own patch.
 * Menus opened on the way end up in a MenuCapture, where rowsOf and rowTitled turn them into plain
 * rows and the stored callbacks stand in for the user's choice. For looks, render paints a
 * component into an image whose pixels can be compared. FakeEditor never notifies a control of a
 * patch change, so a test passes on updates itself.
 */
#pragma once
// A QELEditor that keeps its own patch, applies transactions to it and records every call a control
// makes, for the parameter-control tests; plus synthesized mouse events and captured popup menus.

#include "editor/QELEditorInterfaces.h"
#include "editor/QELLookAndFeel.h"
#include "editor/QELPopupMenus.h"
#include "editor/components/QELPopupMenuItem.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace editor_test {

// The log strings are compared literally by tests, so changing a format such as "focus 1/1" breaks
// their expectations.
class FakeEditor : public QELEditor {
public:
  FakeEditor() : patch(patch_default()) {}

  void showHelp(const juce::String& title, const juce::String& help) override {
    calls.push_back("help " + title.toStdString());
    ++helpShown;
    helpTitle = title;
    helpText = help;
  }
  void hideHelp() override {
    calls.push_back("hide");
    ++helpHidden;
    // The texts are emptied but the counters stay, so a test can still tell that help was shown
    // earlier.
    helpTitle = helpText = {};
  }
  patch_t* currentPatch() override { return &patch; }
  int currentPatchNumber() const override { return 0; }
  void focusOnModule(metapatch_module_coords_t c) override {
    calls.push_back("focus " + std::to_string(c.section) + "/" + std::to_string(c.slot));
  }
  void pushTransaction(patch_transaction_t t) override {
    calls.push_back("push " + std::to_string(t.kind) + " " + std::to_string(t.section) + "/" + std::to_string(t.slot) +
                    "/" + std::to_string(t.param) + "=" + std::to_string(t.value));
    transactions.push_back(t);
    // A transaction counts as an undo step only outside coalescing: three pushes between "coalesce
    // on" and "coalesce off" add three transactions and no step.
    if (!coalescing)
      ++undoSteps;
    patch_update_t update;
    // The patch changes at once, so a test can read the new byte right after the push; the
    // resulting update is dropped, not forwarded.
    patch_transaction_process(patch.data, &t, 1, update);
  }
  void setTransactionCoalescence(bool on) override {
    calls.push_back(on ? "coalesce on" : "coalesce off");
    coalescing = on;
  }
  void copyModule(metapatch_module_coords_t) override {}
  void pasteToModule(metapatch_module_coords_t) override {}
  bool canCopyModule(metapatch_module_coords_t) override { return false; }
  bool canPasteToModule(metapatch_module_coords_t) override { return false; }
  void beginContinuousGesture(metapatch_param_coords_t) override { calls.push_back("begin"); }
  // Gesture values are logged only; the patch bytes stay as they were.
  void updateContinuousGesture(metapatch_param_coords_t, unsigned char value) override {
    calls.push_back("update " + std::to_string(value));
  }
  void endContinuousGesture(metapatch_param_coords_t) override { calls.push_back("end"); }
  void setTransientMonitorPoint(synth_dsp_monitor_point_t) override {}
  bool populateMenuWithMappingSettingsForValueSource(juce::PopupMenu& menu, uint8_t source, bool,
                                                     juce::String headerText) override {
    calls.push_back("mapping settings " + std::to_string(source) + " " + headerText.toStdString());
    // Sources 1 to 5 and 7 get an item; 0, 6 and 8 upwards return false with the menu untouched,
    // though the request is already in the log.
    if (source < 1 || (source > 5 && source != 7))
      return false;
    menu.addItem(0, "MIDI settings", false);
    return true;
  }
  void setSimpleMatrixIsAlternate(bool) override {}
  bool simpleMatrixIsAlternate() const override { return false; }

  // Returns a reference into the patch: writing through it leaves no log entry, transaction or
  // undo step.
  uint8_t& byte(metapatch_param_coords_t c) { return *patch_param(patch.data, c); }
  uint8_t& mappingByte(int slot, int param) {
    // Slots lie back to back from the section's start, so slot 2, param 1 is two slot sizes plus
    // one byte in. Neither index is checked.
    return patch.data[patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * slot + param];
  }
  // Forgets the recorded calls but keeps the patch, the coalescing flag and the help counters.
  void clearLog() {
    calls.clear();
    transactions.clear();
    undoSteps = 0;
  }

  patch_t patch;
  std::vector<std::string> calls;
  std::vector<patch_transaction_t> transactions;
  int undoSteps = 0;
  bool coalescing = false;
  juce::String helpTitle, helpText;
  int helpShown = 0, helpHidden = 0;
};

// A mouse event at (x, y) of `c`, with the press at `down` (defaults to the event's own position).
inline juce::MouseEvent mouseAt(juce::Component& c, float x, float y, juce::ModifierKeys mods = {},
                                std::optional<juce::Point<float>> down = {}, int clicks = 1) {
  const auto now = juce::Time::getCurrentTime();
  // Event and originator are the same component and both times are equal, so the event carries no
  // press duration; the final false says that the mouse was not dragged.
  return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {x, y}, mods,
                          juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now,
                          down.value_or(juce::Point<float>(x, y)), now, clicks, false);
}

inline const juce::ModifierKeys leftButton{juce::ModifierKeys::leftButtonModifier};
inline const juce::ModifierKeys rightButton{juce::ModifierKeys::rightButtonModifier};

// Captures the menus that QELShowPopupMenu would show, with their result callbacks.
class MenuCapture {
public:
  MenuCapture() {
    // The shower holds this pointer, so the capture must stay at one address until its destructor
    // removes the shower.
    QELSetPopupMenuShower(
        [this](const juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void(int)> result) {
          // The menu arrives by reference and is copied to outlive the call; menus[i] and
          // results[i] belong to the same popup.
          menus.push_back(menu);
          results.push_back(std::move(result));
        });
  }
  ~MenuCapture() { QELSetPopupMenuShower(nullptr); }

  std::vector<juce::PopupMenu> menus;
  std::vector<std::function<void(int)>> results;
};

// One row of a menu as the custom row shows it.
struct MenuRow {
  int id;
  std::string itemText; // the framework item's own text (empty for custom rows)
  std::string title, shortText, description;
  // Stays -1 for rows without a custom component.
  int colour;
  bool ticked;
  const juce::PopupMenu* subMenu;
  bool separator;
};

// The rows point into `menu`'s sub-menus: keep the menu alive while they are used.
inline std::vector<MenuRow> rowsOf(const juce::PopupMenu& menu) {
  std::vector<MenuRow> rows;
  for (juce::PopupMenu::MenuItemIterator it(menu); it.next();) {
    const auto& item = it.getItem();
    // The title starts as the item's own text, so plain items can be found by title too; a custom
    // component overwrites it below.
    MenuRow row{item.itemID,   item.text.toStdString(), item.text.toStdString(), {}, {}, -1,
                item.isTicked, item.subMenu.get(),      item.isSeparator};
    if (auto* custom = dynamic_cast<QELPopupMenuItem*>(item.customComponent.get())) {
      row.title = custom->text().toStdString();
      row.shortText = custom->shortText().toStdString();
      row.description = custom->description().toStdString();
      row.colour = custom->colour();
    }
    rows.push_back(row);
  }
  return rows;
}

// First match wins and a missing title gives null. The pointer refers into the given vector, which
// must outlive it and not grow.
inline const MenuRow* rowTitled(const std::vector<MenuRow>& rows, const std::string& title) {
  for (const auto& row : rows)
    if (row.title == title)
      return &row;
  return nullptr;
}

// The component drawn with a fresh look-and-feel of the scheme.
inline juce::Image render(juce::Component& c, uint32_t mode, QELColourSchemeColor accent) {
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(mode, accent));
  c.setLookAndFeel(lf.get());
  // At scale 1 an image pixel has the same coordinates as the component, which the pixel probes in
  // the tests rely on.
  auto image = c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
  // Detached before lf is destroyed at the end of the function. A look-and-feel the caller had set
  // on the component is gone afterwards.
  c.setLookAndFeel(nullptr);
  return image;
}

} // namespace editor_test
