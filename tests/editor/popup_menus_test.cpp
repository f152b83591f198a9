// The popup-menu builders over the catalogue and a patch, and the custom popup row.

#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELText.h"
#include "editor/components/QELPopupMenuItem.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

namespace {

using editor_test::MenuRow;
using editor_test::rowsOf;
using editor_test::rowTitled;

namespace mapping = metapatch_mappings_mapping_param;

uint8_t* slotBytes(patch_t& patch, uint8_t section, uint8_t slot) {
  return metapatch_module_param(patch.data, {section, slot});
}

void setModule(patch_t& patch, uint8_t section, uint8_t slot, uint8_t ordinal) {
  patch_update_t update;
  const auto t = patch_transaction_set({section, slot, 0}, ordinal);
  patch_transaction_process(patch.data, &t, 1, update);
}

TEST(PopupMenus, ColourTypeIsFlatWithSwatchesAndTheCurrentTicked) {
  const auto rows = rowsOf(QELPopupMenuFromOrdinalType(metapatch_type_color, 3, nullptr, QELMenuIdOrdinal, nullptr));
  ASSERT_EQ(rows.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(rows[i].id, 0x100 | i);
    EXPECT_EQ(rows[i].colour, i); // swatch of the accent equal to the ordinal
    EXPECT_EQ(rows[i].ticked, i == 3);
    EXPECT_TRUE(rows[i].itemText.empty());
  }
  EXPECT_EQ(rows[3].title, "Yellow");
  // Any other type draws no swatch.
  for (const auto& row : rowsOf(QELPopupMenuFromOrdinalType(metapatch_type_lfo_shape, 0, nullptr, 0x100, nullptr)))
    EXPECT_EQ(row.colour, 9);
}

TEST(PopupMenus, CategoriesBecomeSubMenusTickedAlongTheCurrentValue) {
  const auto& type = metapatch_type_osc_type;
  const auto menu = QELPopupMenuFromOrdinalType(type, 2, nullptr, QELMenuIdOrdinal, "None");
  const auto rows = rowsOf(menu);
  // The uncategorised "None" first, given the first text and no short name or description.
  ASSERT_GE(rows.size(), 1 + type.category_count);
  EXPECT_EQ(rows[0].id, 0x100);
  EXPECT_EQ(rows[0].title, "None");
  EXPECT_EQ(rows[0].shortText, "");
  const auto* exciters = rowTitled(rows, "Exciters");
  ASSERT_NE(exciters, nullptr);
  EXPECT_EQ(exciters->id, -1);
  EXPECT_TRUE(exciters->ticked); // Wind (2) is an exciter
  EXPECT_FALSE(rowTitled(rows, "Noise")->ticked);
  const auto inner = rowsOf(*exciters->subMenu);
  ASSERT_EQ(inner.size(), 3u);
  EXPECT_EQ(inner[1].id, 0x102);
  EXPECT_EQ(inner[1].title, "Wind");
  EXPECT_EQ(inner[1].description, "Wind noise generator");
  EXPECT_TRUE(inner[1].ticked);
  // A current ordinal outside the table (a byte from a file) ticks nothing.
  for (int current : {0x80, 255, -1}) {
    for (const auto& row : rowsOf(QELPopupMenuFromOrdinalType(type, current, nullptr, 0x100, nullptr)))
      EXPECT_FALSE(row.ticked) << current << " " << row.title;
  }
}

// Value sources of empty modulator slots are left out; the others carry the module's name.
TEST(PopupMenus, ValueSourcesOfEmptyModulatorsAreLeftOut) {
  patch_t patch = patch_default();
  setModule(patch, patch_section_mod, 2, metapatch_mod::lfo); // MOD1 holds the default's simple LFO
  const auto menu = QELPopupMenuFromOrdinalType(metapatch_type_value_source, 0, &patch, 0x100, nullptr);
  const auto rows = rowsOf(menu);
  std::vector<MenuRow> all;
  for (const auto& row : rows) {
    if (row.subMenu == nullptr) {
      all.push_back(row);
      continue;
    }
    for (const auto& inner : rowsOf(*row.subMenu))
      all.push_back(inner);
  }
  std::vector<std::string> modulators;
  for (const auto& row : all)
    if ((row.id & 0xFF) >= 12 && (row.id & 0xFF) <= 27)
      modulators.push_back(std::to_string(row.id & 0xFF) + " " + row.title);
  EXPECT_EQ(modulators, (std::vector<std::string>{"12 MOD1 (Simple LFO)", "14 MOD3 (Advanced LFO)"}));
}

TEST(PopupMenus, DestinationsBySectionAndSlot) {
  patch_t patch = patch_default();
  setModule(patch, patch_section_mod, 1, metapatch_mod::env); // destination module 17
  setModule(patch, patch_section_osc, 0, 0);                  // an empty oscillator slot
  slotBytes(patch, patch_section_osc, 1)[0] = 0x80;           // a kind byte the catalogue does not know

  const auto menu = QELPopupMenuForDestinationParam(17, 5, &patch, QELMenuIdDestination);
  const auto sections = rowsOf(menu);
  const auto* modulators = rowTitled(sections, "Modulators");
  ASSERT_NE(modulators, nullptr);
  EXPECT_TRUE(modulators->ticked);
  EXPECT_FALSE(rowTitled(sections, "General")->ticked);
  const auto modules = rowsOf(*modulators->subMenu);
  const auto* env = rowTitled(modules, "MOD2 (DAHDSR Envelope)");
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(env->ticked);
  const auto targets = rowsOf(*env->subMenu);
  ASSERT_EQ(targets.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(targets[k].id, 0x10000 | (17 << 8) | k);
    EXPECT_EQ(targets[k].ticked, k == 5);
  }
  EXPECT_EQ(targets[5].id, 0x11105);

  // Oscillators: slot 1 is empty, slot 2 unknown; whatever slot 3 holds, no row for those two.
  if (const auto* oscillators = rowTitled(sections, "Oscillators")) {
    for (const auto& row : rowsOf(*oscillators->subMenu))
      EXPECT_EQ(row.title.rfind("OSC3", 0), 0u) << row.title;
  }
  // Mappings: one row per used slot, named by the module list alone.
  const auto mappings = rowsOf(*rowTitled(sections, "Mappings")->subMenu);
  ASSERT_EQ(mappings.size(), 3u);
  EXPECT_EQ(mappings[0].title, "Mapping 1");
  // The general section's modules keep their module-list names.
  EXPECT_NE(rowTitled(rowsOf(*rowTitled(sections, "General")->subMenu), "Patch"), nullptr);
  // No current destination ticks nothing at any level.
  for (const auto& row : rowsOf(QELPopupMenuForDestinationParam(255, 255, &patch, 0x10000)))
    EXPECT_FALSE(row.ticked);
}

TEST(PopupMenus, MappingsOfAParameterAndOfAValueSource) {
  patch_t patch = patch_default(); // mapping 3: Control B -> Patch fine pitch, sidechain MOD1
  const metapatch_param_coords_t fine{patch_section_general, metapatch_general::general,
                                      metapatch_general_general_param::fine};
  auto rows = rowsOf(QELPopupMenuForMappingsToParam(fine, &patch, QELMenuIdMappingsToParam));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 0x20000 | 2);
  EXPECT_EQ(rows[0].title, "Mapping 3");
  EXPECT_EQ(rows[0].description, "Control B");

  rows = rowsOf(QELPopupMenuForMappingsImplyingValueSource(12, &patch, QELMenuIdMappingsOfSource));
  ASSERT_EQ(rows.size(), 1u); // read as sidechain
  EXPECT_EQ(rows[0].id, 0x40000 | 2);
  EXPECT_EQ(rows[0].description, "Patch");

  // Bytes from a damaged file: a source of 0x80 and a destination module of 0x80 give no rows,
  // and sources from 47 up give an empty menu.
  auto* bytes = patch.data + patch_section_offset[patch_section_mappings] + 2 * patch_mapping_slot_size;
  bytes[mapping::source] = 0x80;
  EXPECT_EQ(QELPopupMenuForMappingsToParam(fine, &patch, 0x20000).getNumItems(), 0);
  bytes[mapping::source] = 3;
  bytes[mapping::destination_module] = 0x80;
  EXPECT_EQ(QELPopupMenuForMappingsImplyingValueSource(3, &patch, 0x40000).getNumItems(), 0);
  EXPECT_EQ(QELPopupMenuForMappingsImplyingValueSource(47, &patch, 0x40000).getNumItems(), 0);
  EXPECT_EQ(QELPopupMenuForMappingsImplyingValueSource(0x80, &patch, 0x40000).getNumItems(), 0);
  // A parameter that cannot be modulated has no mappings menu.
  const metapatch_param_coords_t glideType{patch_section_general, 0, metapatch_general_general_param::glide_type};
  EXPECT_EQ(QELPopupMenuForMappingsToParam(glideType, &patch, 0x20000).getNumItems(), 0);
}

// Fixed text buffers hold UTF-8 that a formatter may have cut inside a character.
TEST(Texts, BuffersAreReadAsUtf8CutAtWholeCharacters) {
  struct Case {
    const char* bytes;
    size_t capacity;
    const char* text;
  };
  const Case cases[] = {
      {"Pan \xc2\xb0", 7, "Pan \xc2\xb0"}, // a whole two-byte character
      {"Pan \xc2\xb0", 5, "Pan "},         // the character cut by the buffer's end
      {"\xe2\x86\x92 x", 2, ""},           // a three-byte character cut
      {"ab\0cd", 5, "ab"},                 // up to the zero
  };
  for (const auto& c : cases)
    EXPECT_EQ(QELTextFromBuffer(c.bytes, c.capacity), juce::String::fromUTF8(c.text)) << c.text;
  EXPECT_EQ(QELText(nullptr), juce::String());
  EXPECT_EQ(QELText("Geometry \xe2\x86\x92").length(), 10);
}

TEST(PopupMenuItem, IdealSize) {
  struct Case {
    const char *text, *shortText, *description;
    int height;
  };
  const Case cases[] = {{"Mapping 3", "", "Control B", 34},
                        {"Yellow", "Yellow", "", 20},
                        {"Last focused modulator", "", "", 20},
                        {"Glide time", "GLIDE", "The time taken to smoothly transition between two notes", 34}};
  for (const auto& c : cases) {
    QELPopupMenuItem row(c.text, c.shortText, c.description, 9);
    int w = 10, h = 0;
    row.getIdealSize(w, h);
    EXPECT_EQ(h, c.height) << c.text;
    const float titleWidth = QELFont(14.0f, true, -0.03f).getStringWidthFloat(c.text) +
                             QELFont(12.0f, true, -0.03f).getStringWidthFloat(c.shortText);
    const int title = juce::roundToInt(titleWidth);
    EXPECT_GE(w, title + 12 + 16) << c.text;
    // The row is set inside the menu's 2-pixel border; painting keeps 20 pixels left of the texts
    // and 11 right of them: what remains holds the title with its short text, and the description.
    const float room = static_cast<float>(w - 2 * 2 - 20 - 11);
    EXPECT_GE(room, titleWidth) << c.text;
    EXPECT_GE(room, QELFont(11.0f, false, -0.02f).getStringWidthFloat(c.description)) << c.text;
    int wide = 500, ignored = 0;
    row.getIdealSize(wide, ignored);
    EXPECT_EQ(wide, 516) << c.text; // a wider request only gains the 16 of every row
  }
}

// Row 100 x 20: swatch (7, 6, 8, 8) in the light accent with a dark outline; the highlight fill.
TEST(PopupMenuItem, SwatchAndHighlightPixels) {
  for (uint32_t mode : {0u, 1u}) {
    auto lf = MakeQELLookAndFeel(QELMakeColourScheme(mode, QELColourSchemeColorBlue));
    QELPopupMenuItem row("Red", "Red", "", QELColourSchemeColorRed);
    row.setLookAndFeel(lf.get());
    row.setBounds(0, 0, 100, 20);
    auto image = row.createComponentSnapshot(row.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getPixelAt(11, 10).getARGB(), 0xFFDF6461u) << mode; // light red, whatever the mode
    const auto outline = image.getPixelAt(7, 10);                       // the dark red outline, half a pixel wide here
    EXPECT_NE(outline.getARGB(), 0xFFDF6461u) << mode;
    EXPECT_GT(outline.getRed(), outline.getGreen() + 60) << mode;
    EXPECT_LT(outline.getGreen(), 0xC8) << mode;
    row.setHighlighted(true);
    image = row.createComponentSnapshot(row.getLocalBounds(), true, 1.0f);
    editor_test::savePng(image, "popup-row-highlighted-mode" + juce::String(mode) + ".png");
    EXPECT_EQ(image.getPixelAt(60, 17).getARGB(), 0xFF008ECDu) << mode; // A2 of blue, light and dark alike
    row.setLookAndFeel(nullptr);
  }
}

} // namespace
