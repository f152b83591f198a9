// The module panel: heights of the generic layout, rebuilds, the mapping layout, feedback, drops.

#include "editor/components/QELModuleComponent.h"
#include "editor/components/QELParamDestinationSelector.h"
#include "patch/metapatch_modules.h"
#include "tests/editor/advanced_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using advanced_test::AdvancedFakeEditor;
namespace mapping = metapatch_mappings_mapping_param;

// A panel 264 wide that has had its first whole-slot update.
std::unique_ptr<QELModuleComponent> makePanel(AdvancedFakeEditor& editor, metapatch_module_coords_t c) {
  // The panel refers to the editor, which must outlive it. The height of 20 is provisional: the
  // update builds the controls and sets the real one, and a mapping panel changes its width as
  // well.
  auto panel = std::make_unique<QELModuleComponent>(editor, c);
  panel->setSize(264, 20);
  panel->moduleDidUpdate(patch_update_whole_slot, nullptr);
  return panel;
}

// Display positions count four to a row, so this value decides how many rows a panel has. A module
// without parameters gives 0.
int highestPosition(const metapatch_module_t& m) {
  int highest = 0;
  for (uint64_t i = 0; i < m.param_count; ++i)
    highest = std::max<int>(highest, m.params[i].position);
  return highest;
}

// The first modulator kind whose highest display position is `position`.
int modulatorWithHighestPosition(int position) {
  // Starts at 1 because kind 0 is the empty slot. Returns -1 when no kind fits, which the caller
  // has to check before using it as a kind.
  for (uint8_t k = 1; k < metapatch_section[patch_section_mod].module_count; ++k)
    if (highestPosition(metapatch_section_mod_module[k]) == position)
      return k;
  return -1;
}

TEST(AdvancedPanel, GenericHeights) {
  const int fiveRows = modulatorWithHighestPosition(19);
  ASSERT_GE(fiveRows, 0);
  struct Case {
    metapatch_module_coords_t coords;
    int kind; // byte 0 of a typed slot, -1 to keep
    int height;
  };
  // Heights follow 58 * (highest position / 4) + 70, with integer division. An empty slot has one
  // row, 70; two rows give 128 and four give 244; position 19 falls in the fifth row, 58 * 4 + 70
  // = 302.
  const Case cases[] = {
      {{patch_section_osc, 1}, metapatch_osc::none, 70},
      {{patch_section_general, metapatch_general::general}, -1, 128},
      {{patch_section_general, metapatch_general::macros}, -1, 244},
      {{patch_section_mod, 4}, fiveRows, 302},
  };
  for (const auto& c : cases) {
    AdvancedFakeEditor editor;
    if (c.kind >= 0)
      editor.pushTransaction(patch_transaction_set({c.coords.section, c.coords.slot, 0}, static_cast<uint8_t>(c.kind)));
    auto panel = makePanel(editor, c.coords);
    EXPECT_EQ(panel->getHeight(), c.height) << int(c.coords.section) << "/" << int(c.coords.slot);
    EXPECT_EQ(panel->getWidth(), 264);
  }
}

TEST(AdvancedPanel, EmptySlotShowsItsTypeSelectorAloneThenRebuilds) {
  AdvancedFakeEditor editor;
  const metapatch_module_coords_t osc2{patch_section_osc, 1};
  auto panel = makePanel(editor, osc2);
  ASSERT_EQ(panel->controlCount(), 1);
  EXPECT_EQ(panel->controlAt(0)->getBounds(), juce::Rectangle<int>(0, 20, 64, 34));
  EXPECT_TRUE(panel->isDimmed());
  // Choosing a module rebuilds; the same module again only refreshes (no new controls).
  editor.pushTransaction(patch_transaction_set({patch_section_osc, 1, 0}, metapatch_osc::bow));
  // The return value says whether the controls were rebuilt. After true, pointers obtained from
  // controlAt() earlier must not be used again.
  EXPECT_TRUE(panel->moduleDidUpdate(patch_update_whole_slot, nullptr));
  EXPECT_EQ(panel->controlCount(), 3);
  EXPECT_FALSE(panel->isDimmed());
  auto* timbre = panel->controlAt(metapatch_osc_bow_param::timbre);
  // Written directly into the patch, so the refresh has a changed value to show while the module
  // kind stays the same. The unchanged pointer below proves that the control was kept.
  editor.byte({patch_section_osc, 1, metapatch_osc_bow_param::timbre}) = 99;
  EXPECT_FALSE(panel->moduleDidUpdate(patch_update_whole_slot, nullptr));
  EXPECT_EQ(panel->controlAt(metapatch_osc_bow_param::timbre), timbre);
  // An update of a single parameter other than the kind does not rebuild either.
  EXPECT_FALSE(panel->moduleDidUpdate(metapatch_osc_bow_param::timbre, nullptr));
}

// No module is collapsed: LFOs and envelopes (flag byte 1) show every parameter.
TEST(AdvancedPanel, FlaggedModulatorsShowAllTheirParameters) {
  AdvancedFakeEditor editor;
  const auto& env = metapatch_section_mod_module[metapatch_mod::env];
  // The test means something only while this module carries the flag, so that is checked first.
  ASSERT_EQ(env.flag, 1);
  editor.pushTransaction(patch_transaction_set({patch_section_mod, 0, 0}, metapatch_mod::env));
  auto panel = makePanel(editor, {patch_section_mod, 0});
  EXPECT_EQ(panel->controlCount(), static_cast<int>(env.param_count));
  EXPECT_EQ(panel->getHeight(), 58 * (highestPosition(env) / 4) + 70);
}

TEST(AdvancedPanel, MappingLayout) {
  AdvancedFakeEditor editor;
  auto panel = makePanel(editor, {patch_section_mappings, 7});
  // The mapping layout sets its own width, replacing the 264 given by makePanel().
  EXPECT_EQ(panel->getWidth(), 230);
  EXPECT_EQ(panel->controlCount(), 1); // an empty mapping shows only its source
  EXPECT_EQ(panel->labelCount(), 1);
  EXPECT_EQ(panel->controlAt(mapping::source)->getBounds(), juce::Rectangle<int>(40, 20, 180, 24));

  // A source other than 0 makes the mapping non-empty, which brings in the remaining controls.
  editor.pushTransaction(patch_transaction_set({patch_section_mappings, 7, mapping::source}, 14));
  EXPECT_TRUE(panel->moduleDidUpdate(patch_update_whole_slot, nullptr));
  struct Case {
    uint8_t index;
    juce::Rectangle<int> bounds;
  };
  // Rows are 24 apart, at y 20, 44, 68 and 92. Parameters 1 and 2 have equal bounds because one
  // destination selector edits both, so the eleven indices stand for ten controls.
  const Case cases[] = {{0, {40, 20, 180, 24}}, {1, {40, 44, 156, 24}}, {2, {40, 44, 156, 24}},
                        {3, {196, 44, 24, 24}}, {4, {8, 68, 24, 24}},   {5, {56, 68, 24, 24}},
                        {6, {104, 68, 24, 24}}, {7, {160, 68, 24, 24}}, {8, {8, 92, 24, 24}},
                        {9, {100, 92, 98, 24}}, {10, {198, 92, 24, 24}}};
  for (const auto& c : cases) {
    ASSERT_NE(panel->controlAt(c.index), nullptr) << int(c.index);
    EXPECT_EQ(panel->controlAt(c.index)->getBounds(), c.bounds) << int(c.index);
  }
  EXPECT_EQ(panel->controlAt(1), panel->controlAt(2));
  EXPECT_NE(dynamic_cast<QELParamDestinationSelector*>(panel->controlAt(1)), nullptr);
  EXPECT_EQ(panel->controlCount(), 10);
  EXPECT_EQ(panel->labelCount(), 8);
  // Back to no source: the source alone again.
  editor.pushTransaction(patch_transaction_set({patch_section_mappings, 7, mapping::source}, 0));
  EXPECT_TRUE(panel->moduleDidUpdate(patch_update_whole_slot, nullptr));
  EXPECT_EQ(panel->controlCount(), 1);
}

TEST(AdvancedPanel, MappingLevelRepaintsOnlyPastOneStep) {
  AdvancedFakeEditor editor;
  editor.pushTransaction(patch_transaction_set({patch_section_mappings, 2, mapping::source}, 14));
  auto panel = makePanel(editor, {patch_section_mappings, 2});
  // The snapshot points at this array instead of holding the values, so writing outputs[2], the
  // entry of mapping slot 2, is enough to change what the panel reads.
  float outputs[32] = {};
  patch_snapshot_t snapshot{};
  snapshot.mapping_outputs = outputs;
  auto& indicator = panel->titlebar().activityIndicator();
  EXPECT_TRUE(indicator.isVisible());
  struct Case {
    float output, stored;
  };
  // Each row starts from the level stored by the row before, so their order matters. From 0, a
  // change of 0.03 is ignored and 0.09 is taken; 0.1 is then just 0.01 away and ignored. -0.5 is
  // stored with its sign, and 3.0 is limited to 1.
  const Case cases[] = {{0.03f, 0.0f}, {0.09f, 0.09f}, {0.1f, 0.09f}, {-0.5f, -0.5f}, {3.0f, 1.0f}};
  for (const auto& c : cases) {
    outputs[2] = c.output;
    panel->updateFeedbackWithSnapshot(snapshot);
    EXPECT_FLOAT_EQ(indicator.level, c.stored) << c.output;
  }
}

// Modulator panels 2 and 3 in a vertical container, 100 high each.
struct DropRig : QELModuleComponentContainer {
  // panels[0] is slot 2 and panels[1] is slot 3. The panels are given a pointer to this rig, so it
  // must stay where it was built. Their bounds are set after makePanel(), because its update
  // chooses a height of its own.
  DropRig() {
    for (uint8_t s : {2, 3}) {
      editor.pushTransaction(patch_transaction_set({patch_section_mod, s, 0}, metapatch_mod::lfo));
      panels.push_back(makePanel(editor, {patch_section_mod, s}));
      panels.back()->setContainer(this);
      panels.back()->setBounds(0, 100 * s, 264, 100);
    }
    editor.clearLog();
  }
  // In a vertical container the y of the pointer decides whether a drop lands before or after the
  // target.
  bool isHorizontal() const override { return false; }
  void autoScrollFromModule(const juce::MouseEvent&) override {}
  void mouseDownFromModule(const juce::MouseEvent&) override {}
  void mouseDragFromModule(const juce::MouseEvent&) override {}
  void mouseUpFromModule(const juce::MouseEvent&) override {}

  // Declared before the panels, so that they are destroyed while it still exists.
  AdvancedFakeEditor editor;
  std::vector<std::unique_ptr<QELModuleComponent>> panels;
};

TEST(AdvancedPanel, DropsReorderTheSection) {
  struct Case {
    int source, target, y;
    const char* move; // nullptr: no transaction
  };
  // source and target index the panels, while the move text names slots. Slot 2 dropped on the
  // upper half of slot 3 would land before it, where it already is, so nothing is pushed; on the
  // lower half it moves to slot 3, "2>3".
  const Case cases[] = {{0, 1, 20, nullptr}, {0, 1, 80, "2>3"}, {1, 0, 20, "3>2"}, {1, 0, 80, nullptr}};
  for (const auto& c : cases) {
    DropRig rig;
    auto& target = *rig.panels[c.target];
    const juce::DragAndDropTarget::SourceDetails details("(unused)", rig.panels[c.source].get(), {100, c.y});
    ASSERT_TRUE(target.isInterestedInDragSource(details));
    target.itemDragEnter(details);
    EXPECT_TRUE(target.isDragOver());
    // Half of the panel's height of 100 is the boundary, so y 20 means before and y 80 after.
    EXPECT_EQ(target.isDropBefore(), c.y < 50);
    target.itemDropped(details);
    EXPECT_FALSE(target.isDragOver());
    if (c.move == nullptr) {
      EXPECT_TRUE(rig.editor.transactions.empty()) << c.source << " " << c.y;
      continue;
    }
    ASSERT_EQ(rig.editor.transactions.size(), 1u);
    const auto& t = rig.editor.transactions[0];
    EXPECT_EQ(t.kind, patch_transaction_kind_move);
    // A move transaction carries the destination slot in its param field.
    EXPECT_EQ(std::to_string(t.slot) + ">" + std::to_string(t.param), c.move);
  }
  // Not interested in itself or in another section's panel.
  DropRig rig;
  AdvancedFakeEditor editor;
  auto osc = makePanel(editor, {patch_section_osc, 0});
  EXPECT_FALSE(rig.panels[0]->isInterestedInDragSource({"", rig.panels[0].get(), {}}));
  EXPECT_FALSE(rig.panels[0]->isInterestedInDragSource({"", osc.get(), {}}));
}

// Focus frame, dim overlay and drop marker only inside a container.
TEST(AdvancedPanel, OverlaysNeedAContainer) {
  DropRig rig;
  AdvancedFakeEditor editor;
  auto lone = makePanel(editor, {patch_section_osc, 1}); // empty: dimmed
  // This panel is empty, focused and dragged over, so all three overlays would have a reason to
  // appear if it had a container.
  lone->focusDidChange(true);
  auto& inColumn = *rig.panels[0];
  inColumn.focusDidChange(true);
  // y 80 is in the lower half, so the marker belongs at the bottom edge. No drop or exit follows,
  // which keeps the drag state alive while the panel is rendered.
  const juce::DragAndDropTarget::SourceDetails details("(unused)", rig.panels[1].get(), {100, 80});
  inColumn.itemDragEnter(details);
  lone->itemDragEnter(details);
  EXPECT_FALSE(lone->isDragOver());
  const auto withContainer = editor_test::render(inColumn, 0, QELColourSchemeColorGreen);
  const auto without = editor_test::render(*lone, 0, QELColourSchemeColorGreen);
  editor_test::savePng(withContainer, "panel-focused-drop-below-mode0.png");
  const uint32_t accent = advanced_test::schemeColour(0, accentColourId);
  const uint32_t background = advanced_test::schemeColour(0, backgroundColourId);
  EXPECT_EQ(withContainer.getPixelAt(0, 60).getARGB(), accent); // the focus frame
  EXPECT_EQ(withContainer.getPixelAt(130, 98).getARGB(), advanced_test::schemeColour(0, textColourId)); // marker
  EXPECT_EQ(without.getPixelAt(0, 40).getARGB(), background);
  // An empty panel is 70 high, so y 68 is as close to its bottom edge as y 98 is in the 100 high
  // panel, where the marker was found.
  EXPECT_EQ(without.getPixelAt(130, 68).getARGB(), background);
}

} // namespace
