/*
 * Builds menu trees from the metapatch tables and a patch's bytes, and shows them. Each builder
 * ORs its idBase with an ordinal, a mapping slot or a module and target pair, and addRow makes the
 * row from that. Sub-menus are filled first and then moved into the row that opens them. Bytes
 * taken from the patch are compared with the table sizes before they serve as an index. Showing is
 * separate from building: QELShowPopupMenu wraps the caller's callback in a guard and hands the
 * menu to a replaceable function or to the framework.
 */
#include "editor/QELPopupMenus.h"

#include "editor/QELColourScheme.h"
#include "editor/QELText.h"
#include "editor/components/QELPopupMenuItem.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <iterator>

namespace {

namespace mapping = metapatch_mappings_mapping_param;

// Passed as the colour of a row without a swatch; rows with one pass the ordinal of their colour
// value instead.
constexpr int noSwatch = 9;
constexpr size_t destinationCount = std::size(metapatch.destination_slots);

void addRow(juce::PopupMenu& menu, int id, const juce::String& title, const juce::String& shortName,
            const juce::String& description, int colour, bool ticked, juce::PopupMenu* subMenu = nullptr) {
  juce::PopupMenu::Item item;
  item.itemID = id;
  item.isTicked = ticked;
  // The component is reference counted: it goes when the last item that holds it does, so nothing
  // here deletes it.
  item.customComponent = juce::ReferenceCountedObjectPtr<juce::PopupMenu::CustomComponent>(
      new QELPopupMenuItem(title, shortName, description, colour));
  // This empties the caller's menu, so callers pass a local one that they don't use again.
  if (subMenu != nullptr)
    item.subMenu = std::make_unique<juce::PopupMenu>(std::move(*subMenu));
  menu.addItem(std::move(item));
}

// The value record of an ordinal; null for an ordinal the table does not hold (a byte from a file).
const metapatch_type_ordinal_value_t* valueWithOrdinal(const metapatch_type_t& type, int ordinal) {
  if (type.values == nullptr || ordinal < 0 || static_cast<uint64_t>(ordinal) >= type.value_count)
    return nullptr;
  // The ordinal serves as the index, and the entry found must carry the same ordinal. A table that
  // isn't in ordinal order thus gives null rather than some other value's record.
  const auto& value = type.values[ordinal];
  return value.ordinal == ordinal ? &value : nullptr;
}

// There is no range check on the slot here; callers stay below the section's slot count.
const uint8_t* mappingBytes(const patch_t& patch, int slot) {
  return patch.data + patch_section_offset[patch_section_mappings] + patch_mapping_slot_size * slot;
}

juce::String destinationModuleName(size_t number) {
  return QELText(metapatch.module_list_values[number].name);
}

// The module in a slot of the patch, or null when the slot's kind byte is outside the catalogue.
const metapatch_module_t* slotModule(const patch_t& patch, uint8_t section, uint8_t slot) {
  if (section >= patch_section_count || slot >= metapatch_section[section].slot_count)
    return nullptr;
  return metapatch_module(patch.data, {section, slot});
}

// Shared by the destination menu and the list of mappings to a parameter, so a parameter that is
// not offered as a destination lists no mappings either.
bool isModulatableContinuous(const metapatch_param_t& param) {
  return param.type != nullptr && param.type->modulatable && param.type->representation == metapatch_repr_continuous;
}

juce::PopupMenu destinationTargets(const metapatch_module_t& module, int number, int currentModule, int currentTarget,
                                   uint32_t idBase) {
  juce::PopupMenu targets;
  for (uint64_t k = 0; k < module.target_count; ++k) {
    const uint8_t target = module.targets[k];
    const char *name = nullptr, *shortName = nullptr, *description = nullptr;
    // Entries from metapatch_extra_target_base upwards index the module's extra targets, after
    // subtracting the base; lower ones are parameter indices.
    if (target >= metapatch_extra_target_base) {
      const uint64_t extra = target - metapatch_extra_target_base;
      if (extra >= module.extra_target_count)
        continue;
      const auto& e = module.extra_targets[extra];
      name = e.name, shortName = e.short_name, description = e.description;
    } else {
      // A skipped target still uses up its k, so the ids of later rows keep matching positions in
      // the target list.
      if (target >= module.param_count || !isModulatableContinuous(module.params[target]))
        continue;
      const auto& p = module.params[target];
      name = p.name, shortName = p.short_name, description = p.description;
    }
    // The low byte is the position in the target list, not the parameter index; a mapping's
    // destination_param byte counts the same way. With base 0x10000, module 3 and position 2 give
    // 0x10302. A position above 255 would run into the module's bits.
    const int id = static_cast<int>(idBase | (static_cast<uint32_t>(number) << 8) | static_cast<uint32_t>(k));
    addRow(targets, id, QELText(name), QELText(shortName), QELText(description), noSwatch,
           static_cast<int>(k) == currentTarget && number == currentModule);
  }
  return targets;
}

// A function-local static is constructed on first use, so it doesn't depend on the order in which
// other globals are initialised.
QELPopupMenuShower& popupMenuShower() {
  static QELPopupMenuShower shower;
  return shower;
}

} // namespace

bool QELPopupMenuAddItemFromOrdinalValueIfAvailable(juce::PopupMenu& menu, const metapatch_type_ordinal_value_t& value,
                                                    const metapatch_type_t& type, int currentOrdinal, patch_t* patch,
                                                    uint32_t idBase, const char* text) {
  metapatch_type_ordinal_value_format_data_t format{};
  // Both flags are set before the formatter runs, so a type without one gets an available row with
  // the catalogue's texts.
  format.keep_catalogue_text = 1;
  format.available = 1;
  if (type.ordinal_format != nullptr)
    type.ordinal_format(format, value.ordinal, &type, patch != nullptr ? patch->data : nullptr);
  if (!format.available)
    return false;

  const juce::String formattedName =
      format.keep_catalogue_text ? juce::String() : QELTextFromBuffer(format.text, sizeof format.text);
  const juce::String formattedDescription =
      format.keep_catalogue_text ? juce::String() : QELTextFromBuffer(format.description, sizeof format.description);
  juce::String title, shortName, description;
  if (text != nullptr) {
    title = QELText(text);
  } else {
    // A formatter may replace just one of the two texts: whichever it leaves empty falls back to
    // the catalogue. The short name comes from the catalogue in either case.
    title = formattedName.isNotEmpty() ? formattedName : QELText(value.name);
    shortName = QELText(value.short_name);
    description = formattedDescription.isNotEmpty() ? formattedDescription : QELText(value.description);
  }
  const bool swatch = type.type_class == metapatch_class_color && value.ordinal < QELColourSchemeColorCount;
  // The ordinal has to fit below the base's bit: base 0x100 with ordinal 5 gives 0x105.
  addRow(menu, static_cast<int>(idBase | value.ordinal), title, shortName, description,
         swatch ? value.ordinal : noSwatch, currentOrdinal == value.ordinal);
  return true;
}

juce::PopupMenu QELPopupMenuFromOrdinalType(const metapatch_type_t& type, int currentOrdinal, patch_t* patch,
                                            uint32_t idBase, const char* firstText) {
  juce::PopupMenu menu;
  if (type.values == nullptr)
    return menu;
  for (uint64_t i = 0; i < type.value_count; ++i) {
    const auto& value = type.values[i];
    // Values with a valid category index wait for the second loop, which puts them into that
    // category's sub-menu.
    if (value.category < type.category_count)
      continue;
    if (value.separator)
      menu.addSeparator();
    // Only table entry 0 can take firstText. If that entry belongs to a category or is
    // unavailable, the text isn't shown at all.
    QELPopupMenuAddItemFromOrdinalValueIfAvailable(menu, value, type, currentOrdinal, patch, idBase,
                                                   i == 0 ? firstText : nullptr);
  }
  const auto* current = valueWithOrdinal(type, currentOrdinal);
  for (uint64_t c = 0; c < type.category_count; ++c) {
    const auto& category = type.categories[c];
    if (category.member_count == 0)
      continue;
    juce::PopupMenu values;
    // The smaller of the stated count and the array's size bounds the loop, so a count that is too
    // large can't read past the members.
    for (uint64_t k = 0; k < std::min<uint64_t>(category.member_count, std::size(category.members)); ++k) {
      const auto* value = valueWithOrdinal(type, category.members[k]);
      if (value == nullptr)
        continue;
      if (value->separator)
        values.addSeparator();
      QELPopupMenuAddItemFromOrdinalValueIfAvailable(values, *value, type, currentOrdinal, patch, idBase, nullptr);
    }
    // The category's row is ticked too, so the current value can be found without opening each
    // sub-menu. An ordinal outside the table ticks no category.
    addRow(menu, QELMenuIdSubMenu, QELText(category.name), {}, QELText(category.description), noSwatch,
           current != nullptr && current->category == c, &values);
  }
  return menu;
}

juce::PopupMenu QELPopupMenuForDestinationParam(int currentModule, int currentTarget, patch_t* patch, uint32_t idBase) {
  juce::PopupMenu menu;
  if (patch == nullptr)
    return menu;
  // -1 equals no section index, so an unknown current module leaves every section row unticked.
  const int currentSection = currentModule >= 0 && static_cast<size_t>(currentModule) < destinationCount
                                 ? metapatch.destination_slots[currentModule].section
                                 : -1;
  for (uint8_t s = 0; s < patch_section_count; ++s) {
    const auto& section = metapatch_section[s];
    juce::PopupMenu modules;
    for (uint8_t slot = 0; slot < section.slot_count; ++slot) {
      const auto* module = slotModule(*patch, s, slot);
      if (module == nullptr || (section.typed && module->param_count == 1))
        continue;
      // A source byte of 0 counts as an unused mapping, as it does in
      // QELPopupMenuForMappingsToParam.
      if (s == patch_section_mappings && mappingBytes(*patch, slot)[mapping::source] == 0)
        continue;
      // The table has 32 entries per section: section 2, slot 5 is entry 69. The number found is
      // what mappings store as destination_module.
      const int number = metapatch.destination_number[s * 32 + slot];
      auto targets = destinationTargets(*module, number, currentModule, currentTarget, idBase);
      // A module with no usable target gets no row, and the same test below drops a section with
      // no modules, so no sub-menu opens empty.
      if (targets.getNumItems() == 0)
        continue;
      juce::String title = destinationModuleName(static_cast<size_t>(number));
      if (section.typed)
        title << " (" << QELText(module->name) << ")";
      addRow(modules, QELMenuIdSubMenu, title, {}, {}, noSwatch, number == currentModule, &targets);
    }
    if (modules.getNumItems() > 0)
      addRow(menu, QELMenuIdSubMenu, QELText(section.name), {}, {}, noSwatch, s == currentSection, &modules);
  }
  return menu;
}

juce::String QELValueSourceName(uint8_t source) {
  const auto* value = valueWithOrdinal(metapatch_type_value_source, source);
  return value != nullptr ? QELText(value->name) : juce::String();
}

juce::PopupMenu QELPopupMenuForMappingsToParam(metapatch_param_coords_t coords, patch_t* patch, uint32_t idBase) {
  juce::PopupMenu menu;
  if (patch == nullptr)
    return menu;
  const auto* module = slotModule(*patch, coords.section, coords.slot);
  if (module == nullptr || coords.param >= module->param_count ||
      !isModulatableContinuous(module->params[coords.param]))
    return menu;
  const uint8_t number = metapatch.destination_number[coords.section * 32 + coords.slot];
  for (int i = 0; i < patch_mapping_slot_count; ++i) {
    const uint8_t* bytes = mappingBytes(*patch, i);
    const uint8_t source = bytes[mapping::source];
    const uint8_t target = bytes[mapping::destination_param];
    // The order of these tests matters: target must be known to be below target_count before it
    // indexes the target list.
    if (source == 0 || source >= metapatch_type_value_source.value_count ||
        bytes[mapping::destination_module] != number || target >= module->target_count ||
        module->targets[target] != coords.param)
      continue;
    // Ids count slots from 0 and titles from 1: with base 0x20000, slot 4 has id 0x20004 and reads
    // "Mapping 5".
    addRow(menu, static_cast<int>(idBase | static_cast<uint32_t>(i)), "Mapping " + juce::String(i + 1), {},
           QELValueSourceName(source), noSwatch, false);
  }
  return menu;
}

juce::PopupMenu QELPopupMenuForMappingsImplyingValueSource(uint8_t source, patch_t* patch, uint32_t idBase) {
  juce::PopupMenu menu;
  if (patch == nullptr || source >= metapatch_type_value_source.value_count)
    return menu;
  for (int i = 0; i < patch_mapping_slot_count; ++i) {
    const uint8_t* bytes = mappingBytes(*patch, i);
    const uint8_t destination = bytes[mapping::destination_module];
    // One test covers both uses, so a mapping that reads the source twice still gets one row. The
    // destination is checked here because destinationModuleName indexes its table unchecked.
    if ((bytes[mapping::source] != source && bytes[mapping::sidechain] != source) || destination >= destinationCount)
      continue;
    addRow(menu, static_cast<int>(idBase | static_cast<uint32_t>(i)), "Mapping " + juce::String(i + 1), {},
           destinationModuleName(destination), noSwatch, false);
  }
  return menu;
}

void QELShowPopupMenu(juce::Component& target, juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                      std::function<void(int)> onResult) {
  menu.setLookAndFeel(&target.getLookAndFeel());
  auto guarded = [safeTarget = juce::Component::SafePointer<juce::Component>(&target),
                  onResult = std::move(onResult)](int result) {
    // The framework reports 0 for a menu dismissed without a choice, and that is passed on as
    // well, so onResult must expect it.
    if (safeTarget != nullptr && onResult)
      onResult(result);
  };
  // A replacement gets the guarded callback too, so the check that the target still exists holds
  // in either case.
  if (popupMenuShower())
    popupMenuShower()(menu, options, std::move(guarded));
  else
    menu.showMenuAsync(options, std::move(guarded));
}

void QELSetPopupMenuShower(QELPopupMenuShower shower) {
  popupMenuShower() = std::move(shower);
}
