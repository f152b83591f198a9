// Cost of the editor's live feedback on the message thread: one feedback tick of the whole window
// with the repaints it asks for, the advanced view's full rebuild and its feedback fan-out to the 64
// panels, and one tick with the advanced view shown but nothing painted. The ticks alternate two
// records taken from the engine playing a note on a patch that fills every section, so every tick
// carries a change. Painting is done in software into an image, without a display (its hand-over
// to a display is not measured).
//
// Run under xvfb-run (the framework opens the display); the settings file goes to a temporary folder.

#include "editor/VelorProcessorEditor.h"
#include "patch/dsp_denormals.h"
#include "patch/dsp_random.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_default.h"
#include "patch/patch_transaction.h"
#include "tests/editor/editor_test_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "tests/editor/virtual_display.h"

// The editor's private parts the benchmarks drive (the tests have their own, larger, view).
struct VelorProcessorEditorTestAccess {
  static void feed(VelorProcessorEditor& e, const patch_snapshot_values_t& values) { e.feedSnapshot(values); }
  static QELAdvancedViewComponent& advancedView(VelorProcessorEditor& e) { return e.advancedView; }
  static QELScopeComponent& focusScope(VelorProcessorEditor& e) { return e.focusScope; }
};

namespace {

using Access = VelorProcessorEditorTestAccess;

void apply(uint8_t* data, metapatch_param_coords_t c, uint8_t value) {
  patch_update_t ignored;
  const auto t = patch_transaction_set(c, value);
  patch_transaction_process(data, &t, 1, ignored);
}

// A module in every typed slot and a mapping in every mapping slot; the two variants differ in the
// kind of every typed slot and the source of every mapping, so going from one to the other rebuilds
// every one of those panels.
void fillEverySection(uint8_t* data, int variant) {
  for (uint8_t section : {patch_section_osc, patch_section_fx, patch_section_mod}) {
    const auto& s = metapatch_section[section];
    for (uint8_t slot = 0; slot < s.slot_count; ++slot)
      apply(data, {section, slot, 0}, static_cast<uint8_t>(1 + (slot + variant) % (s.module_count - 1)));
  }
  for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot) {
    apply(data, {patch_section_mappings, slot, 0}, static_cast<uint8_t>(2 + (slot + variant) % 10));
    apply(data, {patch_section_mappings, slot, 1}, metapatch.destination_number[patch_section_osc * 32]);
    apply(data, {patch_section_mappings, slot, 3}, 127);
  }
}

// A snapshot head pointing into a record's arrays, as the editor hands it to its components.
patch_snapshot_t headOf(patch_snapshot_values_t& r) {
  patch_snapshot_t head{};
  std::copy(std::begin(r.target_offset), std::end(r.target_offset), std::begin(head.target_offset));
  std::copy(std::begin(r.target_value), std::end(r.target_value), std::begin(head.target_value));
  head.mapping_outputs = r.mapping_outputs;
  head.meters = r.meters;
  std::copy(std::begin(r.value_sources), std::end(r.value_sources), std::begin(head.value_sources));
  head.time = r.time;
  return head;
}

// The window's peer without a display: it gathers the areas the components ask to repaint and, when
// told, paints exactly those into an image of its own in software, as the display's peer does before
// handing its image to the display (that hand-over is not measured).
class OffscreenPeer : public juce::ComponentPeer {
public:
  OffscreenPeer(juce::Component& window, int styleFlags)
      : juce::ComponentPeer(window, styleFlags), bounds_(window.getBounds()),
        image_(juce::Image::ARGB, std::max(1, window.getWidth()), std::max(1, window.getHeight()), true) {}

  void repaint(const juce::Rectangle<int>& area) override {
    dirty_.add(area.getIntersection(bounds_.withZeroOrigin()));
  }
  void performAnyPendingRepaintsNow() override {
    if (dirty_.isEmpty())
      return;
    juce::LowLevelGraphicsSoftwareRenderer g(image_);
    g.clipToRectangleList(dirty_);
    dirty_.clear();
    handlePaint(g);
    ++paints;
  }

  void* getNativeHandle() const override { return nullptr; }
  void setVisible(bool) override {}
  void setTitle(const juce::String&) override {}
  void setBounds(const juce::Rectangle<int>& bounds, bool) override { bounds_ = bounds; }
  juce::Rectangle<int> getBounds() const override { return bounds_; }
  juce::Point<float> localToGlobal(juce::Point<float> p) override { return p + bounds_.getPosition().toFloat(); }
  juce::Point<float> globalToLocal(juce::Point<float> p) override { return p - bounds_.getPosition().toFloat(); }
  void setMinimised(bool) override {}
  bool isMinimised() const override { return false; }
  void setFullScreen(bool) override {}
  bool isFullScreen() const override { return false; }
  void setIcon(const juce::Image&) override {}
  bool contains(juce::Point<int> p, bool) const override { return bounds_.withZeroOrigin().contains(p); }
  OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
  juce::BorderSize<int> getFrameSize() const override { return {}; }
  bool setAlwaysOnTop(bool) override { return false; }
  void toFront(bool) override {}
  void toBehind(juce::ComponentPeer*) override {}
  bool isFocused() const override { return false; }
  void grabFocus() override {}
  void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}
  void setAlpha(float) override {}
  juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }

  int paints = 0;

private:
  juce::Rectangle<int> bounds_;
  juce::Image image_;
  juce::RectangleList<int> dirty_;
};

// The editor in a window of that peer.
class OffscreenEditor : public VelorProcessorEditor {
public:
  using VelorProcessorEditor::VelorProcessorEditor;
  juce::ComponentPeer* createNewPeer(int styleFlags, void*) override { return new OffscreenPeer(*this, styleFlags); }
};

// A processor playing a note on the filled patch, whose first modulator is a free-running LFO, and
// its editor (software rendering) in either view, the focus scope tracing the LFO.
class EditorRig {
public:
  explicit EditorRig(bool advanced) {
    dsp_random_seed(1);
    processor = std::make_unique<VelorProcessor>();
    auto* settings = processor->settings.getUserSettings();
    settings->setValue("UseSoftwareRenderer", true);
    patch_t patch = patch_default();
    fillEverySection(patch.data, 0);
    apply(patch.data, {patch_section_mod, 0, 0}, metapatch_mod::lfo_simple);
    processor->resetCurrentPatch(patch);
    processor->state.inAdvancedView = advanced;
    records = playNote();
    editor = std::make_unique<OffscreenEditor>(processor.get());
    Access::focusScope(*editor).setValueSource(12);
    editor_test::deliverPendingMessages();
  }
  ~EditorRig() {
    editor.reset();
    processor.reset();
  }

  // Gives the window its peer and paints it whole once.
  OffscreenPeer& show() {
    editor->addToDesktop(0);
    editor->setVisible(true);
    editor_test::deliverPendingMessages();
    auto& peer = static_cast<OffscreenPeer&>(*editor->getPeer());
    peer.performAnyPendingRepaintsNow();
    return peer;
  }

  const patch_snapshot_values_t& record(size_t tick) const { return records[tick % records.size()]; }

  std::unique_ptr<VelorProcessor> processor;
  std::unique_ptr<OffscreenEditor> editor;

private:
  std::array<patch_snapshot_values_t, 2> records{};

  // Two records 70 ms apart, in the note's first half second.
  std::array<patch_snapshot_values_t, 2> playNote() {
    constexpr int block = 480;
    processor->prepareToPlay(48000.0, block);
    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 0);
    std::array<patch_snapshot_values_t, 2> taken{};
    for (int b = 0; b < 60; ++b) {
      buffer.clear();
      processor->processBlock(buffer, midi);
      midi.clear();
      if (b == 39 || b == 46)
        taken[b == 39 ? 0 : 1] = processor->voiceSnapshot();
    }
    return taken;
  }
};

// One tick of the whole window: the snapshot reaches meters, scopes, diagram and the shown view,
// then the window paints what they asked to repaint. Argument: 0 simple view, 1 advanced view.
// "painted" is the share of ticks that painted anything.
void BM_FeedbackTickAndRepaint(benchmark::State& state) {
  EditorRig rig(state.range(0) != 0);
  auto& peer = rig.show();
  size_t tick = 0;
  peer.paints = 0;
  for (auto _ : state) {
    Access::feed(*rig.editor, rig.record(tick++));
    peer.performAnyPendingRepaintsNow();
  }
  state.counters["painted"] = static_cast<double>(peer.paints) / static_cast<double>(tick);
}
BENCHMARK(BM_FeedbackTickAndRepaint)->Arg(0)->Arg(1)->ArgName("advanced")->Unit(benchmark::kMicrosecond);

// The same tick without painting (the window is not on the display): the snapshot copy, the meters,
// both scopes, the diagram and the 64 panels of the advanced view.
void BM_FeedbackTickAdvancedViewWithoutPainting(benchmark::State& state) {
  EditorRig rig(true);
  size_t tick = 0;
  for (auto _ : state)
    Access::feed(*rig.editor, rig.record(tick++));
}
BENCHMARK(BM_FeedbackTickAdvancedViewWithoutPainting)->Unit(benchmark::kMicrosecond);

// The advanced view's answer to an update of every slot whose typed kinds and mapping sources all
// changed: every typed and mapping panel rebuilds its controls and the columns lay out again.
void BM_AdvancedViewFullRebuild(benchmark::State& state) {
  EditorRig rig(true);
  auto& view = Access::advancedView(*rig.editor);
  patch_t variants[2] = {rig.processor->state.currentPatch, rig.processor->state.currentPatch};
  fillEverySection(variants[1].data, 1);
  const patch_update_t everySlot(patch_update_whole_slot);
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    variant ^= 1;
    rig.processor->state.currentPatch = variants[variant];
    state.ResumeTiming();
    view.patchDidUpdate(everySlot);
  }
  int controls = 0;
  for (int c = 0; c < 5; ++c) {
    auto& column = c == 4 ? view.mappingStrip() : view.column(c);
    for (int i = 0; i < column.panelCount(); ++i)
      controls += column.panel(i)->controlCount();
  }
  state.counters["controls"] = controls;
}
BENCHMARK(BM_AdvancedViewFullRebuild)->Unit(benchmark::kMillisecond);

// One snapshot handed to the 64 panels of the advanced view (the part of a tick that grows with them).
void BM_AdvancedViewFeedbackFanOut(benchmark::State& state) {
  EditorRig rig(true);
  auto& view = Access::advancedView(*rig.editor);
  patch_snapshot_values_t records[2] = {rig.record(0), rig.record(1)};
  const patch_snapshot_t heads[2] = {headOf(records[0]), headOf(records[1])};
  size_t tick = 0;
  for (auto _ : state)
    view.updateFeedbackWithSnapshot(heads[tick++ % 2]);
}
BENCHMARK(BM_AdvancedViewFeedbackFanOut)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  dsp_denormal_guard denormals;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // The processor's settings file, written by the editor, stays out of the user's folders.
  const juce::TemporaryFile folder;
  folder.getFile().createDirectory();
  setenv("XDG_CONFIG_HOME", folder.getFile().getFullPathName().toRawUTF8(), 1);
  {
    const VirtualDisplayAtoms atoms;
    const juce::ScopedJuceInitialiser_GUI framework;
    benchmark::RunSpecifiedBenchmarks();
  }
  folder.getFile().deleteRecursively();
  benchmark::Shutdown();
  return 0;
}
