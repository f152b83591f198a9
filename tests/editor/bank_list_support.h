#pragma once
// A bank delegate that holds 200 slots of name and colour, records every call the bank list makes,
// and names the temporary file of a dragged patch as the editor does, without writing it.

#include "editor/QELEditorInterfaces.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace editor_test {

// "%03d-<name>.velororu-patch" with the characters a file name cannot hold removed; a name that is
// nothing but those becomes "VelorVPatch<number>".
inline juce::String temporaryPatchFileName(int index, const char* name) {
  const juce::String removed = juce::String::fromUTF8("\"#@,;:<>*|?\\/'()$^\xC2\xB0&");
  juce::String kept = juce::String::fromUTF8(name).removeCharacters(removed);
  if (kept.isEmpty())
    kept = "VelorVPatch" + juce::String(index + 1);
  return juce::String::formatted("%03d-", index + 1) + kept + ".velororu-patch";
}

class FakeBankDelegate : public QELBankComponentDelegate {
public:
  FakeBankDelegate() {
    for (size_t k = 0; k < slots.size(); ++k)
      setSlot(static_cast<int>(k), ("Patch " + std::to_string(k + 1)).c_str(), static_cast<uint8_t>(k % 9));
  }

  patch_metadata_t bankMetadataForPatch(int index) override {
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)]
                                                                : patch_metadata_t{};
  }
  void bankSelectPatch(int index) override {
    calls.push_back("select " + std::to_string(index));
    current = index;
  }
  int bankCurrentPatchNumber() override { return current; }
  void bankShowPopupMenuForPatch(int index, const juce::MouseEvent&) override {
    calls.push_back("menu " + std::to_string(index));
  }
  void bankMovePatch(int from, int to) override {
    calls.push_back("move " + std::to_string(from) + " " + std::to_string(to));
  }
  juce::String bankExportCurrentPatchToTemporaryFile() override {
    calls.push_back("export");
    if (!exportSucceeds)
      return {};
    return temporaryFolder.getChildFile(temporaryPatchFileName(current, slots[static_cast<size_t>(current)].name))
        .getFullPathName();
  }

  void setSlot(int index, const char* name, uint8_t colour) {
    patch_metadata_t& slot = slots[static_cast<size_t>(index)];
    std::memset(slot.name, 0, sizeof slot.name);
    std::strncpy(slot.name, name, sizeof slot.name - 1);
    slot.color = colour;
  }

  std::array<patch_metadata_t, 200> slots{};
  int current = 0;
  bool exportSucceeds = true;
  juce::File temporaryFolder{"/nonexistent/velor-temporary"};
  std::vector<std::string> calls;
};

} // namespace editor_test
