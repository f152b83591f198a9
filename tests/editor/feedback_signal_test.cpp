// The signal-flow diagram: its layout, wires that move only by two tenths, captions and bus rows
// from the patch, click and long press, and the screenshots with live wires.

#include "editor/components/QELSignalComponent.h"
#include "feedback_support.h"
#include "patch/metapatch.h"
#include "patch/metapatch_types.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using editor_test::FeedbackEditor;
using editor_test::FixedSnapshot;
using Block = QELSignalComponent::ModuleComponent;

// An effect module whose bus byte offers both buses, Main and Aux (bytes 0, 1, 2).
uint8_t effectWithBusChoice() {
  // Starts at 1 because 0 is the result for "none found"; callers assert on it.
  for (uint8_t o = 1; o < metapatch_section[patch_section_fx].module_count; ++o) {
    const auto& m = metapatch_section_fx_module[o];
    // The count is checked first, since params[1] exists only in modules with at least two
    // parameters.
    if (m.param_count >= 2 && m.params[1].type == &metapatch_type_bus_with_both)
      return o;
  }
  return 0;
}

// Used after bytes were written straight into the patch, so that the diagram reads its modules
// again.
patch_update_t wholeSlots() { return patch_update_t(patch_update_whole_slot); }

// Index of a module's entry in patch_update_t::code, for updates that touch a single slot.
uint8_t flat(uint8_t section, uint8_t slot) { return metapatch.flat_index[section * 32 + slot]; }

struct Diagram {
  Diagram() {
    diagram.setSize(856, 80);
    diagram.patchDidUpdate(wholeSlots());
  }
  // Must stay declared before diagram: members are built in this order and destroyed in reverse,
  // and the diagram holds on to the editor it was given.
  FeedbackEditor editor;
  QELSignalComponent diagram{editor};
};

// Main blocks sit at y 11 and Aux blocks at y 43, each 23 high. An effect on both buses spans
// them, 43 + 23 - 11 = 55 high, and an empty one is centred between them at y 27. Effects follow
// each other every 79 pixels from x 190.
TEST(FeedbackSignal, LaysOutAt856By80) {
  Diagram d;
  const uint8_t fx = effectWithBusChoice();
  ASSERT_NE(fx, 0);
  // FX1 both buses, FX2 Main, FX3 Aux, FX4 and FX5 empty.
  for (uint8_t j = 0; j < 3; ++j) {
    // The bytes are changed directly, so nothing moves until the update below is delivered.
    uint8_t* bytes = metapatch_module_param(d.editor.patch.data, {patch_section_fx, j});
    bytes[0] = fx;
    bytes[1] = j;
  }
  d.diagram.patchDidUpdate(wholeSlots());
  const struct {
    Block& block;
    juce::Rectangle<int> bounds;
  } cases[] = {
      {d.diagram.oscillator(0), {8, 5, 70, 23}},   {d.diagram.oscillator(1), {8, 28, 70, 23}},
      {d.diagram.oscillator(2), {8, 51, 70, 23}},  {d.diagram.main(), {108, 11, 70, 23}},
      {d.diagram.aux(), {108, 43, 70, 23}},        {d.diagram.effect(0), {190, 11, 70, 55}},
      {d.diagram.effect(1), {269, 11, 70, 23}},    {d.diagram.effect(2), {348, 43, 70, 23}},
      {d.diagram.effect(3), {427, 27, 70, 23}},    {d.diagram.effect(4), {506, 27, 70, 23}},
      {d.diagram.pan(), {617, 17, 54, 46}},        {d.diagram.reverb(), {682, 0, 78, 23}},
      {d.diagram.out(), {784, 17, 60, 46}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.block.getBounds(), c.bounds) << c.block.caption();
  EXPECT_EQ(d.diagram.effect(3).caption(), "SFX4");
  // The wires fill the gap from the oscillators' right edge, 8 + 70 = 78, to the buses at x 108,
  // and reach from the first oscillator's top at 5 to the last one's bottom at 74.
  EXPECT_EQ(d.diagram.oscillatorWireArea(), juce::Rectangle<int>(78, 5, 30, 69));

  // Only the bus byte of FX2 changes: the block moves to the Aux row and keeps its caption.
  const auto caption = d.diagram.effect(1).caption();
  metapatch_module_param(d.editor.patch.data, {patch_section_fx, 1})[1] = 2;
  patch_update_t update;
  // Only this slot is marked, with a code other than the whole-slot one, so the layout has to
  // react to a parameter change too and not just to a new module.
  update.code[flat(patch_section_fx, 1)] = 1;
  d.diagram.patchDidUpdate(update);
  EXPECT_EQ(d.diagram.effect(1).getBounds(), juce::Rectangle<int>(269, 43, 70, 23));
  EXPECT_EQ(d.diagram.effect(1).caption(), caption);
}

// Each level is compared with the stored one, not with the last one received: after 0.4 the input
// 0.5 is ignored and 0.4 stays stored, so 0.6 is two tenths away and is taken. NaN is stored as 0,
// and levels outside 0 to 1 are held at the edge.
TEST(FeedbackSignal, WiresMoveOnlyByTwoTenths) {
  Diagram d;
  const struct {
    float level;
    bool repaints;
    float stored;
  } steps[] = {{0.4f, true, 0.4f},
               {0.5f, false, 0.4f},
               {0.4f, false, 0.4f},
               {0.6f, true, 0.6f},
               {std::numeric_limits<float>::quiet_NaN(), true, 0.0f},
               {5.0f, true, 1.0f},
               {-2.0f, true, 0.0f}};
  for (const auto& step : steps) {
    FixedSnapshot s;
    s.meter(9, step.level);
    // Counted per step, so repaints from the layout or earlier steps do not matter.
    const int before = d.diagram.wiringRepaintCount();
    d.diagram.updateFeedbackWithSnapshot(s.record);
    EXPECT_EQ(d.diagram.wiringRepaintCount() - before, step.repaints ? 1 : 0) << step.level;
    EXPECT_EQ(d.diagram.level(9), step.stored) << step.level;
  }
  EXPECT_TRUE(d.diagram.isLive());
}

// Static oscillator levels: the bus mixers' levels while feedback is off, the snapshot's while live.
TEST(FeedbackSignal, StaticLevelsFollowThePatchOnlyWhileNotLive) {
  Diagram d;
  // This mixer byte sets the static level 1, as byte / 127: 127 gives 1.0 and 64 gives about
  // 0.504.
  const metapatch_param_coords_t osc2ToMain{patch_section_general, 2, 1};
  patch_update_t mixerEdit;
  mixerEdit.code[flat(patch_section_general, 2)] = 1;

  *patch_param(d.editor.patch.data, osc2ToMain) = 127;
  d.diagram.patchDidUpdate(mixerEdit);
  EXPECT_EQ(d.diagram.level(1), 1.0f);
  *patch_param(d.editor.patch.data, osc2ToMain) = 0;
  // The drop from 1 to 0 must cost exactly one repaint of the oscillator wires.
  const int before = d.diagram.oscillatorWireRepaintCount();
  d.diagram.patchDidUpdate(mixerEdit);
  EXPECT_EQ(d.diagram.level(1), 0.0f) << "dims at once";
  EXPECT_EQ(d.diagram.oscillatorWireRepaintCount(), before + 1);

  FixedSnapshot s;
  s.meter(1, 0.8f);
  // The first snapshot makes the diagram live; from here the mixer byte may change without
  // affecting the level.
  d.diagram.updateFeedbackWithSnapshot(s.record);
  *patch_param(d.editor.patch.data, osc2ToMain) = 64;
  d.diagram.patchDidUpdate(mixerEdit);
  EXPECT_EQ(d.diagram.level(1), 0.8f) << "live: the snapshot only";
  // Leaving the live state rereads the patch by itself: the 64 written earlier shows up without
  // another patch update.
  d.diagram.clearFeedback();
  EXPECT_FALSE(d.diagram.isLive());
  EXPECT_FLOAT_EQ(d.diagram.level(1), 64.0f / 127.0f);
}

// A press: the timer steps by hand; `expiries` is how many times it fired before the release.
TEST(FeedbackSignal, ShortPressFocusesLongPressMonitors) {
  // The expected calls in order. A release first makes the call logged as "monitor 11", then
  // focuses the module, but only if the timer has not fired. Pan and Out ask for 11 on the long
  // press too, so their log shows it twice.
  const struct {
    const char* name;
    int expiries;
    std::vector<std::string> calls;
  } cases[] = {
      {"OSC2", 0, {"monitor 11", "focus 1/1"}},
      {"OSC2", 1, {"monitor 1", "monitor 11"}},
      {"Pan", 1, {"monitor 11", "monitor 11"}},
      {"Pan", 0, {"monitor 11", "focus 0/2"}},
      {"Out", 1, {"monitor 11", "monitor 11"}},
  };
  for (const auto& c : cases) {
    Diagram d;
    Block& block = std::string(c.name) == "OSC2" ? d.diagram.oscillator(1)
                   : std::string(c.name) == "Pan" ? d.diagram.pan()
                                                  : d.diagram.out();
    // Drops whatever the set-up logged, so the comparison covers the press alone.
    d.editor.clearLog();
    block.mouseDown(editor_test::mouseAt(block, 5, 5, editor_test::leftButton));
    // Calling the timer directly avoids waiting for the real delay and fixes how often it fires.
    for (int i = 0; i < c.expiries; ++i)
      block.pressTimer().timerCallback();
    block.mouseUp(editor_test::mouseAt(block, 5, 5));
    EXPECT_EQ(d.editor.calls, c.calls) << c.name << " " << c.expiries;
  }
}

TEST(FeedbackSignal, LongPressCutOffWithoutMouseUpGivesMonitoringBack) {
  Diagram d;
  Block& reverb = d.diagram.reverb();
  reverb.mouseDown(editor_test::mouseAt(reverb, 5, 5, editor_test::leftButton));
  // The first tick starts monitoring. No mouse button is really held in the test, which is what
  // the second tick finds out.
  reverb.pressTimer().timerCallback();
  EXPECT_EQ(d.editor.monitorPoints, std::vector<int>{synth_dsp_monitor_reverb});
  // The press ended elsewhere (a modal window took the mouse-up): the next tick notices.
  reverb.pressTimer().timerCallback();
  // Monitoring is handed back exactly once, and the timer stops itself so that later ticks cannot
  // repeat it.
  EXPECT_EQ(d.editor.monitorPoints, (std::vector<int>{synth_dsp_monitor_reverb, synth_dsp_monitor_none}));
  EXPECT_FALSE(reverb.pressTimer().isTimerRunning());

  // The editor closes in the middle of a long press.
  auto editor = std::make_unique<FeedbackEditor>();
  {
    // The inner block destroys the diagram while the long press is still on. The editor lives
    // outside it, because the diagram's destruction calls the editor once more to end monitoring.
    QELSignalComponent diagram(*editor);
    diagram.main().mouseDown(editor_test::mouseAt(diagram.main(), 5, 5, editor_test::leftButton));
    diagram.main().pressTimer().timerCallback();
  }
  EXPECT_EQ(editor->monitorPoints, (std::vector<int>{synth_dsp_monitor_main_bus, synth_dsp_monitor_none}));
}

TEST(FeedbackSignal, FocusAndMonitorMarks) {
  Diagram d;
  d.diagram.moduleDidFocus({patch_section_general, 2});
  EXPECT_TRUE(d.diagram.main().isFocused());
  EXPECT_TRUE(d.diagram.pan().isFocused()) << "Main and Pan share the bus mixer";
  EXPECT_FALSE(d.diagram.aux().isFocused());
  // Focus goes by module and monitoring by point, so Main is marked here without Pan although both
  // share a module.
  d.diagram.monitorPointDidChange(synth_dsp_monitor_main_bus);
  EXPECT_TRUE(d.diagram.main().isMonitored());
  EXPECT_FALSE(d.diagram.pan().isMonitored());
  d.diagram.monitorPointDidChange(synth_dsp_monitor_none);
  EXPECT_FALSE(d.diagram.main().isMonitored());
  EXPECT_TRUE(d.diagram.reverb().helpText().endsWith(" (long press to monitor)"));
}

// Live wires: the Main bus lit through FX1 (full ink), the Aux bus dark (the faint base colour).
TEST(FeedbackSignal, ScreenshotsShowLiveWires) {
  Diagram d;
  metapatch_module_param(d.editor.patch.data, {patch_section_osc, 0})[0] = 1;
  metapatch_module_param(d.editor.patch.data, {patch_section_fx, 0})[0] = effectWithBusChoice();
  // Byte 0 puts FX1 on both buses, so it has an input from Main and one from Aux to compare.
  metapatch_module_param(d.editor.patch.data, {patch_section_fx, 0})[1] = 0;
  d.diagram.patchDidUpdate(wholeSlots());
  FixedSnapshot s;
  // These meters are set to full level; none of the others is raised, which leaves the Aux wire
  // into FX1 dark.
  for (int i : {0, 3, 4, 9, 23, 25})
    s.meter(i, 1.0f);
  d.diagram.updateFeedbackWithSnapshot(s.record);
  d.diagram.monitorPointDidChange(synth_dsp_monitor_fx1);
  d.diagram.moduleDidFocus({patch_section_osc, 0});
  for (uint32_t mode : {editor_test::lightMode, editor_test::darkMode}) {
    const auto image = editor_test::render(d.diagram, mode, QELColourSchemeColorTeal);
    editor_test::savePng(image, mode == editor_test::lightMode ? "feedback_signal_light.png"
                                                             : "feedback_signal_dark.png");
    const auto colour = [mode](int id) { return editor_test::schemeColour(mode, QELColourSchemeColorTeal, id); };
    const auto ink = colour(accentTextColourId);
    // A dark wire is drawn a quarter of the way from the accent colour to the full ink.
    const auto base = colour(accentColourId).interpolatedWith(ink, 0.25f);
    // The middle rows of the two bus blocks, 22 and 54, along which their wires leave.
    const int mainY = 11 + 23 / 2, auxY = 43 + 23 / 2;
    // x 183 lies in the gap between the bus blocks, which end at 178, and FX1, which starts at
    // 190.
    EXPECT_TRUE(editor_test::near(image.getPixelAt(183, mainY), ink)) << "Main to FX1 lit";
    EXPECT_TRUE(editor_test::near(image.getPixelAt(183, auxY), base)) << "Aux to FX1 dark";
    EXPECT_TRUE(editor_test::near(image.getPixelAt(14, 16), colour(accentLightColourId))) << "OSC1 face";
    // Inside FX1's face but near its left edge, where the caption does not cover the pixel.
    EXPECT_TRUE(editor_test::near(image.getPixelAt(195, 40), colour(accentLightTextColourId)))
        << "the monitored FX1 swaps face and caption";
  }
}

} // namespace
