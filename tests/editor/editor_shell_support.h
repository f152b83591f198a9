#pragma once
// The editor window's tests: a processor with its editor built in software-rendering mode, and a
// look inside the editor at its timers, pending update, toolbar buttons and the components it holds.

#include "editor/VelorProcessorEditor.h"

#include <gtest/gtest.h>

#include <memory>

struct VelorProcessorEditorTestAccess {
  using Button = VelorProcessorEditor::ToolbarButtonId;

  static QELToolbarButton& button(VelorProcessorEditor& e, Button id) { return e.button(id); }
  static QELToolbarKnob& masterVolume(VelorProcessorEditor& e) { return e.masterVolumeKnob; }
  static QELTimer& layoutTimer(VelorProcessorEditor& e) { return e.layoutTimer; }
  static QELTimer& transactionTimer(VelorProcessorEditor& e) { return e.transactionTimer; }
  static QELTimer& refreshTimer(VelorProcessorEditor& e) { return e.refreshTimer; }
  static QELTimer& bankTimer(VelorProcessorEditor& e) { return e.bankTimer; }
  static QELTimer& mtsPollTimer(VelorProcessorEditor& e) { return e.mtsPollTimer; }
  static const patch_update_t& pendingUpdate(VelorProcessorEditor& e) { return e.pendingUpdate; }
  static bool coalescing(VelorProcessorEditor& e) { return e.transactionCoalescence; }
  static metapatch_module_coords_t focusedModule(VelorProcessorEditor& e) { return e.focusedModule; }
  static QELColourSchemeColor accent(VelorProcessorEditor& e) { return e.accentColour; }
  static juce::OpenGLContext* openGL(VelorProcessorEditor& e) { return e.openGLContext.get(); }
  static QELStatusBarComponent& toolbar(VelorProcessorEditor& e) { return e.toolbar; }
  static QELStatusBarComponent& statusBar(VelorProcessorEditor& e) { return e.statusBar; }
  static QELOverlay& overlay(VelorProcessorEditor& e) { return e.overlay; }
  static juce::Component& viewContainer(VelorProcessorEditor& e) { return e.viewContainer; }
  static QELOverlay& viewsOverlay(VelorProcessorEditor& e) { return e.viewContainer.overlay(); }
  static QELTimer& snapshotTimer(VelorProcessorEditor& e) { return e.snapshotTimer; }
  static QELSimpleViewComponent& simpleView(VelorProcessorEditor& e) { return e.simpleView; }
  static QELAdvancedViewComponent& advancedView(VelorProcessorEditor& e) { return e.advancedView; }
  static QELBankComponent& bankList(VelorProcessorEditor& e) { return e.bankList; }
  static QELScopeComponent& focusScope(VelorProcessorEditor& e) { return e.focusScope; }
  static QELScopeComponent& expressionScope(VelorProcessorEditor& e) { return e.expressionScope; }
  static QELSignalComponent& signalFlow(VelorProcessorEditor& e) { return e.signalFlow; }
  static QELCPULoadComponent& cpuLoad(VelorProcessorEditor& e) { return e.cpuLoad; }
  // A feedback tick with the snapshot given instead of the engine's.
  static void feed(VelorProcessorEditor& e, const patch_snapshot_values_t& values) { e.feedSnapshot(values); }
  static juce::Component* productLogo(VelorProcessorEditor& e) { return e.productLogo.get(); }
  static juce::Drawable* makerWordmark(VelorProcessorEditor& e) { return e.makerWordmark.get(); }
  static juce::Component* keyboard(VelorProcessorEditor& e) { return e.keyboard.get(); }
  static const juce::OwnedArray<QELValueMeterComponent>& meters(VelorProcessorEditor& e) { return e.meters; }
};

namespace editor_shell_test {

using Access = VelorProcessorEditorTestAccess;
using Button = Access::Button;

// A processor and its editor, painted in software; the interface scale is put back afterwards.
class EditorShellTest : public testing::Test {
protected:
  void SetUp() override {
    processor = std::make_unique<VelorProcessor>();
    auto* settings = processor->settings.getUserSettings();
    settings->setValue("UseSoftwareRenderer", true);
    settings->setValue("DidFirstRun", true);
    settings->setValue("Appearance", static_cast<int>(QELAppearanceLight));
    // The settings a test before this one in the same program may have changed, at their defaults.
    // Stored, not removed: the framework's settings for all users read the same file and would
    // still answer for a removed key with the value it held when this processor opened it.
    settings->setValue("ScaleFactor", 100);
    settings->setValue("FeedbackSpeed", 0);
    settings->setValue("FeedbackFreezeWhenInactive", false);
  }

  void TearDown() override {
    editor.reset();
    processor.reset();
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
  }

  VelorProcessorEditor& open(bool standalone = false) {
    editor = std::make_unique<VelorProcessorEditor>(processor.get(), standalone);
    return *editor;
  }

  // Flushes the pending update as the transaction timer would.
  void flush() { Access::transactionTimer(*editor).timerCallback(); }

  std::unique_ptr<VelorProcessor> processor;
  std::unique_ptr<VelorProcessorEditor> editor;
};

} // namespace editor_shell_test
