// The module columns and the advanced view: order, shortcut buttons, layout, focus scrolling, drag
// scrolling, updates reaching only their panel, and screenshots of the whole view.

#include "editor/components/QELAdvancedViewComponent.h"
#include "patch/metapatch_modules.h"
#include "tests/editor/advanced_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using advanced_test::AdvancedFakeEditor;
using advanced_test::leftButton;
using advanced_test::mouseAt;
using advanced_test::schemeColour;

// A view at the size given, shown with the editor's first update of every slot.
struct ViewRig {
  explicit ViewRig(int width, int height = 560, bool fill = false) {
    if (fill)
      advanced_test::fillEverySection(editor);
    view = std::make_unique<QELAdvancedViewComponent>(editor);
    view->setBounds(0, 0, width, height);
    view->patchDidUpdate(patch_update_t(patch_update_whole_slot));
  }
  AdvancedFakeEditor editor;
  std::unique_ptr<QELAdvancedViewComponent> view;
};

std::string coordsText(metapatch_module_coords_t c) {
  return AdvancedFakeEditor::slotText(c);
}

TEST(AdvancedView, ColumnsOrderAndButtons) {
  ViewRig rig(1056);
  auto& general = rig.view->column(0);
  const std::vector<std::string> order{"0/0", "0/2", "0/3", "0/4", "0/5", "0/1", "0/6", "0/7"};
  const std::vector<std::string> texts{"PATCH", "MAIN", "AUX", "VERB", "ARP", "VELENV", "MTX", "MTXalt"};
  ASSERT_EQ(general.panelCount(), 8);
  int y = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(coordsText(general.panel(i)->coords()), order[i]);
    EXPECT_EQ(general.shortcutButton(i)->getTitle().toStdString(), texts[i]) << i;
    EXPECT_EQ(general.panel(i)->getY(), y); // stacked from the top
    y += general.panel(i)->getHeight();
  }
  EXPECT_EQ(general.contents().getHeight(), y);
  EXPECT_EQ(rig.view->column(1).panelCount(), 3);
  EXPECT_EQ(rig.view->column(2).panelCount(), 5);
  EXPECT_EQ(rig.view->column(3).panelCount(), 16);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(rig.view->column(i).getBounds(), juce::Rectangle<int>(264 * i, 0, 264, 414))
        << "column " << i;
  // The mapping strip: the bottom 146 pixels, buttons "1".."32" of 33 pixels at 1056.
  auto& strip = rig.view->mappingStrip();
  EXPECT_EQ(strip.getBounds(), juce::Rectangle<int>(0, 414, 1056, 146));
  ASSERT_EQ(strip.panelCount(), 32);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(strip.shortcutButton(i)->getTitle(), juce::String(i + 1));
    EXPECT_EQ(strip.shortcutButton(i)->getBounds(), juce::Rectangle<int>(33 * i, 0, 33, 20)) << i;
    EXPECT_EQ(strip.panel(i)->getX(), 230 * i);
    EXPECT_EQ(strip.panel(i)->getWidth(), 230);
  }
}

// Shortcut buttons: the module's help when the slot holds one, the slot's otherwise; a click focuses.
TEST(AdvancedView, ShortcutButtonHelpAndClick) {
  ViewRig rig(1056);
  auto& oscillators = rig.view->column(1);
  struct Case {
    int index;
    juce::String help;
  };
  const Case cases[] = {{0, juce::String::fromUTF8(metapatch_section_osc_module[metapatch_osc::sine].name)},
                        {1, "OSC2"}};
  for (const auto& c : cases) {
    auto& button = *oscillators.shortcutButton(c.index);
    button.mouseEnter(mouseAt(button, 5, 5));
    EXPECT_EQ(rig.editor.helpTitle, c.help) << c.index;
    button.mouseDown(mouseAt(button, 5, 5, leftButton));
    button.mouseUp(mouseAt(button, 5, 5, leftButton));
    EXPECT_EQ(rig.editor.calls.back(), "focus 1/" + std::to_string(c.index));
  }
}

TEST(AdvancedView, PanelGrowthMovesThePanelsBelow) {
  ViewRig rig(1056);
  auto& oscillators = rig.view->column(1);
  const int before = oscillators.panel(2)->getY();
  EXPECT_EQ(oscillators.panel(1)->getHeight(), 70);
  rig.editor.pushTransaction(patch_transaction_set({patch_section_osc, 1, 0}, metapatch_osc::va));
  patch_update_t update;
  update.code[metapatch.flat_index[patch_section_osc * 32 + 1]] = patch_update_whole_slot;
  rig.view->patchDidUpdate(update);
  const int grown = oscillators.panel(1)->getHeight();
  EXPECT_GT(grown, 70);
  EXPECT_EQ(oscillators.panel(2)->getY(), before + grown - 70);
  EXPECT_EQ(oscillators.contents().getHeight(),
            oscillators.panel(0)->getHeight() + grown + oscillators.panel(2)->getHeight());
}

TEST(AdvancedView, FocusScrollsTheColumnToThePanel) {
  ViewRig rig(1056, 560, true);
  auto& modulators = rig.view->column(3);
  auto& viewport = modulators.viewport();
  ASSERT_GT(modulators.contents().getHeight(), viewport.getHeight());
  const auto generalPosition = rig.view->column(0).viewport().getViewPosition();
  struct Case {
    uint8_t slot;
    bool bottomAligned;
  };
  const Case cases[] = {{15, true}, {0, false}, {12, true}, {3, false}};
  for (const auto& c : cases) {
    rig.view->moduleDidFocus({patch_section_mod, c.slot});
    const auto area = viewport.getViewArea();
    const auto panel = modulators.panel(c.slot)->getBounds();
    if (c.bottomAligned)
      EXPECT_EQ(panel.getBottom(), area.getBottom()) << int(c.slot);
    else
      EXPECT_EQ(panel.getY(), area.getY()) << int(c.slot);
    EXPECT_TRUE(modulators.panel(c.slot)->isFocused());
    const auto button = editor_test::render(*modulators.shortcutButton(c.slot), 0, QELColourSchemeColorGreen);
    EXPECT_EQ(button.getPixelAt(1, 1).getARGB(), schemeColour(0, accentColourId)); // active

  }
  // Mapping slot 20: the strip scrolls to it, the titled columns stay.
  rig.view->moduleDidFocus({patch_section_mappings, 20});
  const auto stripArea = rig.view->mappingStrip().viewport().getViewArea();
  EXPECT_TRUE(stripArea.contains(rig.view->mappingStrip().panel(20)->getBounds()));
  EXPECT_EQ(rig.view->column(0).viewport().getViewPosition(), generalPosition);
  EXPECT_FALSE(modulators.panel(3)->isFocused());
}

TEST(AdvancedView, SidewaysDragRevealsTheModulatorsOnlyWhenNarrow) {
  struct Case {
    int width, x;
  };
  const Case cases[] = {{981, 75}, {1056, 0}};
  for (const auto& c : cases) {
    ViewRig rig(c.width);
    auto& view = *rig.view;
    view.mouseDown(mouseAt(view, 500, 100, leftButton));
    view.mouseDrag(mouseAt(view, 400, 100, leftButton, juce::Point<float>(500, 100)));
    EXPECT_EQ(view.viewport().getViewPosition().x, c.x) << c.width;
    EXPECT_EQ(view.viewport().getHorizontalScrollBar().isVisible(), c.width < 1056);
    // A drag on a panel's background in a titled column reaches the view too.
    view.viewport().setViewPosition(0, 0);
    auto& panel = *view.column(1).panel(0);
    panel.mouseDown(mouseAt(panel, 100, 60, leftButton));
    panel.mouseDrag(mouseAt(panel, 0, 60, leftButton, juce::Point<float>(100, 60)));
    EXPECT_EQ(view.viewport().getViewPosition().x, c.x) << c.width;
  }
}

// On a panel's background a mostly vertical drag scrolls its vertical column, a mostly horizontal one
// does not; a sideways wheel over a vertical column reaches the view's horizontal viewport.
TEST(AdvancedView, ColumnDragAndWheel) {
  ViewRig rig(981, 560, true);
  auto& modulators = rig.view->column(3);
  auto& panel = *modulators.panel(0);
  const juce::Point<float> press(100, 60);
  panel.mouseDown(mouseAt(panel, press.x, press.y, leftButton));
  panel.mouseDrag(mouseAt(panel, 100, 10, leftButton, press));
  EXPECT_EQ(modulators.viewport().getViewPosition(), juce::Point<int>(0, 50));
  panel.mouseDrag(mouseAt(panel, 60, 12, leftButton, press)); // mostly sideways
  EXPECT_EQ(modulators.viewport().getViewPosition(), juce::Point<int>(0, 50));
  panel.mouseUp(mouseAt(panel, 60, 12, leftButton, press));

  rig.view->viewport().setViewPosition(0, 0);
  juce::MouseWheelDetails wheel{-0.5f, 0.0f, false, false, false};
  auto& viewport = modulators.viewport();
  viewport.mouseWheelMove(mouseAt(viewport, 50, 50), wheel);
  EXPECT_EQ(modulators.viewport().getViewPosition(), juce::Point<int>(0, 50));
  EXPECT_GT(rig.view->viewport().getViewPosition().x, 0);
}

TEST(AdvancedView, AllMappingStripWhenLow) {
  ViewRig rig(1056, 120);
  EXPECT_EQ(rig.view->mappingStrip().getBounds(), juce::Rectangle<int>(0, 0, 1056, 120));
  EXPECT_EQ(rig.view->viewport().getHeight(), 0);
}

// Screenshots at 1056 x 560, light and dark, of the default patch and of every section filled.
TEST(AdvancedView, Screenshots) {
  for (bool fill : {false, true}) {
    for (uint32_t mode : {0u, 1u}) {
      ViewRig rig(1056, 560, fill);
      rig.view->moduleDidFocus({patch_section_osc, 0});
      const auto image = editor_test::render(*rig.view, mode, QELColourSchemeColorGreen);
      editor_test::savePng(image, juce::String("advanced-view-") + (fill ? "full" : "default") + "-mode" +
                                      juce::String(mode) + ".png");
      const uint32_t accent = schemeColour(mode, accentColourId);
      const uint32_t light = schemeColour(mode, accentLightColourId);
      for (int i = 0; i < 4; ++i) {
        const int x = 264 * i;
        EXPECT_EQ(image.getPixelAt(x + 200, 4).getARGB(), accent) << "header of column " << i;
        EXPECT_EQ(image.getPixelAt(x + 263, 300).getARGB(), accent) << "right edge of column " << i;
        // The first panel's title bar under the button row: focused accent on the oscillators; the
        // default patch's empty first effect slot is dimmed.
        const uint32_t bar = i == 1 ? accent : light;
        if (fill || i != 2)
          EXPECT_EQ(image.getPixelAt(x + 200, 46).getARGB(), bar) << "title bar of column " << i;
        else
          EXPECT_NE(image.getPixelAt(x + 200, 46).getARGB(), bar) << "dimmed title bar";
      }
      // The mapping strip: its button row at y 414, its first title bar at 434.
      EXPECT_EQ(image.getPixelAt(100, 416).getARGB(), light);  // the button row
      EXPECT_EQ(image.getPixelAt(100, 559).getARGB(), accent); // the strip's free bottom line
      EXPECT_EQ(image.getPixelAt(100, 436).getARGB(), light);  // the first mapping's title bar
      EXPECT_EQ(image.getPixelAt(229, 500).getARGB(), light);  // the separator between mapping panels
      EXPECT_EQ(image.getPixelAt(230, 500).getARGB(), schemeColour(mode, backgroundColourId));
    }
  }
}

} // namespace
