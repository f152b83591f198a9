// Live feedback from the real engine: the processor renders blocks on the audio side's path, the
// editor's feedback tick reads the record the processor published, and the meters, scopes and the
// signal-flow diagram show the note; a silent engine's tick repaints no scope and no wire.

#include "patch/metapatch_modules.h"
#include "tests/editor/editor_shell_support.h"

#include <algorithm>

namespace editor_shell_test {
namespace {

class EngineFeedbackTest : public EditorShellTest {
protected:
  static constexpr int block = 480;

  // The default patch (a free-running LFO in the first modulator slot).
  void SetUp() override {
    EditorShellTest::SetUp();
    processor->prepareToPlay(48000.0, block);
  }

  // Empties the first modulator slot: then nothing moves without a note.
  void removeLFO() {
    patch_update_t ignored;
    const auto empty = patch_transaction_set({patch_section_mod, 0, 0}, 0);
    patch_transaction_process(processor->state.currentPatch.data, &empty, 1, ignored);
  }

  // Renders `blocks` host blocks, the first one starting the note when asked.
  void render(int blocks, bool noteOn = false) {
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    if (noteOn)
      midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(110)), 0);
    for (int b = 0; b < blocks; ++b) {
      buffer.clear();
      processor->processBlock(buffer, midi);
      midi.clear();
    }
  }

  // Renders one tick's worth of audio (30 ms) and runs the tick.
  void tick(VelorProcessorEditor& e, int ticks = 1) {
    for (int t = 0; t < ticks; ++t) {
      render(3);
      e.snapshotTimerDidTick();
    }
  }
};

TEST_F(EngineFeedbackTest, ANoteReachesTheMetersScopesAndDiagram) {
  ASSERT_EQ(*patch_param(processor->state.currentPatch.data, {patch_section_mod, 0, 0}), metapatch_mod::lfo_simple);
  auto& e = open();
  Access::refreshTimer(e).timerCallback();
  e.focusOnModule({patch_section_mod, 0}); // the focus scope follows the LFO
  auto& focus = Access::focusScope(e);
  auto& expression = Access::expressionScope(e);
  auto& diagram = Access::signalFlow(e);
  ASSERT_EQ(focus.valueSource(), 12);

  render(10, true);
  tick(e, 40);

  const auto held = [](QELScopeComponent& scope) {
    std::vector<float> values;
    for (int i = 0; i < scope.heldCount(); ++i)
      values.push_back(scope.heldValue(i));
    return values;
  };
  const auto lfo = held(focus);
  ASSERT_FALSE(lfo.empty());
  EXPECT_GT(*std::max_element(lfo.begin(), lfo.end()) - *std::min_element(lfo.begin(), lfo.end()), 0.1f)
      << "the LFO's trace moves";
  const auto velocity = held(expression);
  ASSERT_FALSE(velocity.empty());
  EXPECT_GT(velocity.back(), 0.0f) << "the note's velocity envelope";
  EXPECT_GT(diagram.level(0), 0.0f) << "OSC1 to Main carries the note";
  EXPECT_GT(diagram.level(9), 0.0f) << "the Main bus reaches the panner";
  EXPECT_GT(diagram.wiringRepaintCount(), 0);
  constexpr int meterV = 4; // the meters were added from D: D, C, B, A, V, PB
  EXPECT_GT(Access::meters(e)[meterV]->value(), 0.0f) << "V shows the expression";
}

// A silent engine (no note, no running modulator) settles: once every trace is flat and every wire
// dark, a tick asks for no repaint of either scope or of the wiring. The window is painted after
// every tick, as the display would (a scope learns that its trace is flat by drawing it).
TEST_F(EngineFeedbackTest, ASilentEnginesTickRepaintsNoScopeOrWire) {
  removeLFO();
  auto& e = open();
  Access::refreshTimer(e).timerCallback();
  Access::focusScope(e).setValueSource(12);
  auto& diagram = Access::signalFlow(e);
  const auto paintedTicks = [&](int ticks) {
    for (int t = 0; t < ticks; ++t) {
      tick(e);
      e.createComponentSnapshot(e.getLocalBounds(), true, 1.0f);
    }
  };
  paintedTicks(3);
  const int scopes = Access::focusScope(e).repaintCount() + Access::expressionScope(e).repaintCount();
  const int wires = diagram.wiringRepaintCount() + diagram.oscillatorWireRepaintCount();
  paintedTicks(5);
  EXPECT_EQ(Access::focusScope(e).repaintCount() + Access::expressionScope(e).repaintCount(), scopes);
  EXPECT_EQ(diagram.wiringRepaintCount() + diagram.oscillatorWireRepaintCount(), wires);
  EXPECT_TRUE(Access::focusScope(e).isSteady());
  EXPECT_TRUE(Access::expressionScope(e).isSteady());
}

} // namespace
} // namespace editor_shell_test
