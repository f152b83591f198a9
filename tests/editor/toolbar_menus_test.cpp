// The toolbar's popup menus (mode, polyphony, tempo with its prompt, monitor, MIDI mappings) and a
// value source's own menu: what they show from the processor's state and what choosing does.

#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"
#include "tests/editor/menu_test_support.h"
#include "patch/metapatch_modules.h"

#include <string>
#include <vector>

namespace editor_shell_test {
namespace {

using namespace menu_test;
using Texts = std::vector<std::string>;
namespace mapping = metapatch_mappings_mapping_param;

// Target 0 of destination module 8 (OSC1) in a destination menu.
constexpr int osc1Target0 = static_cast<int>(QELMenuIdDestination) | (8 << 8);

// Fixture for the menu tests. A click on the real button makes the editor build its menu from the
// current state, and capture keeps that menu with its result callback. A test then answers in one
// of two ways: choose() picks a row by its text, or capture.results.back() is called with an item
// id.
class ToolbarMenus : public EditorShellTest {
protected:
  // Clicks a toolbar button and returns the menu it showed, valid until the next menu.
  const juce::PopupMenu& click(Button id) {
    // The count taken before the click shows that exactly one menu came up; without it, back()
    // could hand out the menu of an earlier click.
    const size_t before = capture.menus.size();
    Access::button(*editor, id).onClick();
    EXPECT_EQ(capture.menus.size(), before + 1);
    return capture.menus.back();
  }

  // Returns a reference into the live patch, found as section start plus slot size times slot plus
  // param. A write through it is a plain store that makes no undo step. Neither index is checked,
  // so both must lie within the mapping section.
  uint8_t& mappingByte(int slot, int param) {
    return processor->state.currentPatch.data[patch_section_offset[patch_section_mappings] +
                                              patch_mapping_slot_size * slot + param];
  }

  // Belongs to the fixture, not the editor, so menus and callbacks can still be used after
  // editor.reset().
  editor_test::MenuCapture capture;
};

TEST_F(ToolbarMenus, ModeMenu) {
  open();
  // Both settings are fixed before the click, so the expected ticks don't rest on the processor's
  // defaults.
  processor->setPolyphonic(true);
  processor->setMPE(false);
  const auto& menu = click(Button::modeButton);
  EXPECT_EQ(texts(menu), (Texts{"Monophonic", "Polyphonic", "---", "MPE"}));
  EXPECT_EQ(tickedTexts(menu), (Texts{"Polyphonic"}));
  choose(menu, "Monophonic");
  EXPECT_FALSE(processor->state.polyphonic);
  choose(menu, "MPE");
  EXPECT_TRUE(processor->state.mpe);
  // Needs a fresh click, because the first menu keeps the ticks it was built with. The voice mode
  // and MPE are ticked independently, hence two ticks.
  EXPECT_EQ(tickedTexts(click(Button::modeButton)), (Texts{"Monophonic", "MPE"}));
}

TEST_F(ToolbarMenus, PolyphonyMenu) {
  open();
  processor->setPolyphony(8);
  const auto& menu = click(Button::polyphonyButton);
  EXPECT_EQ(texts(menu), (Texts{"4 voices", "8 voices", "12 voices", "16 voices"}));
  EXPECT_EQ(tickedTexts(menu), (Texts{"8 voices"}));
  choose(menu, "12 voices");
  EXPECT_EQ(processor->state.polyphony, 12);
  editor_test::deliverPendingMessages(); // the toolbar follows the processor's broadcast
  EXPECT_EQ(Access::button(*editor, Button::polyphonyButton).getText(), "12");
}

TEST_F(ToolbarMenus, TempoMenuAndPrompt) {
  auto& e = open();
  e.setVisible(true);
  processor->setInternalClockTempo(120);
  const auto& menu = click(Button::tempoButton);
  EXPECT_EQ(texts(menu), (Texts{"Set Internal Tempo (120 BPM)...", "Always Use Internal Tempo"}));
  EXPECT_TRUE(tickedTexts(menu).empty());

  struct Case {
    const char* typed;
    bool ok;
    int stored;
    bool alerted;
  };
  // The order matters, as each case starts from the tempo the last one left. 999 is cut to 500 and
  // 3 raised to 5; the refused 0 and empty text and the cancelled 77 then leave that 5 in place.
  for (const Case& c : {Case{"140", true, 140, false}, Case{"999", true, 500, false}, Case{"3", true, 5, false},
                        Case{"0", true, 5, true}, Case{"", true, 5, true}, Case{"77", false, 5, false}}) {
    SCOPED_TRACE(std::string("typed ") + c.typed);
    // This is still the menu opened at 120 BPM, so its row keeps that number while the stored
    // tempo moves on.
    choose(menu, "Set Internal Tempo (120 BPM)...");
    QELAlertWindow* prompt = modalWindow();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getName(), "Internal Tempo");
    answer("bpm", c.typed, c.ok);
    EXPECT_EQ(processor->state.internalClockTempo, c.stored);
    // Taken in each case, also where none is expected, so a stray alert fails its own case and
    // isn't carried into the next.
    const auto alert = takeAlert();
    EXPECT_EQ(alert.has_value(), c.alerted);
    if (alert) {
      EXPECT_EQ(alert->title, "Invalid Tempo");
      EXPECT_EQ(alert->message, "The tempo must be a positive number.");
    }
  }

  // The field takes three digits and nothing else.
  choose(menu, "Set Internal Tempo (120 BPM)...");
  QELAlertWindow* prompt = modalWindow();
  ASSERT_NE(prompt, nullptr);
  auto* field = prompt->getTextEditor("bpm");
  EXPECT_EQ(field->getText(), "5");
  // Emptied first, so the old "5" doesn't use up one of the three digits. Of "1x2.345" the letter
  // and the dot are dropped, and 12345 is cut to 123.
  field->setText({});
  field->insertTextAtCaret("1x2.345");
  EXPECT_EQ(field->getText(), "123");
  close(prompt, 0);

  // Compared with its former value, so the test holds whichever way the switch stood.
  const bool forced = processor->state.forceInternalClock;
  choose(menu, "Always Use Internal Tempo");
  EXPECT_NE(processor->state.forceInternalClock, forced);
}

TEST_F(ToolbarMenus, MonitorButtonToggles) {
  auto& e = open();
  const auto& menu = click(Button::monitorButton);
  EXPECT_EQ(texts(menu), (Texts{"OSC1", "OSC2", "OSC3", "FX1", "FX2", "FX3", "FX4", "FX5", "Main (Pre-FX)",
                                "Aux (Pre-FX)", "Reverb"}));
  EXPECT_TRUE(tickedTexts(menu).empty());
  capture.results.back()(0); // dismissed
  EXPECT_EQ(e.effectiveMonitorPoint(), synth_dsp_monitor_none);

  // "Reverb" while a diagram block is held: the engine stays on the held point until its release.
  e.setTransientMonitorPoint(synth_dsp_monitor_osc1);
  // Row ids count from 1 in menu order, so 11 is "Reverb", the last of the eleven rows. The same
  // callback was answered with 0 above and must still take this second answer.
  capture.results.back()(11);
  EXPECT_EQ(e.effectiveMonitorPoint(), synth_dsp_monitor_osc1);
  // Releasing the held point uncovers the choice made meanwhile, which shows that it was stored
  // and not dropped.
  e.setTransientMonitorPoint(synth_dsp_monitor_none);
  EXPECT_EQ(e.effectiveMonitorPoint(), synth_dsp_monitor_reverb);
  EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), "REVERB");

  // With a point chosen a click switches monitoring off, without a menu.
  const size_t menus = capture.menus.size();
  // Calls onClick directly, since click() expects a new menu and would fail here.
  Access::button(e, Button::monitorButton).onClick();
  EXPECT_EQ(capture.menus.size(), menus);
  EXPECT_EQ(e.effectiveMonitorPoint(), synth_dsp_monitor_none);
  EXPECT_EQ(Access::button(e, Button::monitorButton).getText(), "OFF");
}

TEST_F(ToolbarMenus, MappingsMenuLayout) {
  open();
  // The row texts spell out the mapping's values, so the record must hold the defaults before the
  // menu is built.
  processor->state.midiMapping = synth_mapping_default();
  const auto& menu = click(Button::mappingsButton);
  EXPECT_EQ(texts(menu), (Texts{"MPE Pressure (Expression)",
                                "MPE Slide (Control B)",
                                "# Pitch-bend",
                                "Global range (2st)",
                                "MPE range (48st)",
                                "# Expression/VelEnv",
                                "1. CC 2",
                                "2. CC 11",
                                "3. None",
                                "MPE Pressure",
                                "# Control A",
                                "1. CC 1",
                                "2. None",
                                "# Control B",
                                "1. CC 75",
                                "2. CC 74",
                                "MPE Slide",
                                "# Control C",
                                "1. CC 76",
                                "2. Aftertouch",
                                "# Control D",
                                "1. CC 12",
                                "2. CC 84"}));
  // This row only informs: it stands in the Expression section because MPE pressure is mapped
  // there, as "MPE Slide" stands under Control B. It is ticked but can't be chosen.
  const auto* info = item(menu, "MPE Pressure");
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->isEnabled);
  EXPECT_TRUE(info->isTicked);
  EXPECT_EQ(texts(subMenu(menu, "MPE Slide (Control B)")),
            (Texts{"None", "Expression", "Control A", "Control B", "Control C", "Control D"}));
  EXPECT_EQ(tickedTexts(subMenu(menu, "MPE Slide (Control B)")), (Texts{"Control B"}));
}

// Every choice writes its byte of the mapping record as one undo step.
TEST_F(ToolbarMenus, MappingChoicesAreUndoSteps) {
  open();
  // A reference to the live record, so the value functions below see each choice and each undo.
  auto& m = processor->state.midiMapping;
  m = synth_mapping_default();
  m.controls[0][0] = 121; // a channel mode number, from a file: no row is ticked
  const auto& menu = click(Button::mappingsButton);
  const auto& cc = subMenu(menu, "1. CC 121");
  Texts expected{"None", "Aftertouch"};
  for (int n = 0; n <= 119; ++n)
    expected.push_back("CC " + std::to_string(n));
  EXPECT_EQ(texts(cc), expected);
  EXPECT_TRUE(tickedTexts(cc).empty());
  EXPECT_EQ(tickedTexts(subMenu(menu, "3. None")), (Texts{"None"}));

  const auto& bend = subMenu(menu, "Global range (2st)");
  // 0 to 96 semitones, both ends included, make 97 rows.
  ASSERT_EQ(texts(bend).size(), 97u);
  EXPECT_EQ(texts(bend).front(), "0 st");
  EXPECT_EQ(texts(bend).back(), "96 st");
  EXPECT_EQ(tickedTexts(bend), (Texts{"2 st"}));

  struct Case {
    std::string menu, row;
    std::function<int()> value;
    int expected;
  };
  // A controller byte holds the CC number itself, 128 for Aftertouch or 129 for None. A bend range
  // holds its semitones, and an MPE destination the position of its row: None is 0, Control C is
  // 4.
  const std::vector<Case> cases = {
      {"1. CC 121", "CC 5", [&] { return int{m.controls[0][0]}; }, 5},
      {"1. CC 121", "Aftertouch", [&] { return int{m.controls[0][0]}; }, 128},
      {"1. CC 121", "None", [&] { return int{m.controls[0][0]}; }, 129},
      {"Global range (2st)", "0 st", [&] { return int{m.bend_range}; }, 0},
      {"MPE range (48st)", "96 st", [&] { return int{m.mpe_bend_range}; }, 96},
      {"MPE Pressure (Expression)", "Control C", [&] { return int{m.mpe_pressure}; }, 4},
      {"MPE Slide (Control B)", "None", [&] { return int{m.mpe_slide}; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu + " / " + c.row);
    const int before = c.value();
    const auto undo = processor->getUndoCount();
    choose(subMenu(menu, c.menu), c.row);
    EXPECT_EQ(c.value(), c.expected);
    EXPECT_EQ(processor->getUndoCount(), undo + 1);
    EXPECT_TRUE(Access::button(*editor, Button::undoButton).isEnabled());
    // Undo also keeps the cases apart: each of the first three starts again from 121.
    processor->undo();
    EXPECT_EQ(c.value(), before);
  }
}

// A chosen bend range of 0 survives the host's save and restore.
TEST_F(ToolbarMenus, BendRangeZeroIsKept) {
  open();
  choose(subMenu(click(Button::mappingsButton), "Global range (2st)"), "0 st");
  juce::MemoryBlock saved;
  processor->getStateInformation(saved);
  // A second processor reads the block, so the 0 has to travel in the saved bytes.
  auto restored = std::make_unique<VelorProcessor>();
  restored->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
  EXPECT_EQ(restored->state.midiMapping.bend_range, 0);
}

// Starts with the editor open and the source byte of each mapping slot at 0, which marks a slot as
// free. The tests count on slot 0 being the first free one.
class ValueSourceMenu : public ToolbarMenus {
protected:
  void SetUp() override {
    ToolbarMenus::SetUp();
    open();
    for (int slot = 0; slot < patch_mapping_slot_count; ++slot)
      mappingByte(slot, mapping::source) = 0;
  }

  // Right-clicks the meter of Control A (source 2).
  const juce::PopupMenu& rightClickControlA() {
    const size_t before = capture.menus.size();
    Access::meters(*editor)[3]->onRightClick();
    EXPECT_EQ(capture.menus.size(), before + 1);
    return capture.menus.back();
  }

  static constexpr uint8_t controlA = 2;
};

TEST_F(ValueSourceMenu, Rows) {
  const auto& menu = rightClickControlA();
  EXPECT_EQ(texts(menu), (Texts{"Add mapping to...", "# MIDI Mapping for Control A", "1. CC 1", "2. None"}));
  // Slot 4 uses Control A as its sidechain, which is enough for "Go to...". Source 3 in each slot
  // leaves none free, so "Add mapping to..." goes away.
  mappingByte(4, mapping::sidechain) = controlA;
  for (int slot = 0; slot < patch_mapping_slot_count; ++slot)
    mappingByte(slot, mapping::source) = 3;
  EXPECT_EQ(texts(rightClickControlA()), (Texts{"Go to...", "# MIDI Mapping for Control A", "1. CC 1", "2. None"}));
  const auto goTo = editor_test::rowsOf(subMenu(capture.menus.back(), "Go to..."));
  ASSERT_EQ(goTo.size(), 1u);
  EXPECT_EQ(goTo[0].title, "Mapping 5");

  // The id carries the slot counted from 0, while the row's title counts from 1: slot 4 is
  // "Mapping 5".
  capture.results.back()(static_cast<int>(QELMenuIdMappingsOfSource) | 4);
  EXPECT_EQ(Access::focusedModule(*editor).section, patch_section_mappings);
  EXPECT_EQ(Access::focusedModule(*editor).slot, 4);

  // A source byte outside the catalogue gets no menu.
  const size_t menus = capture.menus.size();
  editor->onRightClickFromObjectRepresentingValueSource(47);
  EXPECT_EQ(capture.menus.size(), menus);
}

// The mapping goes into the slot that was free when the menu opened, or, when a program change
// filled that one meanwhile, into the first one free now; with none free nothing happens.
TEST_F(ValueSourceMenu, AddedMappingIsOneUndoStep) {
  struct Case {
    int takenWhileOpen;
    int expectedSlot; // -1: nothing added
  };
  // With 0 taken, slot 0 is still free and gets the mapping. With 1 taken, slot 0 was filled after
  // the menu opened, so slot 1 gets it. With all taken, nothing is added.
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{patch_mapping_slot_count, -1}}) {
    SCOPED_TRACE(c.takenWhileOpen);
    for (int slot = 0; slot < patch_mapping_slot_count; ++slot)
      mappingByte(slot, mapping::source) = 0;
    rightClickControlA();
    for (int slot = 0; slot < c.takenWhileOpen; ++slot)
      mappingByte(slot, mapping::source) = 3;
    // Read after the direct writes, just before the answer, so the difference is the answer's own
    // doing.
    const auto undo = processor->getUndoCount();
    capture.results.back()(osc1Target0);
    if (c.expectedSlot < 0) {
      EXPECT_EQ(processor->getUndoCount(), undo);
      continue;
    }
    EXPECT_EQ(processor->getUndoCount(), undo + 1);
    const int s = c.expectedSlot;
    EXPECT_EQ(mappingByte(s, mapping::source), controlA);
    // The id holds the module from bit 8 upwards and the target below it: 8 << 8 with target 0
    // gives module 8, param 0.
    EXPECT_EQ(mappingByte(s, mapping::destination_module), 8);
    EXPECT_EQ(mappingByte(s, mapping::destination_param), 0);
    EXPECT_EQ(mappingByte(s, mapping::amount), 127);
    EXPECT_FALSE(Access::coalescing(*editor));
    processor->undo();
    // The slot used was free in both cases that get here (0 > 0 and 1 > 1 are false), so undo must
    // bring back 0.
    EXPECT_EQ(mappingByte(s, mapping::source), c.takenWhileOpen > s ? 3 : 0);
  }
}

// A destination id whose module or target lies outside the catalogue adds nothing.
TEST_F(ValueSourceMenu, ForeignDestinationIdsAreIgnored) {
  rightClickControlA();
  const auto undo = processor->getUndoCount();
  // In turn: module 64, target 200 of module 8, a negative id, and 0 as for a dismissed menu.
  // Nothing is reset in between, so one check at the end covers the four.
  for (const int id : {static_cast<int>(QELMenuIdDestination) | (64 << 8), osc1Target0 | 200, -1, 0})
    capture.results.back()(id);
  EXPECT_EQ(processor->getUndoCount(), undo);
  EXPECT_EQ(mappingByte(0, mapping::source), 0);
}

// Menus that outlive the editor: neither their items nor their results reach it.
TEST_F(ToolbarMenus, MenusOutlivingTheEditorDoNothing) {
  open();
  // Copies: the capture's list grows with every menu.
  const juce::PopupMenu mode = click(Button::modeButton);
  const juce::PopupMenu mappings = click(Button::mappingsButton);
  // These two menus are answered by id, so their callbacks in capture.results are enough and no
  // copy is needed.
  click(Button::monitorButton);
  Access::meters(*editor)[3]->onRightClick();
  const bool polyphonic = processor->state.polyphonic;
  const uint8_t bend = processor->state.midiMapping.bend_range;
  const auto undo = processor->getUndoCount();
  editor.reset();
  // Picks the mode that isn't set, because choosing the current one would change nothing even if
  // it got through.
  choose(mode, polyphonic ? "Monophonic" : "Polyphonic");
  choose(subMenu(mappings, "Global range (2st)"), "7 st");
  // Each kept callback gets both ids: 1 is the monitor menu's first row, and osc1Target0 would add
  // a mapping from the meter's menu.
  for (auto& result : capture.results)
    for (const int id : {1, osc1Target0})
      result(id);
  EXPECT_EQ(processor->state.polyphonic, polyphonic);
  EXPECT_EQ(processor->state.midiMapping.bend_range, bend);
  EXPECT_EQ(processor->getUndoCount(), undo);
}

} // namespace
} // namespace editor_shell_test
