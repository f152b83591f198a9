/*
 * Draws one voice's signal path as clickable blocks over a layer of wires. Patch changes arrive
 * through patchDidUpdate, which renames blocks, records the bus each effect sits on and lays the
 * diagram out again. Wire brightness comes from one shared array, levels_: snapshots write it
 * while live_ is set, and the patch's mixer settings write the oscillator entries when it is not.
 * Blocks report clicks and long presses to the editor but do not mark themselves; their focus
 * frame and inverted colours change in moduleDidFocus and monitorPointDidChange.
 */
#include "editor/components/QELSignalComponent.h"

#include "editor/QELColourScheme.h"
#include "editor/QELFonts.h"
#include "editor/QELText.h"
#include "patch/metapatch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr synth_dsp_monitor_point_t noMonitor = synth_dsp_monitor_none;

// A snapshot level as a wire can show it: 0 when not finite, within 0..1.
float drawableLevel(float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; }

int tenths(float level) { return static_cast<int>(10.0f * drawableLevel(level)); }

const metapatch_type_ordinal_value_t& moduleListEntry(metapatch_module_coords_t c) {
  return metapatch.module_list_values[metapatch.destination_number[c.section * 32 + c.slot]];
}

uint8_t flatSlot(uint8_t section, uint8_t slot) { return metapatch.flat_index[section * 32 + slot]; }

int right(const juce::Component& c) { return c.getRight(); }
int mid(const juce::Component& c) { return c.getY() + c.getHeight() / 2; }

} // namespace

// Blocks -------------------------------------------------------------------------------------------

QELSignalComponent::ModuleComponent::ModuleComponent(QELEditor& editor, metapatch_module_coords_t module,
                                                     synth_dsp_monitor_point_t point)
    : editor_(editor), module_(module), point_(point) {
  setOpaque(true);
  // Drawn again only when its own look changes, not with every repaint of the wires beneath.
  setBufferedToImage(true);
  timer_.setCallback([this] { timerDidTick(); });
}

QELSignalComponent::ModuleComponent::~ModuleComponent() { cancelPress(); }

void QELSignalComponent::ModuleComponent::setHelp(const juce::String& title, const juce::String& text) {
  helpTitle_ = title;
  helpText_ = point_ <= synth_dsp_monitor_reverb ? text + " (long press to monitor)" : text;
}

void QELSignalComponent::ModuleComponent::setFocused(bool focused) {
  if (focused == focused_)
    return;
  focused_ = focused;
  repaint();
}

void QELSignalComponent::ModuleComponent::setMonitored(bool monitored) {
  if (monitored == monitored_)
    return;
  monitored_ = monitored;
  repaint();
}

void QELSignalComponent::ModuleComponent::mouseEnter(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.showHelp(helpTitle_, helpText_);
}

void QELSignalComponent::ModuleComponent::mouseExit(const juce::MouseEvent&) {
  if (isEnabled())
    editor_.hideHelp();
}

void QELSignalComponent::ModuleComponent::mouseDown(const juce::MouseEvent& event) {
  // A running timer is what marks a press as begun; with the right button held nothing starts, and
  // mouseUp then finds no short press to act on.
  if (isEnabled() && event.mods.isLeftButtonDown() && !event.mods.isRightButtonDown())
    timer_.startTimer(longPressMs);
}

// The first tick ends the short press and starts monitoring; later ones watch that the press still
// holds, since a modal window or the editor closing can swallow the mouse-up.
void QELSignalComponent::ModuleComponent::timerDidTick() {
  if (transientMonitoring_) {
    if (!isMouseButtonDown())
      cancelPress();
    return;
  }
  transientMonitoring_ = true;
  editor_.setTransientMonitorPoint(point_);
  timer_.startTimer(pressPollMs);
}

void QELSignalComponent::ModuleComponent::mouseUp(const juce::MouseEvent&) {
  // Read before the timer is stopped, which would lose the answer. Released after 150 ms, the
  // timer runs and no monitoring has begun, so the module gets focus; after 250 ms
  // transientMonitoring_ is set and the release just ends the listening.
  const bool shortPress = timer_.isTimerRunning() && !transientMonitoring_;
  timer_.stopTimer();
  transientMonitoring_ = false;
  editor_.setTransientMonitorPoint(noMonitor);
  if (shortPress)
    editor_.focusOnModule(module_);
}

void QELSignalComponent::ModuleComponent::cancelPress() {
  timer_.stopTimer();
  if (transientMonitoring_) {
    transientMonitoring_ = false;
    editor_.setTransientMonitorPoint(noMonitor);
  }
}

void QELSignalComponent::ModuleComponent::visibilityChanged() {
  if (!isShowing())
    cancelPress();
}

void QELSignalComponent::ModuleComponent::parentHierarchyChanged() {
  if (!isShowing())
    cancelPress();
}

void QELSignalComponent::ModuleComponent::paint(juce::Graphics& g) {
  const auto background = findColour(accentColourId);
  auto face = findColour(accentLightColourId);
  auto caption = findColour(accentLightTextColourId);
  auto frame = findColour(accentDarkColourId);
  if (!hasModule_) {
    face = face.interpolatedWith(background, 0.5f);
    caption = caption.interpolatedWith(face, 0.5f);
    frame = frame.interpolatedWith(face, 0.5f);
  }
  if (monitored_)
    std::swap(face, caption);
  g.fillAll(background);
  const auto box = getLocalBounds().reduced(2).toFloat();
  g.setColour(face);
  g.fillRoundedRectangle(box, 2.0f);
  g.setColour(frame);
  g.drawRoundedRectangle(box, 2.0f, focused_ ? 3.0f : 2.0f);
  g.setColour(caption);
  g.setFont(QELFont(12.0f, true, -0.03f));
  g.drawFittedText(caption_, getLocalBounds().reduced(5), juce::Justification::centred, 1);
}

// The diagram -------------------------------------------------------------------------------------

QELSignalComponent::QELSignalComponent(QELEditor& editor)
    : editor_(editor),
      main_(editor, {patch_section_general, 2}, synth_dsp_monitor_main_bus),
      aux_(editor, {patch_section_general, 3}, synth_dsp_monitor_aux_bus),
      reverb_(editor, {patch_section_general, 4}, synth_dsp_monitor_reverb),
      pan_(editor, {patch_section_general, 2}, noMonitor),
      out_(editor, {patch_section_general, 0}, noMonitor) {
  setOpaque(true);
  wiring_.setOpaque(true);
  // Added first, so it lies under the blocks added later. It is opaque and spans the whole
  // component, which has no paint of its own.
  addAndMakeVisible(wiring_);
  for (uint8_t i = 0; i < patch_osc_slot_count; ++i)
    addAndMakeVisible(oscillators_.add(std::make_unique<ModuleComponent>(
        editor, metapatch_module_coords_t{patch_section_osc, i},
        static_cast<synth_dsp_monitor_point_t>(synth_dsp_monitor_osc1 + i))));
  for (uint8_t j = 0; j < patch_fx_slot_count; ++j)
    addAndMakeVisible(effects_.add(std::make_unique<ModuleComponent>(
        editor, metapatch_module_coords_t{patch_section_fx, j},
        static_cast<synth_dsp_monitor_point_t>(synth_dsp_monitor_fx1 + j))));
  const std::pair<ModuleComponent*, const char*> fixed[] = {
      {&main_, "Main"}, {&aux_, "Aux"}, {&reverb_, "Reverb"}, {&pan_, "Pan"}, {&out_, "Out"}};
  for (auto [block, caption] : fixed) {
    block->setCaption(caption);
    block->setHasModule(true);
    addAndMakeVisible(block);
  }
  for (ModuleComponent* block : {&main_, &aux_, &reverb_}) {
    const auto& entry = moduleListEntry(block->module());
    block->setHelp(QELText(entry.name), entry.description ? QELText(entry.description) : juce::String());
  }
}

// Written out by hand: 3 oscillators, 5 effects and 5 fixed blocks. A change in either slot count
// needs a change here.
std::array<QELSignalComponent::ModuleComponent*, 13> QELSignalComponent::allBlocks() {
  return {oscillators_[0], oscillators_[1], oscillators_[2], effects_[0], effects_[1], effects_[2], effects_[3],
          effects_[4],     &main_,          &aux_,           &reverb_,    &pan_,       &out_};
}

bool QELSignalComponent::takeStaticLevels() {
  bool changed = false;
  uint8_t* data = editor_.currentPatch()->data;
  for (uint8_t i = 0; i < patch_osc_slot_count; ++i) {
    // Parameter i of mixer 2 fills level i and that of mixer 3 level 11 + i, so oscillator 1 sets
    // levels 1 and 12. A byte of 127 gives 1.0, 64 about 0.5, and an absent parameter 0.
    for (auto [mixer, index] : {std::pair{uint8_t(2), i}, std::pair{uint8_t(3), uint8_t(11 + i)}}) {
      const uint8_t* byte = patch_param(data, {patch_section_general, mixer, i});
      const float level = byte ? static_cast<float>(*byte) / 127.0f : 0.0f;
      changed = changed || level != levels_[index];
      levels_[index] = level;
    }
  }
  return changed;
}

void QELSignalComponent::clearFeedback() {
  if (!live_)
    return;
  live_ = false;
  // Wiped first, because takeStaticLevels writes the oscillator entries alone and the last metered
  // values would stay on the other wires.
  levels_.fill(0.0f);
  takeStaticLevels();
  repaintWiring();
}

void QELSignalComponent::updateFeedbackWithSnapshot(const patch_snapshot_t& snapshot) {
  // Set even when the snapshot has no meters: the levels then stay as they are, and patchDidUpdate
  // stops writing static ones.
  live_ = true;
  if (snapshot.meters == nullptr)
    return;
  bool stored = false;
  for (size_t i = 0; i < levels_.size(); ++i) {
    const float level = drawableLevel(snapshot.meters[i]);
    // Compared with the stored level, not the previous snapshot, so a slow drift still gets
    // through once it adds up. With 0.55 stored (5 tenths), 0.68 counts as 6 and is ignored, while
    // 0.72 counts as 7, is stored and costs a repaint.
    if (std::abs(tenths(level) - tenths(levels_[i])) >= 2) {
      levels_[i] = level;
      stored = true;
    }
  }
  if (stored)
    repaintWiring();
}

void QELSignalComponent::showSlot(ModuleComponent& block, metapatch_module_coords_t slot) {
  const metapatch_module_t* module = metapatch_module(editor_.currentPatch()->data, slot);
  const bool present = module != nullptr && module->ordinal != 0;
  if (present) {
    block.setCaption(QELText(module->short_name));
    block.setHelp(QELText(module->name), module->description ? QELText(module->description) : juce::String());
  } else {
    const auto& entry = moduleListEntry(slot);
    block.setCaption(QELText(entry.short_name));
    block.setHelp(QELText(entry.name), entry.description ? QELText(entry.description) : juce::String());
  }
  block.setHasModule(present);
  block.repaint();
}

void QELSignalComponent::patchDidUpdate(const patch_update_t& update) {
  const auto code = [&update](uint8_t section, uint8_t slot) { return update.code[flatSlot(section, slot)]; };
  if (!live_ && (code(patch_section_general, 2) != patch_update_unchanged ||
                 code(patch_section_general, 3) != patch_update_unchanged)) {
    if (takeStaticLevels()) {
      ++oscillatorWireRepaints_;
      wiring_.repaint(oscillatorWires_);
    }
  }
  for (uint8_t i = 0; i < patch_osc_slot_count; ++i)
    if (code(patch_section_osc, i) >= patch_update_whole_slot)
      showSlot(*oscillators_[i], {patch_section_osc, i});
  bool relayout = false;
  uint8_t* data = editor_.currentPatch()->data;
  for (uint8_t j = 0; j < patch_fx_slot_count; ++j) {
    const uint8_t c = code(patch_section_fx, j);
    if (c >= patch_update_whole_slot)
      showSlot(*effects_[j], {patch_section_fx, j});
    else if (c != 1)
      continue;
    const metapatch_module_t* module = metapatch_module(data, {patch_section_fx, j});
    const bool present = module != nullptr && module->ordinal != 0;
    // Clamped to 0..3 so that it stays within the four bus types; the value 3 equals noBus, which
    // an empty slot also gets.
    busTypes_[j] = present ? static_cast<uint8_t>(std::clamp(metapatch_fx_universal_bus_type(data, j), 0, 3)) : noBus;
    relayout = true;
  }
  // One layout after the loop, however many effects changed, since a block's height and position
  // follow its bus type.
  if (relayout)
    resized();
}

void QELSignalComponent::moduleDidFocus(metapatch_module_coords_t module) {
  // Main and Pan stand for the same module, slot 2 of the general section, so they take the focus
  // frame together.
  for (ModuleComponent* block : allBlocks())
    block->setFocused(block->module().section == module.section && block->module().slot == module.slot);
}

void QELSignalComponent::monitorPointDidChange(synth_dsp_monitor_point_t point) {
  // Without the first test, Pan and Out would light up when monitoring ends, since they carry
  // noMonitor themselves.
  for (ModuleComponent* block : allBlocks())
    block->setMonitored(point < synth_dsp_monitor_none && block->monitorPoint() == point);
}

void QELSignalComponent::repaintWiring() {
  ++wiringRepaints_;
  wiring_.repaint();
}

void QELSignalComponent::resized() {
  wiring_.setBounds(getLocalBounds());
  const int w = std::max(getWidth() - 10, 0);
  // Columns are c wide with gaps of g: a width of 670 gives w 660, c 60 and g 20, and most blocks
  // are k = 54 wide. The strip is eaten from the left, so the order of the removeFromLeft calls is
  // the order of the columns.
  const int c = w / 11, g = w / 33;
  const int b = std::max(getHeight(), 0) / 3 - 3;
  const int k = c - 6;
  const int h = std::max(getHeight() - 10, 0) / 2;
  juce::Rectangle<int> strip(5, 0, w, 0);

  strip.removeFromLeft(c); // oscillators stand at x 8 whatever the strip
  for (int i = 0; i < patch_osc_slot_count; ++i)
    oscillators_[i]->setBounds(8, 5 + i * b, k, b);
  strip.removeFromLeft(g);

  const int x0 = strip.removeFromLeft(c).getX();
  // At a height of 70, b is 20 and h is 30: Main covers y 9 to 29 and Aux 38 to 58, which puts
  // their wires at 19 and 48.
  const int yM = h + 2 - (2 * b) / 3 - b / 2;
  const int yA = h + 8;
  main_.setBounds(x0 + 2, yM, k, b);
  aux_.setBounds(x0 + 2, yA, k, b);

  for (size_t j = 0; j < patch_fx_slot_count; ++j) {
    const int x = strip.removeFromLeft(c + 3).getX() + 8;
    // With those numbers an effect on both buses spans 9 to 58 and covers both wires; one on no
    // bus stands at 23 to 43, between them, so both wires pass it by.
    switch (busTypes_[j]) {
    case bothBuses: effects_[static_cast<int>(j)]->setBounds(x, yM, k, yA + b - yM); break;
    case mainBus: effects_[static_cast<int>(j)]->setBounds(x, yM, k, b); break;
    case auxBus: effects_[static_cast<int>(j)]->setBounds(x, yA, k, b); break;
    default: effects_[static_cast<int>(j)]->setBounds(x, (yA + yM) / 2, k, b); break;
    }
  }
  strip.removeFromLeft(g);
  const int xp = strip.removeFromLeft(c).getX();
  pan_.setBounds(xp + 15, h - b + 5, c - 22, 2 * b);
  const int xr = strip.removeFromLeft(c).getX();
  reverb_.setBounds(xr + 4, h - 2 * b + 11, c + 2, b);
  strip.removeFromLeft(g);
  out_.setBounds(strip.getX() + 5, h - b + 5, c - 16, 2 * b);
  // The setBounds at the top ran before the blocks moved, and it triggers nothing when the size is
  // unchanged, so the wire area is worked out again here.
  wiring_.resized();
}

// Wiring ------------------------------------------------------------------------------------------

void QELSignalComponent::BackgroundComponent::resized() {
  const auto& osc1 = *owner_.oscillators_[0];
  const auto& osc3 = *owner_.oscillators_[2];
  // The strip between the oscillators and Main, in the owner's coordinates, which match this
  // layer's because it sits at 0, 0. It lets patchDidUpdate repaint just these wires.
  owner_.oscillatorWires_ = {osc1.getRight(), osc1.getY(), owner_.main_.getX() - osc1.getRight(),
                             osc3.getBottom() - osc1.getY()};
}

void QELSignalComponent::BackgroundComponent::parentSizeChanged() { resized(); }

void QELSignalComponent::BackgroundComponent::paint(juce::Graphics& g) {
  const auto background = findColour(accentColourId);
  const auto ink = findColour(accentTextColourId);
  // A silent wire keeps a quarter of the ink, so it stays visible; level 0.5 lands about five
  // eighths of the way and level 1 is full ink.
  const auto base = background.interpolatedWith(ink, 0.25f);
  const auto& levels = owner_.levels_;
  const auto wire = [&](int index) { g.setColour(base.interpolatedWith(ink, levels[static_cast<size_t>(index)])); };
  const auto line = [&](int index, int x1, int y1, int x2, int y2) {
    wire(index);
    // Through pixel centres, so straight wires cover whole pixels.
    g.drawLine(static_cast<float>(x1) + 0.5f, static_cast<float>(y1) + 0.5f, static_cast<float>(x2) + 0.5f,
               static_cast<float>(y2) + 0.5f, 1.0f);
  };
  const auto dot = [&](int index, int x, int y) {
    wire(index);
    g.fillEllipse(static_cast<float>(x), static_cast<float>(y), 5.0f, 5.0f);
  };

  g.fillAll(background);
  const auto& main = owner_.main_;
  const auto& aux = owner_.aux_;
  const auto& reverb = owner_.reverb_;
  const auto& pan = owner_.pan_;
  const auto& out = owner_.out_;
  for (int i = 0; i < patch_osc_slot_count; ++i) {
    const auto& osc = *owner_.oscillators_[i];
    line(11 + i, right(osc) - 1, mid(osc), aux.getX() + 1, mid(aux));
    line(i, right(osc) - 1, mid(osc), main.getX() + 1, mid(main));
  }

  // The two buses: first level (bus to FX1), junction offset and reverb-send offset of each.
  struct Bus {
    const ModuleComponent& mixer;
    int first, junctionShift, sendSign;
  };
  // Main uses levels 3 to 10 and Aux 14 to 21: five wires to the effects, then the one to the
  // junction, the one to the pan and the send to the reverb. The opposite shifts keep the two
  // vertical sends 8 pixels apart.
  for (const Bus& bus : {Bus{aux, 14, 4, 1}, Bus{main, 3, -4, -1}}) {
    const int y = mid(bus.mixer);
    int from = right(bus.mixer);
    for (int j = 0; j < patch_fx_slot_count; ++j) {
      // Runs to the right edge of the effect whatever its bus type, so the wire continues under a
      // block or past it without a break.
      const int to = right(*owner_.effects_[j]);
      line(bus.first + j, from - 1, y, to + 1, y);
      from = to;
    }
    const int junction = (from + pan.getX()) / 2 + bus.junctionShift;
    const int sendY = mid(reverb) + bus.sendSign * (reverb.getHeight() / 5);
    line(bus.first + 5, from - 1, y, junction, y);
    line(bus.first + 6, junction, y, pan.getX() + 1, y);
    line(bus.first + 7, junction, sendY, junction, y);
    line(bus.first + 7, junction, sendY, reverb.getX() + 1, sendY);
    dot(bus.first + 6, junction - 2, y - 2);
  }

  const int joinX = out.getX() - 10;
  const int upper = mid(out) - out.getHeight() / 4;
  const int lower = mid(out) + out.getHeight() / 4;
  line(22, right(reverb) - 1, mid(reverb), joinX, mid(reverb));
  // The reverb's wire drops through the upper output wire to the lower one and so meets both; the
  // dots below mark the joints and are centred on joinX.
  line(22, joinX, mid(reverb), joinX, lower);
  line(23, right(pan) - 1, upper, joinX, upper);
  line(24, right(pan) - 1, lower, joinX, lower);
  line(25, joinX, upper, out.getX() + 1, upper);
  dot(25, out.getX() - 12, upper - 2);
  line(26, joinX, lower, out.getX() + 1, lower);
  dot(26, out.getX() - 12, lower - 2);
}
