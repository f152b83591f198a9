// Whole-patch operations and the module clipboard. Each operation records one undo step before it
// changes anything, writes the live current patch at once (under the state lock) and fans its own
// update out; only the module paste goes through pushTransaction, as one gesture.

#include "editor/QELPatchText.h"
#include "editor/VelorProcessorEditor.h"

#include "engine/voice/synth_dsp_module.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_random.h"
#include "patch/patch_record.h"
#include "processor/VelorState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

namespace mapping_param = metapatch_mappings_mapping_param;
namespace resonator_param = metapatch_fx_modal_resonator_param;
namespace reverb_param = metapatch_general_reverb_param;

// The three resonator effects share the bytes of their four sound parameters.
static_assert(metapatch_fx_string_resonator_param::structure == resonator_param::structure &&
              metapatch_fx_string_resonator_param::position == resonator_param::position &&
              metapatch_fx_snare_drum_param::tuning == resonator_param::structure &&
              metapatch_fx_snare_drum_param::buzz == resonator_param::brightness &&
              metapatch_fx_snare_drum_param::damping == resonator_param::damping &&
              metapatch_fx_snare_drum_param::distance == resonator_param::position);
static_assert(metapatch_osc_string_resonator_param::position == metapatch_osc_modal_resonator_param::position);
static_assert(metapatch_fx_filter_ladder_param::resonance == metapatch_fx_filter_svf_param::resonance &&
              metapatch_fx_filter_ladder_param::dry_wet == metapatch_fx_filter_svf_param::dry_wet);
static_assert(metapatch_fx_saturating_amplifier_param::dry_wet == metapatch_fx_drive_param::dry_wet &&
              metapatch_fx_saturating_amplifier_param::gain == metapatch_fx_drive_param::drive &&
              metapatch_fx_crossfolder_param::dry_wet == metapatch_fx_drive_param::dry_wet &&
              metapatch_fx_crossfolder_param::gain == metapatch_fx_drive_param::drive);

constexpr int macroCount = 14;
constexpr size_t maxCandidates = 4;
constexpr uint8_t fullAmount = 127, zeroAmount = 64, negativeAmount = 0;
constexpr uint8_t reverbSendAmount = 96, randomSidechainAmount = 96;

constexpr uint8_t macro(int n) { return static_cast<uint8_t>(synth_dsp_vs_macro1 + n - 1); }
constexpr bool isMacro(uint8_t source) { return source >= macro(1) && source <= macro(macroCount); }

bool isSlot(metapatch_module_coords_t m) {
  return m.section < patch_section_count && m.slot < metapatch_section[m.section].slot_count;
}

uint8_t* slotBytes(uint8_t* data, metapatch_module_coords_t m) {
  return data + patch_section_offset[m.section] + metapatch_section[m.section].slot_size * m.slot;
}

// The slot's module while it is usable: the section has a module table and the slot's module
// number lies within it.
const metapatch_module_t* usableModule(const uint8_t* data, metapatch_module_coords_t m) {
  if (!isSlot(m) || metapatch_section[m.section].modules == nullptr)
    return nullptr;
  return metapatch_module(data, m);
}

// A usable slot with a module (a mapping slot: with a source), or without one.
bool isOccupied(uint8_t* data, metapatch_module_coords_t m) {
  return usableModule(data, m) != nullptr && slotBytes(data, m)[0] != 0;
}
bool isVacant(uint8_t* data, metapatch_module_coords_t m) {
  return usableModule(data, m) != nullptr && slotBytes(data, m)[0] == 0;
}

void apply(uint8_t* data, const patch_transaction_t& transaction, patch_update_t& update) {
  patch_transaction_process(data, &transaction, 1, update);
}

// Brings the occupied slots of a section to its front in their order: each vacant slot is swapped
// with the next occupied one, and the swap re-points every reference to the two slots.
void compactSection(uint8_t* data, uint8_t section, patch_update_t& update) {
  const uint8_t count = metapatch_section[section].slot_count;
  for (uint8_t i = 0; i < count; ++i) {
    if (!isVacant(data, {section, i}))
      continue;
    for (uint8_t k = static_cast<uint8_t>(i + 1); k < count; ++k) {
      if (isOccupied(data, {section, k})) {
        apply(data, patch_transaction_swap(section, i, k), update);
        break;
      }
    }
  }
}

// Frees every mapping that reads a macro, as its source or as its sidechain.
void unmapMacros(uint8_t* data, patch_update_t& update) {
  for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot) {
    const uint8_t* bytes = slotBytes(data, {patch_section_mappings, slot});
    if (isMacro(bytes[mapping_param::source]) || isMacro(bytes[mapping_param::sidechain]))
      apply(data, patch_transaction_set({patch_section_mappings, slot, mapping_param::source}, 0), update);
  }
}

// Gives each macro that no mapping reads yet one mapping (macro 3 up to two), aimed at what the
// patch's oscillators and effects offer, in the free mapping slots from the first. Once the slots
// are full every further mapping is refused, so the fill ends there.
class MatrixAutofill {
public:
  MatrixAutofill(uint8_t* data, patch_update_t& update) : data_(data), update_(update) {
    scanOscillators();
    scanEffects();
  }

  void run();

private:
  struct Destination {
    uint8_t section, slot, param;
  };
  enum class Added { noFreeSlot, notTargetable, added };

  void scanOscillators();
  void scanEffects();
  bool isUsed(uint8_t macroSource);
  Added add(uint8_t source, Destination to, uint8_t amount, uint8_t sidechain = 0, uint8_t sidechainAmount = 0);
  // Adds the macro's mapping unless a mapping reads the macro already.
  void addUnused(int n, Destination to, uint8_t amount) {
    if (!isUsed(macro(n)))
      add(macro(n), to, amount);
  }
  Destination oscillator(uint8_t param) const { return {patch_section_osc, firstOscillator_, param}; }
  static Destination effect(uint8_t slot, uint8_t param) { return {patch_section_fx, slot, param}; }
  static Destination reverb(uint8_t param) { return {patch_section_general, metapatch_general::reverb, param}; }

  uint8_t* data_;
  patch_update_t& update_;
  bool hasOscillator_ = false, severalOscillators_ = false, oscillatorPosition_ = false;
  uint8_t firstOscillator_ = 0;
  uint8_t candidates_[maxCandidates] = {};
  size_t candidateCount_ = 0;
  std::optional<uint8_t> resonator_, filter_, equaliser_;
  std::optional<Destination> drive_, effectA_, effectB_;
};

void MatrixAutofill::scanOscillators() {
  for (uint8_t slot = 0; slot < patch_osc_slot_count; ++slot) {
    if (!isOccupied(data_, {patch_section_osc, slot}))
      continue;
    if (hasOscillator_) {
      severalOscillators_ = true;
      break;
    }
    hasOscillator_ = true;
    firstOscillator_ = slot;
    const metapatch_module_t& module = *usableModule(data_, {patch_section_osc, slot});
    for (size_t p = 0; p < module.param_count && candidateCount_ < maxCandidates; ++p) {
      const metapatch_param_t& param = module.params[p];
      if (param.randomisable == 1 && param.type != nullptr &&
          param.type->representation == metapatch_repr_continuous && param.type->modulatable)
        candidates_[candidateCount_++] = param.index;
    }
    oscillatorPosition_ = module.ordinal == metapatch_osc::modal_resonator ||
                          module.ordinal == metapatch_osc::string_resonator;
  }
}

void MatrixAutofill::scanEffects() {
  for (uint8_t slot = 0; slot < patch_fx_slot_count; ++slot) {
    if (!isOccupied(data_, {patch_section_fx, slot}))
      continue;
    const metapatch_module_t& module = *usableModule(data_, {patch_section_fx, slot});
    const uint8_t* bytes = slotBytes(data_, {patch_section_fx, slot});
    switch (module.ordinal) {
    case metapatch_fx::modal_resonator:
    case metapatch_fx::string_resonator:
    case metapatch_fx::snare_drum:
      resonator_ = resonator_.value_or(slot);
      break;
    case metapatch_fx::filter_svf:
    case metapatch_fx::filter_ladder:
      filter_ = filter_.value_or(slot);
      break;
    case metapatch_fx::simple_eq:
      equaliser_ = equaliser_.value_or(slot);
      break;
    case metapatch_fx::crossfader_drive:
    case metapatch_fx::saturating_amplifier:
    case metapatch_fx::drive:
    case metapatch_fx::crossfolder:
      if (!drive_) {
        // Its dry/wet while that is fully dry, else its gain.
        namespace crossfader = metapatch_fx_crossfader_drive_param;
        const bool crossfading = module.ordinal == metapatch_fx::crossfader_drive;
        const uint8_t dryWet = crossfading ? crossfader::dry_wet : metapatch_fx_drive_param::dry_wet;
        const uint8_t gain = crossfading ? crossfader::gain : metapatch_fx_drive_param::drive;
        drive_ = effect(slot, bytes[dryWet] == 0 ? dryWet : gain);
      }
      break;
    default:
      for (size_t p = 0; p < module.param_count; ++p) {
        const metapatch_type_t* type = module.params[p].type;
        if (type == nullptr || type->type_class != metapatch_class_dry_wet)
          continue;
        auto& target = !effectA_ ? effectA_ : effectB_;
        if (!target)
          target = effect(slot, module.params[p].index);
        break;
      }
      break;
    }
  }
}

bool MatrixAutofill::isUsed(uint8_t macroSource) {
  for (uint8_t slot = 0; slot < patch_mapping_slot_count; ++slot) {
    const uint8_t* bytes = slotBytes(data_, {patch_section_mappings, slot});
    if (bytes[mapping_param::source] != 0 &&
        (bytes[mapping_param::source] == macroSource || bytes[mapping_param::sidechain] == macroSource))
      return true;
  }
  return false;
}

MatrixAutofill::Added MatrixAutofill::add(uint8_t source, Destination to, uint8_t amount, uint8_t sidechain,
                                          uint8_t sidechainAmount) {
  const uint64_t free = metapatch_first_unassigned_mapping_slot(data_);
  if (free >= patch_mapping_slot_count)
    return Added::noFreeSlot;
  const metapatch_module_t* module = usableModule(data_, {to.section, to.slot});
  if (module == nullptr || module->targets == nullptr)
    return Added::notTargetable;
  const uint8_t* targetsEnd = module->targets + module->target_count;
  const uint8_t* target = std::find(module->targets, targetsEnd, to.param);
  if (target == targetsEnd)
    return Added::notTargetable;

  uint8_t record[patch_mapping_slot_size];
  const metapatch_module_t& mapping = metapatch_section_mappings_module[metapatch_mappings::mapping];
  for (uint8_t k = 0; k < patch_mapping_slot_size; ++k)
    record[k] = mapping.params[k].default_value;
  record[mapping_param::source] = source;
  record[mapping_param::destination_module] = metapatch.destination_number[to.section * 32 + to.slot];
  record[mapping_param::destination_param] = static_cast<uint8_t>(target - module->targets);
  record[mapping_param::amount] = amount;
  if (sidechain != 0) {
    record[mapping_param::sidechain] = sidechain;
    record[mapping_param::sidechain_amount] = sidechainAmount;
  }
  const auto slot = static_cast<uint8_t>(free);
  for (uint8_t k = 0; k < patch_mapping_slot_size; ++k)
    apply(data_, patch_transaction_set({patch_section_mappings, slot, k}, record[k]), update_);
  return Added::added;
}

void MatrixAutofill::run() {
  // h: the candidate parameters of the first oscillator taken so far.
  size_t h = 0;
  const bool candidates = candidateCount_ > 0;
  if (candidates && !isUsed(macro(1))) {
    add(macro(1), oscillator(candidates_[0]), fullAmount);
    h = 1;
  }
  bool macro3Added = false;
  if (candidates && !isUsed(macro(3))) {
    macro3Added = add(macro(3), oscillator(candidates_[0]), zeroAmount, synth_dsp_vs_random, randomSidechainAmount) ==
                  Added::added;
    h = 1;
  }
  if (hasOscillator_ && h < candidateCount_) {
    // Macro 3, when it was just added, also reaches macro 2's parameter.
    const bool macro2Added =
        !isUsed(macro(2)) && add(macro(2), oscillator(candidates_[h]), fullAmount) == Added::added;
    if (macro3Added)
      add(macro(3), oscillator(candidates_[h]), zeroAmount, synth_dsp_vs_random, randomSidechainAmount);
    if (macro3Added || macro2Added)
      ++h;
  }
  if (oscillatorPosition_)
    addUnused(4, oscillator(metapatch_osc_modal_resonator_param::position), fullAmount);
  else if (resonator_)
    addUnused(4, effect(*resonator_, resonator_param::position), fullAmount);

  if (!isUsed(macro(5))) {
    if (resonator_) {
      add(macro(5), effect(*resonator_, resonator_param::structure), fullAmount);
    } else if (hasOscillator_ && h < candidateCount_) {
      add(macro(5), oscillator(candidates_[h]), fullAmount);
      ++h;
    } else {
      add(macro(5), reverb(reverb_param::time), fullAmount);
    }
  }
  if (resonator_)
    addUnused(6, effect(*resonator_, resonator_param::brightness), fullAmount);
  else if (hasOscillator_ && h < candidateCount_)
    addUnused(6, oscillator(candidates_[h]), fullAmount);
  else
    addUnused(6, reverb(reverb_param::diffusion), fullAmount);
  addUnused(7, resonator_ ? effect(*resonator_, resonator_param::damping) : reverb(reverb_param::damping),
            negativeAmount);

  if (filter_)
    addUnused(8, effect(*filter_, metapatch_fx_filter_svf_param::resonance), fullAmount);
  if (drive_)
    addUnused(9, *drive_, fullAmount);
  if (equaliser_)
    addUnused(10, effect(*equaliser_, metapatch_fx_simple_eq_param::dry_wet), negativeAmount);
  else if (filter_)
    addUnused(10, effect(*filter_, metapatch_fx_filter_svf_param::dry_wet), negativeAmount);
  addUnused(11, reverb(reverb_param::send), reverbSendAmount);
  if (severalOscillators_)
    addUnused(12, {patch_section_general, metapatch_general::mix_main, metapatch_general_mix_main_param::osc2},
              fullAmount);
  if (effectA_)
    addUnused(13, *effectA_, fullAmount);
  if (effectB_)
    addUnused(14, *effectB_, fullAmount);
}

// A bank slot's placeholder names, which saving replaces with "User" and the slot number.
bool isPlaceholderName(const char (&name)[patch_name_size]) {
  const std::string_view text(name, strnlen(name, patch_name_size));
  return text == "(empty)" || text == "(random)";
}

} // namespace

// Undo steps, the clipboard and the alert sound -------------------------------------------------

void VelorProcessorEditor::recordUndoStep() {
  processor->pushUndo();
  undoControlRefresh();
}

void VelorProcessorEditor::setClipboard(QELClipboard* replacement) {
  clipboard = replacement != nullptr ? replacement : &QELSystemClipboard();
}

void VelorProcessorEditor::setAlertSound(std::function<void()> sound) {
  alertSound = std::move(sound);
}

void VelorProcessorEditor::playAlertSound() {
  if (alertSound)
    alertSound();
  else
    getLookAndFeel().playAlertSound();
}

// Saving and naming ----------------------------------------------------------------------------

// The undo step comes before the placeholder name is replaced, so that undo takes back the name
// together with the bank slot.
// The placeholder name is replaced before the undo step is taken, so the step already carries the
// new name: undoing a save restores the bank slot and keeps the name the patch was given.
void VelorProcessorEditor::save() {
  {
    const juce::ScopedLock lock(processor->getStateLock());
    patch_t& patch = processor->state.currentPatch;
    if (isPlaceholderName(patch.name))
      std::snprintf(patch.name, sizeof(patch.name), "User%d", currentPatchNumber() + 1);
  }
  recordUndoStep();
  processor->commitCurrentPatch();
}

void VelorProcessorEditor::renameCurrentPatch() {
  auto* window = new QELAlertWindow("Rename Patch #" + juce::String(currentPatchNumber() + 1), {}, this);
  const patch_t& patch = processor->state.currentPatch;
  char shown[patch_name_display_size(patch_name_size - 1)];
  patch_name_display(reinterpret_cast<const uint8_t*>(patch.name), patch_name_size - 1, shown);
  window->addTextEditor("name", juce::String::fromUTF8(shown), {}, false);
  auto* field = window->getTextEditor("name");
  const std::string allowed = std::string(VelorNameAllowedASCII) + std::string(VelorNameDegreeSign);
  field->setInputRestrictions(patch_name_size - 1,
                              juce::String::fromUTF8(allowed.data(), static_cast<int>(allowed.size())));
  window->addButton("Rename", 1, juce::KeyPress(juce::KeyPress::returnKey));
  window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));

  juce::MessageManager::callAsync([safe = juce::Component::SafePointer<QELAlertWindow>(window)] {
    if (safe == nullptr)
      return;
    if (auto* name = safe->getTextEditor("name"))
      name->grabKeyboardFocus();
  });
  showModalAboveOverlay(window, [safe = juce::Component::SafePointer<VelorProcessorEditor>(this)](
                                    QELAlertWindow& closed, int result) {
    if (safe == nullptr || result != 1)
      return;
    const juce::String text = closed.getTextEditorContents("name");
    if (text.length() < 2)
      return;
    safe->recordUndoStep();
    {
      const juce::ScopedLock lock(safe->processor->getStateLock());
      // Whole characters only: "°" takes two of the 16 bytes.
      VelorNameCopy(safe->processor->state.currentPatch.name, patch_name_size, text.toStdString());
    }
    safe->processor->commitCurrentPatch();
  });
  // After the window's last layout, which gives every text field 22 pixels.
  field->setSize(field->getWidth(), 24);
}

// The system clipboard -------------------------------------------------------------------------

void VelorProcessorEditor::copyCurrentPatchToClipboard() {
  clipboard->setText(QELPatchToText(processor->state.currentPatch));
}

void VelorProcessorEditor::pasteToCurrentPatch() {
  patch_t pasted = processor->state.currentPatch;
  if (!QELPatchFromText(clipboard->text(), pasted)) {
    playAlertSound();
    return;
  }
  recordUndoStep();
  {
    const juce::ScopedLock lock(processor->getStateLock());
    processor->state.currentPatch = pasted;
  }
  processor->currentPatchReplaced();
  // The whole general slot changed: the accent colour and the bank list follow.
  propagateUpdate(patch_update_t(patch_update_whole_slot), false);
  bankTimer.startTimer(bankDelayMs);
}

// Changes of the whole patch -------------------------------------------------------------------

template <typename Change>
void VelorProcessorEditor::changeCurrentPatch(Change&& change, bool replacesPatch) {
  recordUndoStep();
  patch_update_t update;
  {
    const juce::ScopedLock lock(processor->getStateLock());
    change(processor->state.currentPatch.data, update);
  }
  if (replacesPatch)
    processor->currentPatchReplaced();
  else
    processor->stateDidChange();
  propagateUpdate(update, !replacesPatch);
}

void VelorProcessorEditor::compactCurrentPatch() {
  changeCurrentPatch([](uint8_t* data, patch_update_t& update) {
    for (uint8_t section : {patch_section_fx, patch_section_mod, patch_section_mappings})
      compactSection(data, section, update);
  });
}

void VelorProcessorEditor::randomizeCurrentPatch() {
  changeCurrentPatch([](uint8_t* data, patch_update_t& update) {
    metapatch_init_random(data);
    update = patch_update_t(patch_update_whole_slot);
  }, true);
  updateToolbar();
}

void VelorProcessorEditor::autofillMatrix() {
  changeCurrentPatch([](uint8_t* data, patch_update_t& update) { MatrixAutofill(data, update).run(); });
  updateToolbar();
}

void VelorProcessorEditor::unmapMatrix() {
  changeCurrentPatch(unmapMacros);
  updateToolbar();
}

// The module clipboard -------------------------------------------------------------------------

bool VelorProcessorEditor::canCopyModule(metapatch_module_coords_t coords) {
  return isSlot(coords) && metapatch_section[coords.section].reorderable != 0;
}

bool VelorProcessorEditor::canPasteToModule(metapatch_module_coords_t coords) {
  return canCopyModule(coords) && moduleClipboard.valid && moduleClipboard.section == coords.section;
}

void VelorProcessorEditor::copyModule(metapatch_module_coords_t coords) {
  if (!canCopyModule(coords))
    return;
  uint8_t* data = processor->state.currentPatch.data;
  const metapatch_module_t* module = usableModule(data, coords);
  if (module == nullptr)
    return;
  const auto count = static_cast<uint8_t>(std::min<uint64_t>(
      {module->param_count, metapatch_section[coords.section].slot_size, moduleClipboard.data.size()}));
  std::memcpy(moduleClipboard.data.data(), slotBytes(data, coords), count);
  moduleClipboard.section = coords.section;
  moduleClipboard.count = count;
  moduleClipboard.valid = true;
}

// One undo step however many bytes: the first transaction records it, the rest coalesce. Byte 0 of
// a typed slot comes first, so the slot takes the module before its parameters.
void VelorProcessorEditor::pasteToModule(metapatch_module_coords_t coords) {
  if (!canPasteToModule(coords) || usableModule(processor->state.currentPatch.data, coords) == nullptr)
    return;
  const bool callerCoalesces = transactionCoalescence;
  for (uint8_t i = 0; i < moduleClipboard.count; ++i) {
    pushTransaction(patch_transaction_set({coords.section, coords.slot, i}, moduleClipboard.data[i]));
    setTransactionCoalescence(true);
  }
  setTransactionCoalescence(callerCoalesces);
}
