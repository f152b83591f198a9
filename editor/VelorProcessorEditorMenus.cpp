// The toolbar's popup menus and the mapping menus.
// PLACEHOLDER: replaced by the toolbar menus work.

#include "editor/VelorProcessorEditor.h"

// The mapping menus come with the toolbar and mapping menus: no source offers settings yet.
bool VelorProcessorEditor::populateMenuWithMappingSettingsForValueSource(juce::PopupMenu&, uint8_t, bool,
                                                                         juce::String) {
  return false;
}
