#pragma once
// A scrolling trace of one modulation value source of the snapshot voice, newest value at the
// right edge, with the source's name in the corner. It shows a fixed source or follows the module
// the user last focused (the velocity envelope or a modulator); a click offers the sources.
// The editor feeds it once per feedback tick; it reads nothing else.

#include "editor/QELEditorInterfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class QELScopeComponent : public juce::Component {
public:
  static constexpr uint8_t noSource = 47;
  static constexpr int menuIdBase = 256;

  explicit QELScopeComponent(QELEditor& editor);

  void setValueSource(uint8_t source);
  void followFocus();
  void moduleDidFocus(metapatch_module_coords_t module);
  void patchDidUpdate(const patch_update_t& update);
  void clearFeedback();
  void updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot);
  void updateTitle();

  uint8_t valueSource() const { return source_; }
  bool followsFocus() const { return followsFocus_; }
  bool isBipolar() const { return bipolar_; }
  bool isSteady() const { return steady_; }
  const juce::String& title() const { return title_; }
  // Held values, oldest first.
  int heldCount() const;
  float heldValue(int fromOldest) const;
  // Repaints requested by feedback and resets (a steady trace must request none).
  int repaintCount() const { return repaints_; }

  void mouseEnter(const juce::MouseEvent& event) override;
  void mouseExit(const juce::MouseEvent& event) override;
  void mouseDown(const juce::MouseEvent& event) override;
  void lookAndFeelChanged() override;
  void paint(juce::Graphics& g) override;
  void resized() override;

private:
  static constexpr uint32_t ringSize = 2049; // holds at most 2048 values

  void applyFocusRule();
  void resetTrace();
  void menuDidFinish(int result);
  void requestRepaint();
  float heightOf(float value) const;

  QELEditor& editor_;
  juce::String title_, helpTitle_, helpText_;
  float history_[ringSize]{};
  uint32_t writeIndex_ = 0;
  uint32_t readIndex_ = 0;
  metapatch_module_coords_t focused_{0, 0};
  int displayWidth_ = 0;
  float threshold_ = 0.001f;
  uint8_t source_ = noSource;
  bool followsFocus_ = false;
  bool bipolar_ = false;
  bool steady_ = false;
  int repaints_ = 0;
};
