#pragma once
// Helpers of the advanced-view tests: a fake editor that also records monitor points and the module
// clipboard, catalogue-free parameter records, and a stepped timer clock.

#include "tests/editor/fake_editor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

namespace advanced_test {

using editor_test::leftButton;
using editor_test::mouseAt;
using editor_test::rightButton;

class AdvancedFakeEditor : public editor_test::FakeEditor {
public:
  void setTransientMonitorPoint(synth_dsp_monitor_point_t point) override {
    monitorPoints.push_back(static_cast<int>(point));
  }
  void copyModule(metapatch_module_coords_t c) override { calls.push_back("copy " + slotText(c)); }
  void pasteToModule(metapatch_module_coords_t c) override { calls.push_back("paste " + slotText(c)); }
  bool canCopyModule(metapatch_module_coords_t) override { return canCopy; }
  bool canPasteToModule(metapatch_module_coords_t) override { return canPaste; }

  // Undo steps of the recorded transactions: a push with coalescence off opens one.
  static std::string slotText(metapatch_module_coords_t c) {
    return std::to_string(c.section) + "/" + std::to_string(c.slot);
  }

  std::vector<int> monitorPoints;
  bool canCopy = true;
  bool canPaste = false;
};

// A range type and a parameter of it, outside the catalogue, for controls tested on their own.
struct RangeParam {
  RangeParam(uint8_t minimum, uint8_t maximum)
      : type{"test_range", nullptr, nullptr, 0, nullptr, 0, 0, minimum, maximum, metapatch_class_plain,
             metapatch_repr_range, nullptr, 0, nullptr, minimum},
        param{"test", "Test", "Test", "A test range", 0, 0, 0, 1, &type, minimum} {}
  metapatch_type_t type;
  metapatch_param_t param;
};

// A left press at (x, y) answered by a drag to (x, y + dy) and the release there.
inline juce::MouseEvent dragFrom(juce::Component& c, float x, float y, float dy) {
  return mouseAt(c, x, y + dy, leftButton, juce::Point<float>(x, y));
}

// Every section filled: a module in every typed slot and a mapping in every mapping slot.
inline void fillEverySection(uint8_t* data) {
  const auto set = [data](metapatch_param_coords_t c, uint8_t value) {
    patch_update_t ignored;
    const auto t = patch_transaction_set(c, value);
    patch_transaction_process(data, &t, 1, ignored);
  };
  for (uint8_t s = 0; s < 3; ++s)
    set({patch_section_osc, s, 0}, static_cast<uint8_t>(34 + s)); // sine, triangle, square
  for (uint8_t s = 0; s < 5; ++s)
    set({patch_section_fx, s, 0}, static_cast<uint8_t>(7 + s));
  for (uint8_t s = 0; s < 16; ++s)
    set({patch_section_mod, s, 0}, static_cast<uint8_t>(1 + s % 8));
  for (int s = 0; s < 32; ++s) {
    uint8_t* mapping = data + patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * s;
    mapping[0] = static_cast<uint8_t>(2 + s % 10); // source
    mapping[1] = metapatch.destination_number[patch_section_osc * 32];
    mapping[2] = 0; // its first target
    mapping[3] = 127;
  }
}

inline void fillEverySection(AdvancedFakeEditor& editor) {
  fillEverySection(editor.patch.data);
  editor.clearLog();
}

// Colour `id` of the look-and-feel of the scheme `mode` with the green accent.
inline uint32_t schemeColour(uint32_t mode, int id) {
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(mode, QELColourSchemeColorGreen));
  return lf->findColour(id).getARGB();
}

} // namespace advanced_test
