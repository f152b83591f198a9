#pragma once
// Hand-built live-feedback records for the feedback-view tests, and a colour probe.

#include "editor/QELColourScheme.h"
#include "editor/QELLookAndFeel.h"
#include "engine/voice/synth_dsp_snapshot.h"
#include "fake_editor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editor_test {

// Colour-scheme modes of the screenshots.
inline constexpr uint32_t lightMode = 0, darkMode = 1;

// A snapshot record whose meter and mapping pointers point into its own arrays.
struct FixedSnapshot {
  FixedSnapshot() {
    record.mapping_outputs = mappings;
    record.meters = meters;
  }
  FixedSnapshot(const FixedSnapshot&) = delete;
  FixedSnapshot& operator=(const FixedSnapshot&) = delete;

  FixedSnapshot& source(int index, float level) {
    record.value_sources[index] = level;
    return *this;
  }
  FixedSnapshot& meter(int index, float level) {
    meters[index] = level;
    return *this;
  }

  patch_snapshot_t record{};
  float mappings[synth_dsp_slot_count]{};
  float meters[synth_dsp_meter_count]{};
};

// A fake editor that also records the transient monitor points it is given.
class FeedbackEditor : public FakeEditor {
public:
  void setTransientMonitorPoint(synth_dsp_monitor_point_t point) override {
    monitorPoints.push_back(point);
    calls.push_back("monitor " + std::to_string(point));
  }
  void setSimpleMatrixIsAlternate(bool on) override { alternate = on; }
  bool simpleMatrixIsAlternate() const override { return alternate; }
  std::vector<int> monitorPoints;
  bool alternate = false;
};

// The colour a scheme gives to one of the editor's colour ids.
inline juce::Colour schemeColour(uint32_t mode, QELColourSchemeColor accent, int colourId) {
  auto lf = MakeQELLookAndFeel(QELMakeColourScheme(mode, accent));
  return lf->findColour(colourId);
}

inline bool near(juce::Colour a, juce::Colour b, int tolerance = 6) {
  return std::abs(a.getRed() - b.getRed()) <= tolerance && std::abs(a.getGreen() - b.getGreen()) <= tolerance &&
         std::abs(a.getBlue() - b.getBlue()) <= tolerance;
}

} // namespace editor_test
