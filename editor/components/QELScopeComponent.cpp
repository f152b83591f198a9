/*
 * Keeps recent levels of one value source in a ring buffer and draws them one pixel per sample.
 * updateFeedbackWithSnapshot() appends samples and asks for repaints; paint() in turn decides
 * whether the trace is steady, and later snapshots are skipped while they stay close to it.
 * Changing the source, by menu or by focus, empties the ring so that levels of two sources do not
 * mix. resized() must set a width before samples are taken.
 */
#include "editor/components/QELScopeComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELPopupMenus.h"
#include "patch/metapatch.h"
#include "patch/metapatch_types.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t bendSource = 7;
constexpr uint8_t velocityEnvelopeSource = 11;
constexpr uint8_t firstModulatorSource = 12;
constexpr uint8_t lastModulatorSource = firstModulatorSource + patch_mod_slot_count - 1;
constexpr uint8_t lastSource = QELScopeComponent::noSource - 1;

// A snapshot level as the trace can draw it: 0 when not finite, within -1..1.
float drawableLevel(float x) { return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

} // namespace

QELScopeComponent::QELScopeComponent(QELEditor& editor) : editor_(editor) {}

void QELScopeComponent::setValueSource(uint8_t source) {
  followsFocus_ = false;
  source_ = source;
  // Other sources start unipolar and turn bipolar at their first negative level.
  bipolar_ = source == bendSource;
  resetTrace();
  updateTitle();
}

void QELScopeComponent::followFocus() {
  followsFocus_ = true;
  applyFocusRule();
  updateTitle();
}

void QELScopeComponent::moduleDidFocus(metapatch_module_coords_t module) {
  if (module.section == focused_.section && module.slot == focused_.slot)
    return;
  // Remembered even while a fixed source is shown, so followFocus() can apply it at once.
  focused_ = module;
  if (followsFocus_) {
    applyFocusRule();
    updateTitle();
  }
}

void QELScopeComponent::applyFocusRule() {
  // Focus on a module outside both cases keeps the current source and its trace; modulator slot 2
  // maps to source 12 + 2 = 14.
  uint8_t source = source_;
  if (focused_.section == patch_section_general && focused_.slot == 1)
    source = velocityEnvelopeSource;
  else if (focused_.section == patch_section_mod && focused_.slot < patch_mod_slot_count)
    source = static_cast<uint8_t>(firstModulatorSource + focused_.slot);
  if (source == source_)
    return;
  source_ = source;
  bipolar_ = false;
  resetTrace();
}

void QELScopeComponent::patchDidUpdate(const patch_update_t& update) {
  if (source_ < firstModulatorSource || source_ > lastModulatorSource)
    return;
  const uint8_t flat = metapatch.flat_index[patch_section_mod * 32 + (source_ - firstModulatorSource)];
  // After a whole-slot update the polarity learnt from earlier levels may no longer hold, so it is
  // dropped with the trace. The first test keeps an out-of-range flat from indexing update.code.
  if (flat < patch_flat_slot_count && update.code[flat] >= patch_update_whole_slot) {
    bipolar_ = false;
    resetTrace();
  }
}

void QELScopeComponent::clearFeedback() {
  readIndex_ = writeIndex_;
  steady_ = false;
  requestRepaint();
}

void QELScopeComponent::resetTrace() {
  readIndex_ = writeIndex_;
  steady_ = false;
}

void QELScopeComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  if (displayWidth_ == 0 || source_ > lastSource)
    return;
  const float x = drawableLevel(snapshot.value_sources[source_]);
  if (!bipolar_ && x < 0.0f)
    bipolar_ = true;
  const int held = heldCount();
  // steady_ comes from the last paint(). Skipped samples are not stored, so the comparison value
  // stays put and a slow drift adds up until it breaks the steady state.
  if (held > 0 && std::fabs(history_[readIndex_] - x) < threshold_ && steady_)
    return;
  steady_ = false;
  if (held > 0 && held >= displayWidth_)
    readIndex_ = (readIndex_ + 1) % ringSize;
  const uint32_t next = (writeIndex_ + 1) % ringSize;
  // One slot stays free, because a full ring would have equal indices and read as empty.
  if (next != readIndex_) {
    history_[writeIndex_] = x;
    writeIndex_ = next;
  }
  requestRepaint();
}

void QELScopeComponent::updateTitle() {
  if (source_ > lastSource)
    return;
  const auto& value = metapatch_type_value_source.values[source_];
  const auto name = juce::String::fromUTF8(value.name);
  title_ = followsFocus_ ? name + "*" : name;
  helpTitle_ = name;
  helpText_ = value.description ? juce::String::fromUTF8(value.description) : juce::String();
}

int QELScopeComponent::heldCount() const {
  // ringSize is added first because the indices are unsigned: write 3 and read 2047 give (3 + 2049
  // - 2047) % 2049 = 5 values.
  return static_cast<int>((writeIndex_ + ringSize - readIndex_) % ringSize);
}

float QELScopeComponent::heldValue(int fromOldest) const {
  return history_[(readIndex_ + static_cast<uint32_t>(fromOldest)) % ringSize];
}

void QELScopeComponent::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp(helpTitle_, helpText_);
}

void QELScopeComponent::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.hideHelp();
}

void QELScopeComponent::mouseDown(const juce::MouseEvent&) {
  if (!isEnabled())
    return;
  auto menu = QELPopupMenuFromOrdinalType(metapatch_type_value_source, followsFocus_ ? 0 : source_,
                                          editor_.currentPatch(), menuIdBase, "Last focused modulator");
  QELShowPopupMenu(*this, std::move(menu),
                   juce::PopupMenu::Options().withTargetComponent(this),
                   [safe = juce::Component::SafePointer<QELScopeComponent>(this)](int result) {
                     // The menu finishes later, and the component may be gone by then.
                     if (safe)
                       safe->menuDidFinish(result);
                   });
}

void QELScopeComponent::menuDidFinish(int result) {
  if (result < 1)
    return;
  // Ids are 256 plus the source: 263 selects source 7, while 256 alone chooses following the
  // focus. Source 0 therefore cannot be picked here.
  if ((result & menuIdBase) && (result & 255) >= 1 && (result & 255) <= lastSource)
    setValueSource(static_cast<uint8_t>(result & 255));
  else if (result == menuIdBase)
    followFocus();
  repaint();
}

void QELScopeComponent::lookAndFeelChanged() { repaint(); }

void QELScopeComponent::requestRepaint() {
  ++repaints_;
  repaint();
}

float QELScopeComponent::heightOf(float value) const {
  // Rows 0 .. height - 1: the bottom of the range lies on the last row, not below it.
  const float h = static_cast<float>(getHeight());
  const float unit = bipolar_ ? 0.5f * value + 0.5f : value;
  // At a height of 40, zero lies on row 20 when bipolar and on row 39, clamped from 40, when
  // unipolar.
  return std::trunc(std::clamp((1.0f - unit) * h, 0.0f, std::max(h - 1.0f, 0.0f)));
}

void QELScopeComponent::paint(juce::Graphics& g) {
  g.fillAll(findColour(accentColourId));
  g.setColour(findColour(accentLightColourId));
  g.setFont(QELFont(11.0f, true, -0.02f));
  g.drawText(title_, 2, 2, std::max(getWidth() - 4, 0), std::min(std::max(getHeight() - 4, 0), 16),
             juce::Justification::left, true);

  const int held = heldCount();
  if (held == 0)
    return;
  g.setColour(findColour(accentTextColourId));
  const float newest = heldValue(held - 1);
  float x = static_cast<float>(getWidth() - 1);
  juce::Path trace;
  trace.startNewSubPath(x, heightOf(newest));
  int within = 0;
  bool counting = true;
  for (int i = held - 2; i >= 0; --i) {
    const float v = heldValue(i);
    x -= 1.0f;
    trace.lineTo(x, heightOf(v));
    // Counts only the unbroken run back from the newest value; a steady trace needs it to reach
    // the oldest.
    counting = counting && std::fabs(v - newest) < threshold_;
    within += counting ? 1 : 0;
  }
  steady_ = within == held - 1;
  if (held < displayWidth_) {
    const float zero = heightOf(0.0f);
    trace.lineTo(x, zero);
    trace.lineTo(0.0f, zero);
  }
  // Through pixel centres, so the flat parts of the trace cover whole pixels.
  g.strokePath(trace, juce::PathStrokeType(1.0f), juce::AffineTransform::translation(0.5f, 0.5f));
}

void QELScopeComponent::resized() {
  if (getWidth() != displayWidth_) {
    displayWidth_ = getWidth();
    resetTrace();
  }
  // One pixel row of a unipolar trace: 0.025 at a height of 40.
  threshold_ = getHeight() > 0 ? 1.0f / static_cast<float>(getHeight()) : 0.001f;
}
