// The parameter-control base (control choice, update routing, help) and the two toggles: the switch
// box and the check box.

#include "editor/components/QELParamCheckbox.h"
#include "editor/components/QELParamSwitchbox.h"
#include "patch/metapatch_modules.h"
#include "patch/metapatch_types.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/fake_editor.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using editor_test::FakeEditor;
using editor_test::leftButton;
using editor_test::mouseAt;
using editor_test::rightButton;

// This parameter has two values and gets a switch box. Its section and slot also serve the update
// test, which looks up the slot's place as section * 32 + slot.
constexpr metapatch_param_coords_t glideType{patch_section_general, metapatch_general::general,
                                             metapatch_general_general_param::glide_type};
// Parameter 0 of the reverb slot, so the tests that call update directly on a check box pass 0 as
// the index.
constexpr metapatch_param_coords_t reverbBypass{patch_section_general, metapatch_general::reverb, 0};

// The lookup reads the patch data as well as the coordinates, and the result is dereferenced
// unchecked. The coordinates must therefore name a parameter that exists in the editor's patch at
// the time of the call.
const metapatch_param_t& paramAt(FakeEditor& editor, metapatch_param_coords_t c) {
  return *metapatch_param(editor.patch.data, c);
}

// The expected kinds show that a list of named values does not settle the control by itself: glide
// type and bus get a switch box, colour and value source a selector. A parameter without a type
// gets a blank control.
TEST(ParamComponent, ControlFollowsTheValueType) {
  struct Case {
    const metapatch_type_t* type;
    QELParamControlKind kind;
  };
  const Case cases[] = {
      {nullptr, QELParamControlKind::blank},
      {&metapatch_type_arpeggiator_repeats, QELParamControlKind::spinner},
      {&metapatch_type_volume, QELParamControlKind::knob},
      {&metapatch_type_color, QELParamControlKind::selector},
      {&metapatch_type_value_source, QELParamControlKind::selector},
      {&metapatch_type_boolean, QELParamControlKind::checkbox},
      {&metapatch_type_glide_type, QELParamControlKind::switchbox},
      {&metapatch_type_bus, QELParamControlKind::switchbox},
  };
  for (const auto& c : cases) {
    // Value initialization zeroes the other fields, so the choice can rest on nothing but the
    // type.
    metapatch_param_t param{};
    param.type = c.type;
    // The first case has no type, so the failure message must not read its key.
    EXPECT_EQ(QELParamControlKindFor(param), c.kind) << (c.type != nullptr ? c.type->key : "none");
  }
}

// Records the updates a control receives.
class RecordingControl : public QELParamComponent {
public:
  using QELParamComponent::QELParamComponent;
  // Keeps the arguments instead of showing them. Storing them as int makes a failed comparison
  // print numbers, where uint8_t would print as characters.
  void update(uint8_t value, int paramIndex) override { updates.push_back({value, paramIndex}); }
  std::vector<std::pair<int, int>> updates;
};

TEST(ParamComponent, PatchUpdateReachesOnlyTheChangedParameter) {
  FakeEditor editor;
  // The update carries only change codes, so the value 1 expected below has to be read from the
  // patch.
  editor.byte(glideType) = 1;
  RecordingControl control(editor, glideType, paramAt(editor, glideType));
  // The update holds one code per slot in flat order; this table turns section * 32 + slot into
  // the position in that order.
  const uint8_t flat = metapatch.flat_index[glideType.section * 32 + glideType.slot];
  struct Case {
    uint8_t code;
    bool refreshed;
  };
  // A code either names one parameter of the slot or is one of the two special marks. Code 0 names
  // parameter 0, which is not the glide type, so the control must stay quiet.
  const Case cases[] = {
      {patch_update_unchanged, false}, {glideType.param, true}, {0, false}, {patch_update_whole_slot, true}};
  for (const auto& c : cases) {
    control.updates.clear();
    patch_update_t update;
    update.code[flat] = c.code;
    control.patchDidUpdate(update);
    // The count is asserted, not just expected, because the next check reads element 0.
    ASSERT_EQ(control.updates.size(), c.refreshed ? 1u : 0u) << int(c.code);
    if (c.refreshed) {
      EXPECT_EQ(control.updates[0], std::make_pair(1, int(glideType.param)));
    }
  }
  // Another slot's change leaves the control alone.
  patch_update_t other;
  // The neighbouring slot gets the broadest code there is, while this control's own entry keeps
  // its default.
  other.code[flat + 1] = patch_update_whole_slot;
  control.updates.clear();
  control.patchDidUpdate(other);
  EXPECT_TRUE(control.updates.empty());
}

TEST(ParamComponent, HelpOnlyWhileEnabled) {
  FakeEditor editor;
  QELParamCheckbox box(editor, reverbBypass, paramAt(editor, reverbBypass));
  // With a width of 40, the exit at x = 50 further down lies outside the box.
  box.setBounds(0, 0, 40, 40);
  box.mouseEnter(mouseAt(box, 5, 5));
  EXPECT_EQ(editor.helpTitle, "Bypass");
  EXPECT_EQ(editor.helpText, "Whether to bypass the reverb, freeing computing resources");
  box.mouseExit(mouseAt(box, 50, 5));
  EXPECT_EQ(editor.calls.back(), "hide");

  // The log is emptied before disabling, so whatever it holds at the end came from the disabled
  // control: not from entering, a full left click or a right press.
  editor.clearLog();
  box.setEnabled(false);
  box.mouseEnter(mouseAt(box, 5, 5));
  box.mouseDown(mouseAt(box, 20, 20, leftButton));
  box.mouseUp(mouseAt(box, 20, 20, leftButton));
  box.mouseDown(mouseAt(box, 20, 20, rightButton));
  EXPECT_TRUE(editor.calls.empty());
}

// A gesture of the toggles: press inside, optional drags, release.
struct ToggleCase {
  const char* name;
  // Empty for a plain click.
  std::vector<juce::Point<float>> drags;
  juce::Point<float> release;
  bool flips;
};

// The control is 40 x 40, so (60, 20) is outside and (21, 19) inside. The last case shows that
// leaving does not cancel the press: only the place of the release decides.
const ToggleCase toggleCases[] = {
    {"click", {}, {20, 20}, true},
    {"dragged out", {{60, 20}}, {60, 20}, false},
    {"out and back", {{60, 20}, {21, 19}}, {21, 19}, true},
};

// Each gesture runs on a fresh editor, so transactions and undo steps count from zero. The start
// value must be 0 or 1.
template <typename Control> void checkToggle(metapatch_param_coords_t coords, uint8_t start) {
  for (const auto& c : toggleCases) {
    FakeEditor editor;
    editor.byte(coords) = start;
    Control control(editor, coords, paramAt(editor, coords));
    control.setBounds(0, 0, 40, 40);
    // Tells the control the value already written to the patch, so that both agree before the
    // gesture.
    control.update(start, coords.param);
    control.mouseEnter(mouseAt(control, 20, 20));
    control.mouseDown(mouseAt(control, 20, 20, leftButton));
    for (auto p : c.drags)
      control.mouseDrag(mouseAt(control, p.x, p.y, leftButton, juce::Point<float>(20, 20)));
    // The extra point repeats where the press happened, as the drags do.
    control.mouseUp(mouseAt(control, c.release.x, c.release.y, leftButton, juce::Point<float>(20, 20)));
    // 1 - start turns 0 into 1 and 1 into 0.
    const uint8_t expected = c.flips ? 1 - start : start;
    // A flip is one transaction and one undo step. The byte check between them shows that the
    // transaction carried the right value.
    EXPECT_EQ(editor.transactions.size(), c.flips ? 1u : 0u) << c.name;
    EXPECT_EQ(editor.byte(coords), expected) << c.name;
    EXPECT_EQ(editor.undoSteps, c.flips ? 1 : 0) << c.name;
  }
}

// Both start values are run, so a control that could only switch on, or only off, would fail.
TEST(ParamToggles, ReleaseInsideFlipsReleaseOutsideDoesNothing) {
  checkToggle<QELParamSwitchbox>(glideType, 1);
  checkToggle<QELParamSwitchbox>(glideType, 0);
  checkToggle<QELParamCheckbox>(reverbBypass, 0);
  checkToggle<QELParamCheckbox>(reverbBypass, 1);
}

TEST(ParamToggles, ResetFromTheContextMenu) {
  // Must exist before the right press: it collects the menu and its answer callback, so the test
  // can answer by hand.
  editor_test::MenuCapture capture;
  FakeEditor editor;
  QELParamSwitchbox box(editor, glideType, paramAt(editor, glideType));
  box.setBounds(0, 0, 60, 30);
  // Makes the box hovered first; otherwise the later check that it is not hovered would prove
  // nothing.
  box.mouseEnter(mouseAt(box, 5, 5));
  box.mouseDown(mouseAt(box, 5, 5, rightButton));
  ASSERT_EQ(capture.menus.size(), 1u);
  EXPECT_FALSE(box.isHovered()); // help hidden before the menu
  EXPECT_EQ(editor.calls.back(), "hide");
  const auto rows = editor_test::rowsOf(capture.menus[0]);
  ASSERT_EQ(rows.size(), 1u);
  // JUCE reports a dismissed menu as 0, so a real row needs another id.
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].title, "Reset");
  capture.results[0](0); // dismissed
  EXPECT_TRUE(editor.transactions.empty());
  // The same callback is called again, now with the id of the Reset row.
  capture.results[0](1);
  ASSERT_EQ(editor.transactions.size(), 1u);
  EXPECT_EQ(editor.transactions[0].kind, patch_transaction_kind_reset);
  EXPECT_EQ(editor.transactions[0].param, glideType.param);
}

// A view rebuilt while a control's menu is open destroys the control; the menu's answer must not
// reach it.
TEST(ParamToggles, MenuAnswerAfterTheControlDiedIsDropped) {
  editor_test::MenuCapture capture;
  FakeEditor editor;
  // Held by pointer so that the control can be destroyed while its menu is still open.
  auto box = std::make_unique<QELParamCheckbox>(editor, reverbBypass, paramAt(editor, reverbBypass));
  box->mouseDown(mouseAt(*box, 5, 5, rightButton));
  ASSERT_EQ(capture.results.size(), 1u);
  box.reset();
  // Drops what the press and the destruction logged; only the late answer is judged.
  editor.clearLog();
  capture.results[0](1);
  EXPECT_TRUE(editor.calls.empty());
}

// The same through the framework's own asynchronous menu: the menu closes and its answer goes
// nowhere.
TEST(ParamToggles, RealMenuOfADeadControlClosesQuietly) {
  FakeEditor editor;
  auto box = std::make_unique<QELParamCheckbox>(editor, reverbBypass, paramAt(editor, reverbBypass));
  box->setBounds(0, 0, 40, 40);
  box->mouseDown(mouseAt(*box, 5, 5, rightButton));
  // The menu opens asynchronously, so the modal count is right only after the messages have run.
  editor_test::deliverPendingMessages();
  ASSERT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
  box.reset();
  editor.clearLog();
  juce::PopupMenu::dismissAllActiveMenus();
  editor_test::deliverPendingMessages();
  EXPECT_TRUE(editor.calls.empty());
  // Also keeps a leftover modal menu from disturbing later tests.
  EXPECT_EQ(juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST(ParamToggles, SwitchboxValueHelpInItsControlZone) {
  FakeEditor editor;
  QELParamSwitchbox box(editor, glideType, paramAt(editor, glideType));
  box.setBounds(0, 0, 80, 40); // control zone: x 2..78, y 12..28
  // Value 1 is the one whose help is titled "Constant-time".
  box.update(1, glideType.param);
  box.mouseEnter(mouseAt(box, 40, 20));
  EXPECT_EQ(editor.helpTitle, "Constant-time");
  box.mouseMove(mouseAt(box, 40, 5));
  EXPECT_EQ(editor.helpTitle, "Glide type");
  // y = 27 is just inside the zone's lower edge at 28, while y = 5 above was over its top, where
  // the parameter's own help shows.
  box.mouseMove(mouseAt(box, 40, 27));
  EXPECT_EQ(editor.helpTitle, "Constant-time");
}

// Mode 0 is light and mode 1 dark; the scheme is fixed so that the expected colours can be written
// as constants.
juce::Image snapshot(juce::Component& c, uint32_t mode) {
  return editor_test::render(c, mode, QELColourSchemeColorBlue);
}

uint32_t pixel(const juce::Image& image, int x, int y) {
  return image.getPixelAt(x, y).getARGB();
}

// Check box 40 x 40: box (6, 6, 28, 28) outlined; cross of side 16 from (12, 12). Colours in the
// blue accent: A6 light FF0081BA, dark FF9AE0FF.
TEST(ParamToggles, CheckboxPixels) {
  struct Case {
    uint32_t mode;
    bool value;
    uint32_t background, crossCentre;
  };
  const Case cases[] = {
      {0, true, 0xFFFFFFFF, 0xFF0081BA},
      {1, true, 0xFF3A3A3A, 0xFF9AE0FF},
  };
  for (const auto& c : cases) {
    FakeEditor editor;
    QELParamCheckbox box(editor, reverbBypass, paramAt(editor, reverbBypass));
    box.setBounds(0, 0, 40, 40);
    box.update(c.value, 0);
    const auto image = snapshot(box, c.mode);
    editor_test::savePng(image, juce::String("checkbox-mode") + juce::String(c.mode) + ".png");
    // (1, 1) lies outside the box, which starts at 6, so it shows the plain background.
    EXPECT_EQ(pixel(image, 1, 1), c.background);
    EXPECT_EQ(pixel(image, 20, 20), c.crossCentre) << c.mode;
    // At y = 14 the cross's strokes pass near x = 14 and x = 26, six pixels to either side of this
    // point.
    EXPECT_EQ(pixel(image, 20, 14), c.background); // inside the box, off the cross
    EXPECT_NE(pixel(image, 6, 20), c.background);  // the outline
  }
  // Unset and not hovered: the cross is A7 blended 0.87 toward the background.
  FakeEditor editor;
  // No update is sent, so the box shows its initial, unset state.
  QELParamCheckbox box(editor, reverbBypass, paramAt(editor, reverbBypass));
  box.setBounds(0, 0, 40, 40);
  const auto image = snapshot(box, 0);
  // Red, for example, goes from 0 to about 222, which is 0.87 of the way to 255.
  const auto faint = juce::Colour(0xFF00B1FF).interpolatedWith(juce::Colours::white, 0.87f);
  EXPECT_EQ(pixel(image, 20, 20), faint.getARGB());
}

// Switch box: while the left button is held inside, it shows the other value's short name on the
// accent fill.
TEST(ParamToggles, SwitchboxPreviewsTheOtherValueWhilePressed) {
  for (uint32_t mode : {0u, 1u}) {
    FakeEditor editor;
    QELParamSwitchbox box(editor, glideType, paramAt(editor, glideType));
    box.setBounds(0, 0, 80, 30);
    box.update(0, glideType.param);
    // Drawn before the mouse enters, so it shows neither hover nor press.
    const auto idle = snapshot(box, mode);
    box.mouseEnter(mouseAt(box, 40, 15));
    box.mouseDown(mouseAt(box, 40, 15, leftButton));
    const auto pressed = snapshot(box, mode);
    editor_test::savePng(idle, "switchbox-idle-mode" + juce::String(mode) + ".png");
    editor_test::savePng(pressed, "switchbox-pressed-mode" + juce::String(mode) + ".png");
    const uint32_t background = mode == 0 ? 0xFFFFFFFF : 0xFF3A3A3A;
    // Box of the label "Time" pressed: accent A0 FF006D9D fills the box's corner-free interior.
    int accentPixels = 0;
    // Row 15 is the middle of a box 30 high. Each comparison adds 0 or 1, and the label covers
    // part of the fill, so only a small minimum is asked for.
    for (int x = 0; x < 80; ++x)
      accentPixels += pixel(pressed, x, 15) == 0xFF006D9Du;
    EXPECT_GT(accentPixels, 4) << mode;
    // The idle row must hold no accent pixel at all; otherwise the count above would not show a
    // preview.
    for (int x = 0; x < 80; ++x)
      ASSERT_NE(pixel(idle, x, 15), 0xFF006D9Du) << mode;
    EXPECT_EQ(pixel(idle, 1, 1), background);
  }
}

} // namespace
