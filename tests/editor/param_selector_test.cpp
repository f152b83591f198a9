// The selector: value texts, its value menu, its context menu, live activity and its two looks.

#include "editor/components/QELParamSelector.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using editor_test::FakeEditor;
using editor_test::leftButton;
using editor_test::MenuCapture;
using editor_test::mouseAt;
using editor_test::rightButton;
using editor_test::rowsOf;

constexpr metapatch_param_coords_t patchColour{patch_section_general, metapatch_general::general,
                                               metapatch_general_general_param::color};
// Index 5 lies past the mapping slots that the default patch fills, so the source value a test
// shows here comes from the test alone.
constexpr metapatch_param_coords_t mappingSource{patch_section_mappings, 5, metapatch_mappings_mapping_param::source};
constexpr metapatch_param_coords_t oscType{patch_section_osc, 0, 0};

// Modulator slot 0 holding the DAHDSR envelope: gate source (1) and retrigger source (2).
struct EnvelopeFixture {
  // Parameters 1 and 2 of a modulator slot take their meaning from the module in it, so the
  // envelope has to be set before a selector looks them up. Clearing the log afterwards drops this
  // setup push, and a test starts with no recorded calls.
  EnvelopeFixture() {
    editor.pushTransaction(patch_transaction_set({patch_section_mod, 0, 0}, metapatch_mod::env));
    editor.clearLog();
  }
  FakeEditor editor;
  metapatch_param_coords_t gate{patch_section_mod, 0, 1};
  metapatch_param_coords_t retrigger{patch_section_mod, 0, 2};
};

// The coordinates must name a parameter that exists in the current patch, because the lookup
// result is dereferenced at once. The value goes to the selector only; the patch byte keeps what
// it had, so a test that compares the byte has to write it first.
std::unique_ptr<QELParamSelector> makeSelector(FakeEditor& editor, metapatch_param_coords_t c, uint8_t value) {
  auto selector = std::make_unique<QELParamSelector>(editor, c, *metapatch_param(editor.patch.data, c));
  selector->setBounds(0, 0, 120, 24);
  selector->update(value, c.param);
  return selector;
}

TEST(ParamSelector, ValueTextsAndOutOfRangeValues) {
  FakeEditor editor;
  struct Case {
    metapatch_param_coords_t coords;
    uint8_t value;
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {patchColour, 3, "Yellow", true},
      {mappingSource, 2, "Control A", true}, // the mapping section shows full names
      {mappingSource, 14, "MOD3", true},
      {oscType, 0, "None", true},
  };
  for (const auto& c : cases) {
    auto selector = makeSelector(editor, c.coords, c.value);
    EXPECT_EQ(selector->valueText(), c.text) << int(c.value);
    EXPECT_EQ(selector->isValueValid(), c.valid);
  }
  // Out of range (the value count, a file's 0x80): the previous text stays, marked invalid, and the
  // control zone shows no value help.
  auto selector = makeSelector(editor, patchColour, 3);
  // 9 is the first value past the nine colours 0 to 8. The second pass starts from a selector that
  // is already invalid, so it also shows that the last valid text survives repeated bad updates.
  for (uint8_t bad : {uint8_t(9), uint8_t(0x80)}) {
    selector->update(bad, patchColour.param);
    EXPECT_EQ(selector->valueText(), "Yellow");
    EXPECT_FALSE(selector->isValueValid());
  }
  selector->createComponentSnapshot(selector->getLocalBounds()); // records the box
  editor.clearLog();
  selector->mouseEnter(mouseAt(*selector, 60, 12));
  // The whole log is compared, so an additional help call for the value would fail the test.
  EXPECT_EQ(editor.calls, (std::vector<std::string>{"help Patch color"}));
}

TEST(ParamSelector, ValueMenuPushesOnlyAChange) {
  struct Case {
    int result;
    size_t pushes;
    uint8_t value;
  };
  // A menu result is 0 when the menu is dismissed, else 0x100 with the chosen value in the low
  // bits. Choosing 3 while 3 is set pushes nothing; 0x100 | 6 pushes once and leaves 6 in the
  // patch.
  const Case cases[] = {{0, 0, 3}, {0x100 | 3, 0, 3}, {0x100 | 6, 1, 6}};
  for (const auto& c : cases) {
    MenuCapture capture;
    FakeEditor editor;
    // Without this the patch byte could differ from the selector's 3, and the check after a
    // dismissed menu would compare against the wrong start value.
    editor.byte(patchColour) = 3;
    auto selector = makeSelector(editor, patchColour, 3);
    selector->mouseEnter(mouseAt(*selector, 60, 12));
    selector->mouseDown(mouseAt(*selector, 60, 12, leftButton));
    ASSERT_EQ(capture.menus.size(), 1u);
    EXPECT_TRUE(selector->isMenuOpen());
    const auto rows = rowsOf(capture.menus[0]);
    // One row per colour, in value order, so the row index equals the value and row 3 carries the
    // tick.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_TRUE(rows[3].ticked);
    // A release while the menu is open keeps the pressed look.
    selector->mouseUp(mouseAt(*selector, 60, 12, leftButton));
    EXPECT_TRUE(selector->isPressed());
    // Running the captured callback stands for the user's choice. It must clear the pressed and
    // hovered looks itself, as no mouseUp or mouseExit follows.
    capture.results[0](c.result);
    EXPECT_FALSE(selector->isMenuOpen());
    EXPECT_FALSE(selector->isPressed());
    EXPECT_FALSE(selector->isHovered());
    EXPECT_EQ(editor.transactions.size(), c.pushes) << c.result;
    EXPECT_EQ(editor.byte(patchColour), c.value) << c.result;
  }
}

TEST(ParamSelector, ContextMenuOfValueSources) {
  struct Case {
    uint8_t value;
    const char* goTo;
    const char* focus;
  };
  // The focus text is section/slot with a slot index from 0: MOD3 is the third modulator, hence
  // 3/2. Value 0 names no module to go to, so its menu holds Reset alone.
  const Case cases[] = {{14, "Go to MOD3", "focus 3/2"}, {30, "Go to MTX", "focus 0/6"}, {0, nullptr, nullptr}};
  for (const auto& c : cases) {
    MenuCapture capture;
    FakeEditor editor;
    auto selector = makeSelector(editor, mappingSource, c.value);
    selector->mouseDown(mouseAt(*selector, 60, 12, rightButton));
    ASSERT_EQ(capture.menus.size(), 1u);
    const auto rows = rowsOf(capture.menus[0]);
    EXPECT_EQ(rows[0].itemText, "Reset");
    const auto asked = "mapping settings " + std::to_string(c.value) + " MIDI Mapping for %N";
    // The request is searched for anywhere in the log because other calls surround it; only the
    // final "hide" has a fixed place.
    EXPECT_NE(std::find(editor.calls.begin(), editor.calls.end(), asked), editor.calls.end());
    EXPECT_EQ(editor.calls.back(), "hide"); // help hidden before the menu shows
    if (c.goTo == nullptr) {
      EXPECT_EQ(rows.size(), 1u);
      continue;
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1].itemText, c.goTo);
    EXPECT_EQ(rows[1].id, 2);
    // The callback is run twice on one menu: id 2 moves the focus, then id 1 pushes the reset.
    capture.results[0](2);
    EXPECT_EQ(editor.calls.back(), c.focus);
    capture.results[0](1);
    EXPECT_EQ(editor.transactions.back().kind, patch_transaction_kind_reset);
  }
}

patch_snapshot_t emptySnapshot() {
  patch_snapshot_t s{};
  return s;
}

TEST(ParamSelector, TriggerActivityFadesOverHalfASecond) {
  EnvelopeFixture f;
  auto selector = makeSelector(f.editor, f.retrigger, 3);
  struct Case {
    uint32_t fired, now;
    float level;
  };
  // The level is 1 - 0.002 x elapsed milliseconds: 100 ms gives 0.8 and 499 ms gives 0.002. It is
  // 0 from 500 ms on, and also when no time has passed. In the last case the unsigned difference
  // 0x10 - 0xFFFFFFF0 wraps to 32, giving 0.936.
  const Case cases[] = {{1000, 1100, 0.8f},
                        {1000, 1000, 0.0f},
                        {1000, 1500, 0.0f},
                        {1000, 1499, 0.002f},
                        {0xFFFFFFF0u, 0x10u, 1.0f - 0.002f * 32.0f}}; // across the wrap of the clock
  for (const auto& c : cases) {
    auto s = emptySnapshot();
    // The lane index is the selector's own value, 3.
    s.lane_time[3] = c.fired;
    s.time = c.now;
    selector->updateFeedbackWithSnapshot(s);
    EXPECT_NEAR(selector->activityLevel(), c.level, 1e-5f) << c.fired << " " << c.now;
  }
}

TEST(ParamSelector, SourceAndGateActivity) {
  EnvelopeFixture f;
  auto gate = makeSelector(f.editor, f.gate, 2);
  auto s = emptySnapshot();
  s.gate_lanes[2] = 1;
  gate->updateFeedbackWithSnapshot(s);
  EXPECT_EQ(gate->activityLevel(), 1.0f);

  auto source = makeSelector(f.editor, mappingSource, 6);
  s.value_sources[6] = 0.25f;
  source->updateFeedbackWithSnapshot(s);
  EXPECT_EQ(source->activityLevel(), 0.25f);
  s.value_sources[6] = std::numeric_limits<float>::quiet_NaN();
  source->updateFeedbackWithSnapshot(s);
  EXPECT_EQ(source->activityLevel(), 0.0f);
  // A source byte outside the catalogue reads nothing and keeps the level.
  source->update(0x80, 0);
  // The level is 0 from the NaN step, so a selector still reading its former source 6 would now
  // show 0.5.
  s.value_sources[6] = 0.5f;
  source->updateFeedbackWithSnapshot(s);
  EXPECT_EQ(source->activityLevel(), 0.0f);
}

juce::Image snapshot(juce::Component& c, uint32_t mode) {
  return editor_test::render(c, mode, QELColourSchemeColorGreen);
}

// Box of a 120 x 24 selector: x 3, width 114, height trunc(5 + 11) = 16, y 4. Pressed with the
// pointer inside, it fills with the accent (green A0 FF1C804C).
TEST(ParamSelector, BoxPixels) {
  for (uint32_t mode : {0u, 1u}) {
    FakeEditor editor;
    auto selector = makeSelector(editor, patchColour, 4);
    const auto idle = snapshot(*selector, mode);
    selector->mouseEnter(mouseAt(*selector, 60, 12));
    {
      // No result is delivered, so the selector still counts its menu as open and keeps the
      // pressed look for the next image.
      MenuCapture capture; // the press opens the value menu
      selector->mouseDown(mouseAt(*selector, 60, 12, leftButton));
    }
    const auto pressed = snapshot(*selector, mode);
    editor_test::savePng(idle, "selector-idle-mode" + juce::String(mode) + ".png");
    editor_test::savePng(pressed, "selector-pressed-mode" + juce::String(mode) + ".png");
    const uint32_t background = mode == 0 ? 0xFFFFFFFF : 0xFF3A3A3A;
    EXPECT_EQ(idle.getPixelAt(1, 12).getARGB(), background);
    EXPECT_EQ(idle.getPixelAt(100, 12).getARGB(), background); // inside the box, right of the text
    EXPECT_NE(idle.getPixelAt(60, 4).getARGB(), background);   // top edge of the outline
    EXPECT_EQ(pressed.getPixelAt(100, 12).getARGB(), 0xFF1C804Cu);
    // Column 1 lies left of the box, which starts at 3, so the accent must not spill over the
    // component's margin.
    EXPECT_EQ(pressed.getPixelAt(1, 12).getARGB(), background);
  }
}

// Module-type tab: light accent (A2) when its module is not focused, accent (A0) when it is.
TEST(ParamSelector, ModuleTypeTabFollowsTheFocus) {
  for (uint32_t mode : {0u, 1u}) {
    FakeEditor editor;
    auto tab = makeSelector(editor, oscType, 0);
    // Nothing has reported focus to the tab yet, so this first image shows the unfocused look.
    auto image = snapshot(*tab, mode);
    EXPECT_EQ(image.getPixelAt(110, 16).getARGB(), 0xFF42A772u) << mode;
    EXPECT_EQ(image.getPixelAt(2, 16).getARGB(), mode == 0 ? 0xFFFFFFFFu : 0xFF3A3A3Au);
    tab->moduleFocusDidChange(true);
    image = snapshot(*tab, mode);
    editor_test::savePng(image, "selector-tab-focused-mode" + juce::String(mode) + ".png");
    EXPECT_EQ(image.getPixelAt(110, 16).getARGB(), 0xFF1C804Cu) << mode;
  }
}

} // namespace
