#pragma once
// One voice's signal path: three oscillators feed the Main and Aux buses, each bus runs through
// the five effect slots, both send to the reverb and go on to the panner, and panner and reverb
// meet at the output. Wires brighten with the snapshot voice's signal levels; captions follow the
// patch. A click on a block focuses its module; a press held for 200 ms listens to that point of
// the signal until the press ends.

#include "editor/QELEditorInterfaces.h"
#include "editor/QELTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class QELSignalComponent : public juce::Component {
public:
  static constexpr int levelCount = static_cast<int>(synth_dsp_meter_count);

  // A block of the diagram: a module to focus and a point of the signal to monitor.
  class ModuleComponent : public juce::Component {
  public:
    static constexpr int longPressMs = 200;
    static constexpr int pressPollMs = 50;

    ModuleComponent(QELEditor& editor, metapatch_module_coords_t module, synth_dsp_monitor_point_t point);
    ~ModuleComponent() override;

    void setCaption(const juce::String& caption) { caption_ = caption; }
    void setHelp(const juce::String& title, const juce::String& text);
    void setHasModule(bool has) { hasModule_ = has; }
    // Both repaint the block when the flag changes.
    void setFocused(bool focused);
    void setMonitored(bool monitored);

    const juce::String& caption() const { return caption_; }
    const juce::String& helpText() const { return helpText_; }
    metapatch_module_coords_t module() const { return module_; }
    synth_dsp_monitor_point_t monitorPoint() const { return point_; }
    bool hasModule() const { return hasModule_; }
    bool isFocused() const { return focused_; }
    bool isMonitored() const { return monitored_; }
    // The long-press timer, stepped by hand in tests.
    QELTimer& pressTimer() { return timer_; }

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint(juce::Graphics& g) override;

  private:
    void timerDidTick();
    // Ends a press that lost its mouse-up (a modal window, the editor closing): gives monitoring back.
    void cancelPress();

    QELEditor& editor_;
    QELTimer timer_;
    juce::String caption_, helpTitle_, helpText_;
    metapatch_module_coords_t module_;
    synth_dsp_monitor_point_t point_;
    bool hasModule_ = false;
    bool focused_ = false;
    bool monitored_ = false;
    bool transientMonitoring_ = false;
  };

  // The wires, under every block.
  class BackgroundComponent : public juce::Component {
  public:
    explicit BackgroundComponent(QELSignalComponent& owner) : owner_(owner) {}
    void paint(juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;

  private:
    QELSignalComponent& owner_;
  };

  explicit QELSignalComponent(QELEditor& editor);

  void clearFeedback();
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot);
  void patchDidUpdate(const patch_update_t& update);
  void moduleDidFocus(metapatch_module_coords_t module);
  void monitorPointDidChange(synth_dsp_monitor_point_t point);

  ModuleComponent& oscillator(int i) { return *oscillators_[i]; }
  ModuleComponent& effect(int j) { return *effects_[j]; }
  ModuleComponent& main() { return main_; }
  ModuleComponent& aux() { return aux_; }
  ModuleComponent& reverb() { return reverb_; }
  ModuleComponent& pan() { return pan_; }
  ModuleComponent& out() { return out_; }
  float level(int index) const { return levels_[static_cast<size_t>(index)]; }
  bool isLive() const { return live_; }
  uint8_t busType(int j) const { return busTypes_[static_cast<size_t>(j)]; }
  juce::Rectangle<int> oscillatorWireArea() const { return oscillatorWires_; }
  // Repaints of the wiring layer, whole or the oscillator wires only.
  int wiringRepaintCount() const { return wiringRepaints_; }
  int oscillatorWireRepaintCount() const { return oscillatorWireRepaints_; }

  void resized() override;

private:
  // Effect bus types.
  static constexpr uint8_t bothBuses = 0, mainBus = 1, auxBus = 2, noBus = 3;

  // The two bus mixers' oscillator levels; true when one changed.
  bool takeStaticLevels();
  void showSlot(ModuleComponent& block, metapatch_module_coords_t slot);
  void repaintWiring();
  std::array<ModuleComponent*, 13> allBlocks();

  QELEditor& editor_;
  juce::OwnedArray<ModuleComponent> oscillators_;
  juce::OwnedArray<ModuleComponent> effects_;
  BackgroundComponent wiring_{*this};
  ModuleComponent main_, aux_, reverb_, pan_, out_;
  juce::Rectangle<int> oscillatorWires_;
  std::array<float, synth_dsp_meter_count> levels_{};
  std::array<uint8_t, patch_fx_slot_count> busTypes_{};
  bool live_ = false;
  int wiringRepaints_ = 0;
  int oscillatorWireRepaints_ = 0;
};
