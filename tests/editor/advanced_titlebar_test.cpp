// The module title bar: texts and states by section, the monitor button, clicks and reorder drags,
// and the module menu (copy, paste, reset, add and go to mappings).

#include "editor/components/QELModuleColumn.h"
#include "editor/QELFonts.h"
#include "editor/components/QELModuleComponent.h"
#include "patch/metapatch_modules.h"
#include "tests/editor/advanced_support.h"
#include "tests/editor/editor_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using advanced_test::AdvancedFakeEditor;
using advanced_test::leftButton;
using advanced_test::mouseAt;
using advanced_test::rightButton;
using editor_test::MenuCapture;
using editor_test::rowsOf;
using IconPushButton = QELModuleComponent::Titlebar::IconPushButton;
namespace mapping = metapatch_mappings_mapping_param;

// Builds module panels on a fake editor, plays mouse events and menu choices to their title bars
// and checks the recorded calls, transactions and monitor points. makePanel sets the slot's kind,
// builds the panel, tells it that the slot changed and then clears the records, so a test sees
// only its own effects. A kind of -1 leaves the slot as the editor has it; 0 is a real kind, none,
// and empties it. Menus are caught by a MenuCapture made beforehand, and a test chooses an item by
// calling the caught callback with its id. The last test sends its events through a real window
// instead.
std::unique_ptr<QELModuleComponent> makePanel(AdvancedFakeEditor& editor, metapatch_module_coords_t c, int kind = -1) {
  if (kind >= 0)
    editor.pushTransaction(patch_transaction_set({c.section, c.slot, 0}, static_cast<uint8_t>(kind)));
  auto panel = std::make_unique<QELModuleComponent>(editor, c);
  panel->setSize(264, 20);
  panel->moduleDidUpdate(patch_update_whole_slot, nullptr);
  editor.clearLog();
  // AdvancedFakeEditor adds this list without extending clearLog, so it needs its own clearing;
  // the update just made may have reported a point.
  editor.monitorPoints.clear();
  return panel;
}

// Catalogue names are UTF-8, while juce::String's plain char constructor is meant for ASCII.
juce::String name(const char* text) {
  return juce::String::fromUTF8(text);
}

TEST(AdvancedTitlebar, SectionTable) {
  const auto& lfo = metapatch_section_mod_module[metapatch_mod::lfo];
  const auto& chorus = metapatch_section_fx_module[metapatch_fx::chorus];
  const auto& patchModule = metapatch_section_general_module[metapatch_general::general];
  // Slots count from 0 and the texts from 1, so oscillator slot 1 reads OSC2 and mapping slot 3
  // reads Mapping 4. A null monitorHelp means that the button is hidden, and monitor 11 is the
  // point that hands monitoring back.
  struct Case {
    metapatch_module_coords_t coords;
    int kind;
    juce::String title, subtitle;
    bool enabled, dimmed, movable;
    int monitor;
    const char* monitorHelp;
  };
  // An empty slot keeps its subtitle and can still be moved, but it is disabled and dimmed.
  // General panels are the reverse: enabled, never dimmed, and fixed in place.
  const Case cases[] = {
      {{patch_section_osc, 1}, metapatch_osc::none, "", "OSC2", false, true, true, 1, "Long press to listen to OSC2"},
      {{patch_section_fx, 2}, metapatch_fx::chorus, name(chorus.name), "SFX3", true, false, true, 5,
       "Long press to listen to FX3"},
      {{patch_section_mod, 2}, metapatch_mod::lfo, name(lfo.name), "MOD3", true, false, true, 11, nullptr},
      {{patch_section_general, metapatch_general::general}, -1, name(patchModule.name), name(patchModule.short_name),
       true, false, false, 11, nullptr},
      {{patch_section_general, metapatch_general::mix_main}, -1,
       name(metapatch_section_general_module[metapatch_general::mix_main].name),
       name(metapatch_section_general_module[metapatch_general::mix_main].short_name), true, false, false, 8,
       "Long press to listen to Main (Pre-FX)"},
      {{patch_section_mappings, 3}, -1, "Mapping 4", "", false, true, true, 11, nullptr},
  };
  for (const auto& c : cases) {
    AdvancedFakeEditor editor;
    auto panel = makePanel(editor, c.coords, c.kind);
    auto& bar = panel->titlebar();
    const auto where = std::to_string(c.coords.section) + "/" + std::to_string(c.coords.slot);
    EXPECT_EQ(bar.title(), c.title) << where;
    EXPECT_EQ(bar.subtitle(), c.subtitle) << where;
    EXPECT_EQ(bar.isEnabled(), c.enabled) << where;
    EXPECT_EQ(panel->isDimmed(), c.dimmed) << where;
    EXPECT_EQ(panel->isMovable(), c.movable) << where;
    EXPECT_EQ(static_cast<int>(bar.monitorPoint()), c.monitor) << where;
    EXPECT_EQ(bar.monitorButton().isVisible(), c.monitorHelp != nullptr) << where;
    if (c.monitorHelp != nullptr) {
      EXPECT_EQ(bar.monitorButton().helpTitle(), "Monitor (keep pressed)");
      EXPECT_EQ(bar.monitorButton().helpText(), c.monitorHelp);
      // The button is flush with the right edge of the 264-pixel panel: 264 - 20 = 244.
      EXPECT_EQ(bar.monitorButton().getBounds(), juce::Rectangle<int>(244, 0, 20, 20));
    }
    // Help on hover only while enabled.
    bar.mouseEnter(mouseAt(bar, 40, 10));
    EXPECT_EQ(editor.helpShown, c.enabled ? 1 : 0) << where;
    // A disabled title bar's monitor button does not react; a slot without one hands monitoring back.
    auto& button = bar.monitorButton();
    // Hidden buttons get the press and release too, and must report nothing.
    button.mouseDown(mouseAt(button, 10, 10, leftButton));
    button.mouseUp(mouseAt(button, 10, 10, leftButton));
    std::vector<int> expected;
    // Chorus in slot 2 gives 5 on the press and 11 on the release. The empty OSC2 shows its button
    // but gives nothing, because its bar is disabled.
    if (c.monitorHelp != nullptr && c.enabled)
      expected = {c.monitor, 11};
    EXPECT_EQ(editor.monitorPoints, expected) << where;
    editor.monitorPoints.clear();
    // A refresh by itself sends 11 for the LFO, general and mapping panels and nothing for those
    // with a point of their own, which would otherwise lose their monitoring on an update.
    panel->updateTitlebar();
    EXPECT_EQ(editor.monitorPoints, c.monitor == 11 ? std::vector<int>{11} : std::vector<int>{}) << where;
  }
}

// A press that never reported its end would leave the editor listening to one module, so each way
// of losing the button has to give 11, including those where no release arrives.
TEST(AdvancedTitlebar, MonitorButtonAlwaysReleases) {
  enum class Ending { upInside, upOutside, disabled, hidden, destroyed };
  for (auto ending : {Ending::upInside, Ending::upOutside, Ending::disabled, Ending::hidden, Ending::destroyed}) {
    AdvancedFakeEditor editor;
    auto panel = makePanel(editor, {patch_section_fx, 2}, metapatch_fx::chorus);
    auto& button = panel->titlebar().monitorButton();
    button.mouseEnter(mouseAt(button, 10, 10));
    button.mouseDown(mouseAt(button, 10, 10, leftButton));
    // The point is reported by the press itself, with no delay to step through.
    EXPECT_EQ(editor.monitorPoints, std::vector<int>{5});
    switch (ending) {
    case Ending::upInside:
      button.mouseUp(mouseAt(button, 10, 10, leftButton));
      break;
    case Ending::upOutside:
      button.mouseUp(mouseAt(button, 90, 50, leftButton));
      break;
    case Ending::disabled: // the slot emptied while held
      editor.pushTransaction(patch_transaction_set({patch_section_fx, 2, 0}, metapatch_fx::none));
      // The panel is told of the emptied slot while the button is still down; the release then
      // reaches a disabled button.
      panel->moduleDidUpdate(patch_update_whole_slot, nullptr);
      button.mouseUp(mouseAt(button, 10, 10, leftButton));
      break;
    case Ending::hidden:
      button.setVisible(false);
      break;
    case Ending::destroyed:
      // This destroys the button as well, so its reference must not be used after the switch. The
      // editor is declared first and is still there to be read.
      panel.reset();
      break;
    }
    // Some endings may report 11 more than once, hence at least two entries. What counts is that
    // 11 comes right after the press and is also the last word.
    ASSERT_GE(editor.monitorPoints.size(), 2u) << static_cast<int>(ending);
    EXPECT_EQ(editor.monitorPoints[1], 11);
    EXPECT_EQ(editor.monitorPoints.back(), 11);
  }
}

TEST(AdvancedTitlebar, ClickFocusesAndDragsNeedFourPixels) {
  AdvancedFakeEditor editor;
  QELModuleColumnComponent column(editor, "MODULATORS", false, false);
  column.setBounds(0, 0, 264, 600);
  for (uint8_t s = 0; s < 2; ++s) {
    editor.pushTransaction(patch_transaction_set({patch_section_mod, s, 0}, metapatch_mod::lfo));
    // The test keeps no pointer to the new panel and reaches it later through column.panel().
    column.addModule(new QELModuleComponent(editor, {patch_section_mod, s}));
  }
  column.patchDidUpdate(patch_update_t(patch_update_whole_slot));
  auto& panel = *column.panel(1);
  auto& bar = panel.titlebar();
  editor.clearLog();
  // A release that has not moved counts as the click, so no press is needed first. The 3/1 is
  // section and slot.
  bar.mouseUp(mouseAt(bar, 40, 10, leftButton));
  EXPECT_EQ(editor.calls.back(), "focus 3/1");
  EXPECT_FALSE(panel.titlebarMouseDrag(mouseAt(panel, 43, 10, leftButton, juce::Point<float>(40, 10))));
  // Two pixels each way make about 2.8 in a straight line, below the limit, although the two
  // offsets add up to 4. Exactly 4 pixels, as in the next drag, are enough.
  EXPECT_FALSE(panel.titlebarMouseDrag(mouseAt(panel, 42, 12, leftButton, juce::Point<float>(40, 10))));
  EXPECT_FALSE(panel.isDragging());
  EXPECT_TRUE(panel.titlebarMouseDrag(mouseAt(panel, 44, 10, leftButton, juce::Point<float>(40, 10))));
  EXPECT_TRUE(panel.isDragging());
  // A drag that moved is no click; the release ends the drag.
  editor.clearLog();
  bar.mouseUp(mouseAt(bar, 44, 10, leftButton, juce::Point<float>(40, 10)));
  EXPECT_FALSE(panel.isDragging());
  EXPECT_TRUE(editor.calls.empty());
  // General panels do not move.
  auto general = makePanel(editor, {patch_section_general, metapatch_general::arp});
  // With a container set, the refusal can only come from the panel being fixed, not from having no
  // column to move in. The 20-pixel drag is far past the limit.
  general->setContainer(&column);
  EXPECT_FALSE(general->titlebarMouseDrag(mouseAt(*general, 60, 10, leftButton, juce::Point<float>(40, 10))));
}

// Rows that can be chosen give their bare text. Those with a submenu, without a positive id or
// acting as separators get a ">", so the expected lists tell "Reset" from "Add mapping to...>".
std::vector<std::string> itemTexts(const juce::PopupMenu& menu) {
  std::vector<std::string> texts;
  for (const auto& row : rowsOf(menu))
    texts.push_back(row.itemText + (row.subMenu == nullptr && row.id > 0 && !row.separator ? "" : ">"));
  return texts;
}

TEST(AdvancedTitlebar, ModuleMenus) {
  struct Case {
    metapatch_module_coords_t coords;
    int kind;
    bool canCopy;
    std::vector<std::string> texts;
  };
  // Copy and Paste come and go together with canCopy; Paste is listed although canPaste is false
  // in the fake editor. Reset needs a module in the slot, and the mapping rows appear only for the
  // LFO and the velocity envelope, which are modulation sources.
  const Case cases[] = {
      {{patch_section_osc, 1}, metapatch_osc::none, true, {"Copy", "Paste"}},
      {{patch_section_osc, 1}, metapatch_osc::bow, true, {"Copy", "Paste", "Reset"}},
      {{patch_section_general, metapatch_general::general}, -1, false, {"Reset"}},
      {{patch_section_mod, 2}, metapatch_mod::lfo, true, {"Copy", "Paste", "Reset", "Add mapping to...>"}},
      {{patch_section_general, metapatch_general::velocity_envelope}, -1, false, {"Reset", "Add mapping to...>", "Go to...>"}}, // the default patch maps velocity
  };
  for (const auto& c : cases) {
    MenuCapture capture;
    AdvancedFakeEditor editor;
    editor.canCopy = c.canCopy;
    auto panel = makePanel(editor, c.coords, c.kind);
    auto& bar = panel->titlebar();
    bar.mouseDown(mouseAt(bar, 40, 10, rightButton));
    ASSERT_EQ(capture.menus.size(), 1u);
    EXPECT_EQ(itemTexts(capture.menus[0]), c.texts) << int(c.coords.section) << "/" << int(c.coords.slot);
    if (c.canCopy) {
      const auto rows = rowsOf(capture.menus[0]);
      juce::PopupMenu::MenuItemIterator it(capture.menus[0]);
      // The iterator starts before the first row, so one step is needed before getItem gives Copy.
      it.next();
      EXPECT_EQ(it.getItem().isEnabled, c.kind != 0); // Copy needs a module
      editor.clearLog();
      // The callback is called directly, past the menu's greying, so even the empty slot's Copy
      // reaches the editor here.
      capture.results[0](1);
      capture.results[0](2);
      EXPECT_EQ(editor.calls, (std::vector<std::string>{"copy " + AdvancedFakeEditor::slotText(c.coords),
                                                        "paste " + AdvancedFakeEditor::slotText(c.coords)}));
    }
  }
}

TEST(AdvancedTitlebar, ArpeggiatorResetIsOneUndoStep) {
  MenuCapture capture;
  AdvancedFakeEditor editor;
  const metapatch_module_coords_t arp{patch_section_general, metapatch_general::arp};
  const auto& module = metapatch_section_general_module[metapatch_general::arp];
  // Each parameter gets a value other than its default, 2 where the default is 1 and 1 elsewhere,
  // so that none can pass the final check without being reset.
  for (uint8_t p = 0; p < module.param_count; ++p)
    editor.byte({arp.section, arp.slot, p}) = static_cast<uint8_t>(module.params[p].default_value == 1 ? 2 : 1);
  auto panel = makePanel(editor, arp);
  panel->showModulePopupMenu(mouseAt(*panel, 40, 10, rightButton), true);
  // Id 3 is Reset, after 1 for Copy and 2 for Paste.
  capture.results.at(0)(3);
  EXPECT_EQ(editor.transactions.size(), module.param_count);
  // The reset pushes one transaction per parameter, and coalescence joins them. It has to be off
  // again afterwards, or the user's next edit would be undone together with the reset.
  EXPECT_EQ(editor.undoSteps, 1);
  EXPECT_FALSE(editor.coalescing);
  for (uint8_t p = 0; p < module.param_count; ++p)
    EXPECT_EQ(editor.byte({arp.section, arp.slot, p}), module.params[p].default_value) << int(p);
}

// From MOD3 (source 14): the first free mapping slot gets source 14 and amount 127 in one undo step;
// a slot taken while the menu was open sends the mapping to the next free one; none free: nothing.
TEST(AdvancedTitlebar, AddMappingFromAModulator) {
  const int osc1 = metapatch.destination_number[patch_section_osc * 32 + 0];
  // The item id carries the whole choice: the menu's own marker, the destination module's number
  // from bit 8 up, and the parameter, here 1, in the low byte. The mapping bytes checked below are
  // these two numbers unpacked.
  const int result = static_cast<int>(QELMenuIdDestination) | osc1 << 8 | 1;
  struct Case {
    int takenWhileOpen; // free mapping slots filled after the menu opened
    int expectedSlot;   // among the free slots; -1: nothing pushed
  };
  // The 32 stands for all the free slots, since the filling loop stops at the end of the list.
  const Case cases[] = {{0, 0}, {1, 1}, {32, -1}};
  for (const auto& c : cases) {
    MenuCapture capture;
    AdvancedFakeEditor editor;
    auto panel = makePanel(editor, {patch_section_mod, 2}, metapatch_mod::lfo);
    std::vector<int> free;
    // A source of 0 marks a mapping slot as free. The default patch already uses some, so the list
    // is gathered, not assumed.
    for (int s = 0; s < 32; ++s)
      if (editor.mappingByte(s, mapping::source) == 0)
        free.push_back(s);
    ASSERT_GE(free.size(), 2u);
    // The menu opens before the slots are filled. A slot picked at that moment would be stale in
    // the second case, so the search has to happen when the item is chosen.
    panel->showModulePopupMenu(mouseAt(*panel, 40, 10, rightButton), true);
    for (int i = 0; i < c.takenWhileOpen && i < static_cast<int>(free.size()); ++i)
      editor.mappingByte(free[i], mapping::source) = 3;
    capture.results.at(0)(result);
    if (c.expectedSlot < 0) {
      EXPECT_TRUE(editor.transactions.empty());
      continue;
    }
    EXPECT_EQ(editor.undoSteps, 1);
    EXPECT_EQ(editor.transactions.size(), 11u);
    // The expected slot is an index into the free list: 1 means the second free slot, whatever its
    // number in the patch.
    const int slot = free[c.expectedSlot];
    EXPECT_EQ(editor.mappingByte(slot, mapping::source), 14);
    EXPECT_EQ(editor.mappingByte(slot, mapping::destination_module), osc1);
    EXPECT_EQ(editor.mappingByte(slot, mapping::destination_param), 1);
    EXPECT_EQ(editor.mappingByte(slot, mapping::amount), 127);
  }
  // Go to a mapping of the source.
  MenuCapture capture;
  AdvancedFakeEditor editor;
  auto panel = makePanel(editor, {patch_section_mod, 2}, metapatch_mod::lfo);
  panel->showModulePopupMenu(mouseAt(*panel, 40, 10, rightButton), true);
  // For this kind of item the low part of the id is the mapping slot, so 5 leads to section 4,
  // slot 5.
  capture.results.at(0)(static_cast<int>(QELMenuIdMappingsOfSource) | 5);
  EXPECT_EQ(editor.calls.back(), "focus 4/5");
}

// The monitor button's icon comes from the process-wide FontAwesome typeface: a panel (and its
// look) destroyed never frees it under another panel's title bar.
TEST(AdvancedTitlebar, IconDrawsAfterAnotherPanelIsGone) {
  AdvancedFakeEditor editor;
  auto kept = makePanel(editor, {patch_section_fx, 2}, metapatch_fx::chorus);
  {
    AdvancedFakeEditor other;
    auto gone = makePanel(other, {patch_section_fx, 1}, metapatch_fx::chorus);
    // Drawing before the panel goes makes its look use the typeface. The closing brace then
    // destroys the panel first and its editor after it.
    editor_test::render(gone->titlebar().monitorButton(), 1, QELColourSchemeColorGreen);
  }
  const auto image = editor_test::render(kept->titlebar().monitorButton(), 0, QELColourSchemeColorGreen);
  editor_test::savePng(image, "titlebar-monitor-button-mode0.png");
  // Pixel (1, 1) serves as the background and pixels that differ from it count as ink. The limit
  // of 10 only tells an icon from an empty button.
  int inked = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      inked += image.getPixelAt(x, y) != image.getPixelAt(1, 1) ? 1 : 0;
  EXPECT_GT(inked, 10);
  EXPECT_EQ(QELFontAwesomeTypeface().get(), QELFontAwesomeTypeface().get());
  // The returned pointer holds one reference itself, so a count above 1 proves that another holder
  // exists.
  EXPECT_GT(QELFontAwesomeTypeface()->getReferenceCount(), 1); // the process keeps its own reference
}

// A reorder drag as the framework runs it, on a window of the virtual display: press on panel 1's
// title bar, move onto panel 3's lower half, release.
TEST(AdvancedTitlebar, RealDragMovesThePanel) {
  AdvancedFakeEditor editor;
  juce::Component window;
  // The column is declared after the window and so is destroyed first, while its parent still
  // exists.
  QELModuleColumnComponent column(editor, "MODULATORS", false, false);
  window.addAndMakeVisible(column);
  window.setBounds(50, 50, 264, 700);
  column.setBounds(window.getLocalBounds());
  for (uint8_t s = 0; s < 4; ++s) {
    editor.pushTransaction(patch_transaction_set({patch_section_mod, s, 0}, metapatch_mod::lfo_simple));
    column.addModule(new QELModuleComponent(editor, {patch_section_mod, s}));
  }
  column.patchDidUpdate(patch_update_t(patch_update_whole_slot));
  window.addToDesktop(0);
  window.setVisible(true);
  editor_test::deliverPendingMessages();
  // The peer exists only once the window is on the desktop; events given to it take the
  // framework's own route to the components.
  auto* peer = window.getPeer();
  ASSERT_NE(peer, nullptr);
  editor.clearLog();
  // The peer takes positions relative to the window, so points inside a panel are converted first.
  const auto at = [&](QELModuleComponent& panel, int x, int y) {
    return window.getLocalPoint(&panel, juce::Point<int>(x, y)).toFloat();
  };
  auto& source = *column.panel(1);
  auto& target = *column.panel(3);
  juce::int64 time = juce::Time::currentTimeMillis();
  // Each event carries the button's state, not a press or release: a change of down between two
  // calls makes the press or the release. The time moves on 50 ms per event, and posted messages
  // are run before the next one.
  const auto send = [&](juce::Point<float> p, bool down) {
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p,
                           down ? juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           time += 50);
    editor_test::deliverPendingMessages();
  };
  // First the pointer hovers, then the button goes down at the same spot, then it moves 20 pixels
  // down, well past the four that start a drag.
  send(at(source, 60, 10), false);
  send(at(source, 60, 10), true);
  send(at(source, 60, 30), true);
  EXPECT_TRUE(source.isDragging());
  EXPECT_TRUE(column.isDragAndDropActive());
  // Ten pixels above the bottom edge is in the lower half, so the drop goes after the target, not
  // before it.
  const int lower = target.getHeight() - 10;
  send(at(target, 60, lower - 5), true);
  send(at(target, 60, lower), true);
  EXPECT_TRUE(target.isDragOver());
  EXPECT_FALSE(target.isDropBefore());
  send(at(target, 60, lower), false);
  ASSERT_EQ(editor.transactions.size(), 1u);
  EXPECT_EQ(editor.transactions[0].kind, patch_transaction_kind_move);
  // In a move, slot is where the module comes from and param is where it goes: slot 1 dropped
  // after the last of four panels ends up in slot 3.
  EXPECT_EQ(editor.transactions[0].slot, 1);
  EXPECT_EQ(editor.transactions[0].param, 3);
  EXPECT_FALSE(source.isDragging());
  window.removeFromDesktop();
}

} // namespace
