// The destination selector: its texts, invalid destinations, the menu's transactions and its box.

#include "editor/components/QELParamDestinationSelector.h"
#include "patch/metapatch_modules.h"
#include "tests/editor/advanced_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using advanced_test::AdvancedFakeEditor;
using advanced_test::leftButton;
using advanced_test::mouseAt;
using advanced_test::rightButton;
using editor_test::MenuCapture;
using editor_test::rowsOf;
namespace mapping = metapatch_mappings_mapping_param;

constexpr uint8_t slot = 3;
// The selector is built on the module parameter of this mapping slot, but it edits the target
// byte, destination_param, as well.
constexpr metapatch_param_coords_t moduleCoords{patch_section_mappings, slot, mapping::destination_module};

// The table is flat with 32 entries for each section: slot 2 of section 1 is entry 34.
int destinationNumber(uint8_t section, uint8_t s) {
  return metapatch.destination_number[section * 32 + s];
}

// Two oscillators, and a mapping with a source that points at the first target of the first
// oscillator. The log is cleared last, so a test sees just the calls and transactions it causes
// itself.
struct Rig {
  Rig() {
    editor.pushTransaction(patch_transaction_set({patch_section_osc, 0, 0}, metapatch_osc::sine));
    editor.pushTransaction(patch_transaction_set({patch_section_osc, 1, 0}, metapatch_osc::bow));
    editor.pushTransaction(patch_transaction_set({patch_section_mappings, slot, mapping::source}, 2));
    selector = std::make_unique<QELParamDestinationSelector>(
        editor, moduleCoords, metapatch_section_mappings_module[0].params[mapping::destination_module]);
    selector->setBounds(0, 0, 156, 24);
    set(destinationNumber(patch_section_osc, 0), 0);
    editor.clearLog();
  }
  // Writes the bytes straight into the patch, without a transaction. Both are stored before the
  // first update, so the selector cannot meet a new module paired with an old target.
  void set(int module, int param) {
    editor.mappingByte(slot, mapping::destination_module) = static_cast<uint8_t>(module);
    editor.mappingByte(slot, mapping::destination_param) = static_cast<uint8_t>(param);
    selector->update(static_cast<uint8_t>(module), mapping::destination_module);
    selector->update(static_cast<uint8_t>(param), mapping::destination_param);
  }
  // Declared before the selector, which is built on it, so that it is destroyed after it.
  AdvancedFakeEditor editor;
  std::unique_ptr<QELParamDestinationSelector> selector;
};

juce::String targetName(const metapatch_module_t& module, int position) {
  // An entry below metapatch_extra_target_base is a parameter index; from there up it indexes
  // extra_targets, so base + 1 names extra_targets[1].
  const int t = module.targets[position];
  return juce::String::fromUTF8(t < metapatch_extra_target_base
                                    ? module.params[t].name
                                    : module.extra_targets[t - metapatch_extra_target_base].name);
}

TEST(AdvancedDestination, TextsAndInvalidDestinations) {
  Rig rig;
  const auto& sine = metapatch_section_osc_module[metapatch_osc::sine];
  const int osc1 = destinationNumber(patch_section_osc, 0);
  ASSERT_TRUE(rig.selector->isValid());
  EXPECT_EQ(rig.selector->moduleName(), juce::String::fromUTF8(metapatch.module_list_values[osc1].name));
  // The target byte is a position in the module's target list, not a parameter index, so 0 means
  // the first entry of that list.
  EXPECT_EQ(rig.selector->combinedText(), rig.selector->moduleName() + " > " + targetName(sine, 0));
  const auto kept = rig.selector->combinedText();
  // An empty oscillator slot, a target position past the list, a module byte past the 64-entry
  // list (from a file): the texts stay, marked invalid.
  rig.editor.pushTransaction(patch_transaction_set({patch_section_osc, 2, 0}, metapatch_osc::none));
  struct Case {
    int module, param;
  };
  // Valid positions run from 0 to target_count - 1, so the second row is one past the end with a
  // valid module. Likewise 64 is the first module byte past the list, and the last two rows have
  // the high bit set.
  const Case cases[] = {{destinationNumber(patch_section_osc, 2), 0},
                        {osc1, static_cast<int>(sine.target_count)},
                        {64, 0},
                        {0x80, 0},
                        {0xFF, 0xFF}};
  for (const auto& c : cases) {
    rig.set(c.module, c.param);
    EXPECT_FALSE(rig.selector->isValid()) << c.module << " " << c.param;
    EXPECT_EQ(rig.selector->combinedText(), kept);
  }
  // Past the list, "Go to" offers nothing.
  MenuCapture capture;
  // This relies on the last case, which left the destination at 0xFF.
  rig.selector->mouseDown(mouseAt(*rig.selector, 40, 12, rightButton));
  ASSERT_EQ(capture.menus.size(), 1u);
  EXPECT_TRUE(rowsOf(capture.menus[0]).empty());
}

TEST(AdvancedDestination, ExtraTargetsShowTheirOwnNames) {
  // The first oscillator whose target list reaches an extra target.
  for (uint8_t kind = 0; kind < metapatch_section[patch_section_osc].module_count; ++kind) {
    const auto& module = metapatch_section_osc_module[kind];
    for (uint64_t i = 0; i < module.target_count; ++i) {
      if (module.targets[i] < metapatch_extra_target_base)
        continue;
      Rig rig;
      // The kind goes into the first oscillator slot, so that position i is looked up in this
      // module's own target list.
      rig.editor.pushTransaction(patch_transaction_set({patch_section_osc, 0, 0}, kind));
      rig.set(destinationNumber(patch_section_osc, 0), static_cast<int>(i));
      ASSERT_TRUE(rig.selector->isValid());
      const auto& extra = module.extra_targets[module.targets[i] - metapatch_extra_target_base];
      EXPECT_EQ(rig.selector->targetName(), juce::String::fromUTF8(extra.name));
      EXPECT_EQ(rig.selector->description(), juce::String::fromUTF8(extra.description));
      return;
    }
  }
  // Without an extra target nothing was checked, so the test reports a skip, not a pass.
  GTEST_SKIP() << "no oscillator has extra targets";
}

TEST(AdvancedDestination, MenuResultsAndUndoSteps) {
  const int osc1 = destinationNumber(patch_section_osc, 0), osc2 = destinationNumber(patch_section_osc, 1);
  struct Case {
    int module, param;
    size_t pushes;
    int undoSteps;
  };
  // The rig starts at the first oscillator, target 0. Choosing that again pushes nothing, changing
  // one byte pushes one transaction, and changing both pushes two that share one undo step.
  const Case cases[] = {{osc1, 0, 0, 0}, {osc1, 1, 1, 1}, {osc2, 1, 2, 1}, {osc2, 0, 1, 1}};
  for (const auto& c : cases) {
    MenuCapture capture;
    Rig rig;
    rig.selector->mouseDown(mouseAt(*rig.selector, 40, 12, leftButton));
    ASSERT_EQ(capture.menus.size(), 1u);
    EXPECT_TRUE(rig.selector->isMenuOpen());
    // The result packs the choice into one number: the module in bits 8 to 15 and the target
    // position in the low 8. Module 5 with position 1 adds 5 * 256 + 1 = 1281 to the menu's id.
    capture.results[0](static_cast<int>(QELMenuIdDestination) | c.module << 8 | c.param);
    EXPECT_FALSE(rig.selector->isMenuOpen());
    EXPECT_FALSE(rig.selector->isPressed());
    EXPECT_EQ(rig.editor.transactions.size(), c.pushes) << c.module << " " << c.param;
    EXPECT_EQ(rig.editor.undoSteps, c.undoSteps);
    // Left on, coalescing would merge the next unrelated edit into this undo step.
    EXPECT_FALSE(rig.editor.coalescing);
    if (c.pushes == 2) { // the module first
      EXPECT_EQ(rig.editor.transactions[0].param, mapping::destination_module);
    }
    EXPECT_EQ(rig.editor.mappingByte(slot, mapping::destination_module), c.module);
    EXPECT_EQ(rig.editor.mappingByte(slot, mapping::destination_param), c.param);
    EXPECT_TRUE(rig.selector->isValid());
  }
}

TEST(AdvancedDestination, GoToTheDestination) {
  MenuCapture capture;
  Rig rig;
  rig.set(destinationNumber(patch_section_osc, 1), 0);
  rig.selector->mouseDown(mouseAt(*rig.selector, 40, 12, rightButton));
  // at() throws if no menu was opened, which fails the test instead of reading past the end.
  const auto rows = rowsOf(capture.menus.at(0));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].itemText, "Go to OSC2");
  capture.results[0](1);
  // Slots count from 0, so OSC2 is slot 1.
  EXPECT_EQ(rig.editor.calls.back(), "focus 1/1");
}

// The control zone (y 4..19) shows the destination's help while valid; leaving it, the
// parameter's own help.
TEST(AdvancedDestination, ControlZoneHelp) {
  Rig rig;
  auto& selector = *rig.selector;
  selector.mouseEnter(mouseAt(selector, 40, 12));
  EXPECT_EQ(rig.editor.helpTitle, selector.combinedText());
  selector.mouseMove(mouseAt(selector, 40, 21));
  EXPECT_EQ(rig.editor.helpTitle, juce::String::fromUTF8(
                                      metapatch_section_mappings_module[0].params[mapping::destination_module].name));
  rig.set(64, 0); // invalid: no destination help
  // Cleared after set(), so that the empty log below speaks for the mouse move alone.
  rig.editor.clearLog();
  selector.mouseMove(mouseAt(selector, 40, 12));
  EXPECT_TRUE(rig.editor.calls.empty());
}

// 156 x 24: box (3, 4, 150, 16), filled with the accent (green A0) while pressed with the pointer in.
TEST(AdvancedDestination, BoxPixels) {
  for (uint32_t mode : {0u, 1u}) {
    Rig rig;
    // Rendered before the pointer enters, so neither hover nor press affects it.
    const auto idle = editor_test::render(*rig.selector, mode, QELColourSchemeColorGreen);
    rig.selector->mouseEnter(mouseAt(*rig.selector, 40, 12));
    {
      MenuCapture capture;
      // The menu is left unanswered, and the selector stays pressed until a result arrives, so the
      // next render shows the pressed state.
      rig.selector->mouseDown(mouseAt(*rig.selector, 40, 12, leftButton));
    }
    const auto pressed = editor_test::render(*rig.selector, mode, QELColourSchemeColorGreen);
    editor_test::savePng(idle, "destination-idle-mode" + juce::String(mode) + ".png");
    editor_test::savePng(pressed, "destination-pressed-mode" + juce::String(mode) + ".png");
    const uint32_t background = mode == 0 ? 0xFFFFFFFF : 0xFF3A3A3A;
    EXPECT_EQ(idle.getPixelAt(1, 12).getARGB(), background);
    EXPECT_EQ(idle.getPixelAt(120, 12).getARGB(), background); // inside the box, past the text
    EXPECT_NE(idle.getPixelAt(80, 4).getARGB(), background);   // top edge
    EXPECT_NE(idle.getPixelAt(80, 19).getARGB(), background);  // bottom edge
    // The box covers y 4 to 19 and x 3 to 152, so this point lies below it, x 1 lies to its left
    // and x 154 to its right.
    EXPECT_EQ(idle.getPixelAt(80, 22).getARGB(), background);
    EXPECT_EQ(pressed.getPixelAt(120, 12).getARGB(), 0xFF1C804Cu);
    EXPECT_EQ(pressed.getPixelAt(154, 12).getARGB(), background);
  }
}

} // namespace
