#pragma once
// Popup menus built from the catalogue and the current patch. The builders only build: a row's
// meaning is encoded in its item id, which the caller decodes when the menu returns. Every row is a
// QELPopupMenuItem; rows that open a sub-menu have the id -1.

#include "patch/metapatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// Item id bases, one per builder, so that one result callback can tell combined menus apart.
inline constexpr uint32_t QELMenuIdOrdinal = 0x100;            // OR ordinal
inline constexpr uint32_t QELMenuIdDestination = 0x10000;      // OR destination module << 8 OR target index
inline constexpr uint32_t QELMenuIdMappingsToParam = 0x20000;  // OR mapping slot
inline constexpr uint32_t QELMenuIdMappingsOfSource = 0x40000; // OR mapping slot
inline constexpr int QELMenuIdSubMenu = -1;
// currentModule / currentTarget / currentOrdinal of a menu with nothing ticked.
inline constexpr int QELMenuNoCurrent = 255;

// Adds the row of one ordinal value unless the type's ordinal formatter reports it unavailable.
// `text`, when given, replaces the title and drops the short name and description.
bool QELPopupMenuAddItemFromOrdinalValueIfAvailable(juce::PopupMenu& menu, const metapatch_type_ordinal_value_t& value,
                                                    const metapatch_type_t& type, int currentOrdinal, patch_t* patch,
                                                    uint32_t idBase, const char* text);

// The values of an enumerated type: uncategorised values at the top, then one sub-menu per category.
juce::PopupMenu QELPopupMenuFromOrdinalType(const metapatch_type_t& type, int currentOrdinal, patch_t* patch,
                                            uint32_t idBase, const char* firstText);

// Every modulation destination of the patch, by section and module slot.
juce::PopupMenu QELPopupMenuForDestinationParam(int currentModule, int currentTarget, patch_t* patch, uint32_t idBase);

// Name of a value source ("Control A"); empty for a byte outside the catalogue.
juce::String QELValueSourceName(uint8_t source);

// The mapping slots whose destination is the parameter at `coords`.
juce::PopupMenu QELPopupMenuForMappingsToParam(metapatch_param_coords_t coords, patch_t* patch, uint32_t idBase);

// The mapping slots that read `source` as source or sidechain.
juce::PopupMenu QELPopupMenuForMappingsImplyingValueSource(uint8_t source, patch_t* patch, uint32_t idBase);

// Shows `menu` asynchronously with the target's look-and-feel. `onResult` runs only while the
// target still exists: a control rebuilt while its menu is open is never called back.
void QELShowPopupMenu(juce::Component& target, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                      std::function<void(int)> onResult);

// Replaces how QELShowPopupMenu puts a menu on screen (tests capture menus instead); an empty
// function restores the framework's asynchronous menu.
using QELPopupMenuShower =
    std::function<void(const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void(int)>)>;
void QELSetPopupMenuShower(QELPopupMenuShower shower);
