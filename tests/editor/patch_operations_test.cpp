// Whole-patch operations of the editor: saving and renaming into the bank, the patch as clipboard
// text, compacting, randomizing, filling and clearing the macro matrix, the module clipboard, and
// one undo step for each. The system clipboard and the alert sound are fakes.

#include "editor/QELPatchText.h"
#include "engine/voice/synth_dsp_module.h"
#include "patch/metapatch_modules.h"
#include "patch/patch_record.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace editor_shell_test {
namespace {

namespace mapping_param = metapatch_mappings_mapping_param;

constexpr uint8_t lfoSource = synth_dsp_vs_mod1; // the default patch's LFO in modulator slot 0
constexpr uint8_t constantSource = synth_dsp_vs_constant;
// Macros count from 1, so macro(1) is synth_dsp_vs_macro1 itself and macro(14) lies 13 above it.
// The macro sources must have consecutive numbers.
constexpr uint8_t macro(int n) { return static_cast<uint8_t>(synth_dsp_vs_macro1 + n - 1); }

// Tests plant text by assigning contents directly, which leaves writes alone; only the editor's
// setText calls are counted.
class FakeClipboard : public QELClipboard {
public:
  juce::String text() override { return contents; }
  void setText(const juce::String& text) override {
    contents = text;
    ++writes;
  }

  juce::String contents;
  int writes = 0;
};

// Compares the whole struct, name included. Bytes after the name's terminator count too, which is
// why several tests clear the name before writing a shorter one.
bool samePatch(const patch_t& a, const patch_t& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// Adds the section's offset and slot_size bytes for each slot before this one. Nothing is checked,
// so section and slot must exist. For oscillators, effects and modulators byte 0 holds the module
// type.
uint8_t* slotBytes(patch_t& patch, uint8_t section, uint8_t slot) {
  return patch.data + patch_section_offset[section] + metapatch_section[section].slot_size * slot;
}

// The mapping byte that names parameter `param` of a slot: its position in the module's targets.
uint8_t targetIndex(patch_t& patch, uint8_t section, uint8_t slot, uint8_t param) {
  // The target list belongs to the module now in the slot, so a test must put the module there
  // before it asks for the index.
  const metapatch_module_t* module = metapatch_module(patch.data, {section, slot});
  for (uint64_t k = 0; module != nullptr && k < module->target_count; ++k)
    if (module->targets[k] == param)
      return static_cast<uint8_t>(k);
  // 0 is also a valid index, so only the recorded failure tells a caller that the lookup went
  // wrong.
  ADD_FAILURE() << "parameter " << int(param) << " is no target of " << int(section) << "/" << int(slot);
  return 0;
}

// Names the destination by plain section, slot and parameter. writeMapping and expectMapping turn
// these into the stored numbers, so the expected values read like the patch and not like its
// encoding.
struct mapping_t {
  uint8_t source, section, slot, param, amount, sidechain, sidechainAmount;
};

class PatchOperations : public EditorShellTest {
protected:
  // Opens the editor and replaces the clipboard and the alert sound before a test can use them.
  // Both fakes live in the fixture, which keeps ownership; the editor gets a pointer and a
  // callback.
  VelorProcessorEditor& openWithFakes() {
    auto& e = open();
    e.setClipboard(&clipboard);
    e.setAlertSound([this] { ++alerts; });
    return e;
  }

  // A reference into the processor's state: writing through it takes no undo step, so tests read
  // the undo count after their set-up.
  patch_t& current() { return processor->state.currentPatch; }

  // Test set-up writes the patch directly, as a transaction would.
  void set(uint8_t section, uint8_t slot, uint8_t param, uint8_t value) {
    // The update is thrown away, so no control is told of the change through it.
    patch_update_t update;
    const auto t = patch_transaction_set({section, slot, param}, value);
    patch_transaction_process(current().data, &t, 1, update);
  }

  // Writes the six bytes straight into the slot, without a transaction. The destination module
  // must already be in the patch, because the parameter's index is looked up in it.
  void writeMapping(uint8_t slot, const mapping_t& m) {
    uint8_t* bytes = slotBytes(current(), patch_section_mappings, slot);
    bytes[mapping_param::source] = m.source;
    // The destination is stored as one number, found under section * 32 + slot.
    bytes[mapping_param::destination_module] = metapatch.destination_number[m.section * 32 + m.slot];
    bytes[mapping_param::destination_param] = targetIndex(current(), m.section, m.slot, m.param);
    bytes[mapping_param::amount] = m.amount;
    bytes[mapping_param::sidechain] = m.sidechain;
    bytes[mapping_param::sidechain_amount] = m.sidechainAmount;
  }

  // The parameter's index is looked up again in the present patch. After compacting, the expected
  // slot must therefore be the new one, where the module now sits.
  void expectMapping(uint8_t slot, const mapping_t& m) {
    SCOPED_TRACE("mapping slot " + std::to_string(slot));
    const uint8_t* bytes = slotBytes(current(), patch_section_mappings, slot);
    EXPECT_EQ(bytes[mapping_param::source], m.source);
    EXPECT_EQ(bytes[mapping_param::destination_module], metapatch.destination_number[m.section * 32 + m.slot]);
    EXPECT_EQ(bytes[mapping_param::destination_param], targetIndex(current(), m.section, m.slot, m.param));
    EXPECT_EQ(bytes[mapping_param::amount], m.amount);
    EXPECT_EQ(bytes[mapping_param::sidechain], m.sidechain);
    EXPECT_EQ(bytes[mapping_param::sidechain_amount], m.sidechainAmount);
  }

  // Byte 0 of a mapping is its source; 0 means that the slot is free.
  uint8_t mappingSource(uint8_t slot) { return slotBytes(current(), patch_section_mappings, slot)[0]; }

  // Gives null both when nothing is modal and when the modal component is of another class, so
  // callers check the result.
  static QELAlertWindow* modalAlert() {
    auto* modal = juce::ModalComponentManager::getInstance();
    return modal->getNumModalComponents() > 0 ? dynamic_cast<QELAlertWindow*>(modal->getModalComponent(0)) : nullptr;
  }

  // Opens the rename window, types `typed` over the whole field once the window is up and closes
  // it with `result`; returns what the field held.
  juce::String rename(const char* typed, int result) {
    editor->renameCurrentPatch();
    QELAlertWindow* window = modalAlert();
    juce::TextEditor* field = window != nullptr ? window->getTextEditor("name") : nullptr;
    if (field == nullptr) {
      ADD_FAILURE() << "no rename window";
      return {};
    }
    // Lets the window's delayed focus call run before the typing, not after it.
    editor_test::deliverPendingMessages();
    // Selecting everything makes the typed text replace the old name instead of adding to it.
    field->selectAll();
    // Inserted as typing would be, so the field's input filter applies; JUCE's setText would go
    // round it.
    field->insertTextAtCaret(juce::String::fromUTF8(typed));
    // Read before the window is closed, since the field may not outlive it.
    const juce::String held = field->getText();
    window->exitModalState(result);
    // The result arrives asynchronously; without this the caller would see the name from before
    // the rename.
    editor_test::deliverPendingMessages();
    return held;
  }

  FakeClipboard clipboard;
  int alerts = 0;
};

// Placeholder names become "User" and the slot number; undo takes back the slot and keeps the new
// name (the undo step is taken after the renaming).
TEST_F(PatchOperations, SaveNamesPlaceholdersAfterTheirSlot) {
  struct save_case {
    const char* name;
    uint64_t index;
    const char* saved;
  };
  // The number is the index plus one: 12 gives "User13", 199 gives "User200". The whole name must
  // match a placeholder, so "(empty) 2" is kept.
  const save_case cases[] = {
      {"(empty)", 12, "User13"}, {"(random)", 0, "User1"}, {"(random)", 199, "User200"},
      {"(empty) 2", 12, "(empty) 2"}, {"Strings", 7, "Strings"},
  };
  auto& e = openWithFakes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    processor->setPatchIndex(c.index);
    // A copy taken before saving, to compare with the bank after the undo.
    const patch_t bankBefore = processor->bankPatch(c.index);
    std::memset(current().name, 0, patch_name_size);
    std::strcpy(current().name, c.name);
    const auto undoBefore = processor->getUndoCount();
    e.save();
    EXPECT_STREQ(current().name, c.saved);
    EXPECT_TRUE(samePatch(processor->bankPatch(c.index), current()));
    // Saving renames and writes the bank, yet counts as one step.
    EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
    processor->undo();
    // The name stays new while the bank slot goes back to its old bytes, so after this undo the
    // two differ.
    EXPECT_STREQ(current().name, c.saved);
    EXPECT_TRUE(samePatch(processor->bankPatch(c.index), bankBefore));
  }
}

TEST_F(PatchOperations, RenameKeepsWholeCharactersOfTheAllowedSetWithin16Bytes) {
  // The field limits characters and the patch limits bytes, so what was typed, held and stored can
  // all differ.
  struct rename_case {
    const char* typed;
    int result;
    const char* held; // what the field accepted
    const char* stored;
  };
  // Result 1 accepts and 0 cancels. Fifteen letters and a degree sign are 16 characters but 15 + 2
  // = 17 bytes, so the sign is dropped whole. Nine degree signs take 18 bytes, and eight of them
  // fill the 16 exactly.
  const rename_case cases[] = {
      {"A", 1, "A", "Keep"},                                      // fewer than 2 characters
      {"Pad 2", 0, "Pad 2", "Keep"},                              // cancelled
      {"ABCDEFGHIJKLMNOP", 1, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}, // 16 characters
      {"ABCDEFGHIJKLMNOPQ", 1, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}, // no 17th
      {"Pad~<\xE2\x82\xAC 1", 1, "Pad 1", "Pad 1"},                 // ~ < and the euro sign refused
      {"(a)[b]{c}!.;,:=+", 1, "(a)[b]{c}!.;,:=+", "(a)[b]{c}!.;,:=+"},
      {"$*%@#&\"'/\\?| -_", 1, "$*%@#&\"'/\\?| -_", "$*%@#&\"'/\\?| -_"},
      // "°" is two bytes: the 16th character does not fit whole.
      {"ABCDEFGHIJKLMNO\xC2\xB0", 1, "ABCDEFGHIJKLMNO\xC2\xB0", "ABCDEFGHIJKLMNO"},
      {"\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0", 1,
       "\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0",
       "\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0\xC2\xB0"},
  };
  auto& e = openWithFakes();
  e.setVisible(true);
  processor->setPatchIndex(12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::memset(current().name, 0, patch_name_size);
    std::strcpy(current().name, "Keep");
    // Puts "Keep" into the bank as well; otherwise the bank check for a refused or cancelled
    // rename would meet the name left by the case before.
    processor->commitCurrentPatch();
    const auto undoBefore = processor->getUndoCount();
    EXPECT_EQ(rename(c.typed, c.result), juce::String::fromUTF8(c.held));
    EXPECT_STREQ(current().name, c.stored);
    EXPECT_STREQ(processor->bankPatch(12).name, c.stored);
    // A rename that is refused or cancelled must take no undo step.
    const bool renamed = std::strcmp(c.stored, "Keep") != 0;
    EXPECT_EQ(processor->getUndoCount(), undoBefore + (renamed ? 1 : 0));
    // The editor must take input again once the window is gone, whichever way it was closed.
    EXPECT_TRUE(e.isEnabled());
  }
}

TEST_F(PatchOperations, RenameWindowNamesTheSlotAndFocusesTheField) {
  auto& e = openWithFakes();
  e.setVisible(true);
  processor->setPatchIndex(12);
  // Eight bytes of name and the terminator. 0xE9 would begin a longer UTF-8 sequence, but a space
  // follows it.
  std::memcpy(current().name, "Caf\xE9 Pad", 9);
  e.renameCurrentPatch();
  QELAlertWindow* window = modalAlert();
  ASSERT_NE(window, nullptr);
  // The title counts slots from 1, so index 12 reads as #13.
  EXPECT_EQ(window->getName(), "Rename Patch #13");
  auto* field = window->getTextEditor("name");
  ASSERT_NE(field, nullptr);
  // A stored byte that starts no character shows as U+FFFD.
  EXPECT_EQ(field->getText(), juce::String::fromUTF8("Caf\xEF\xBF\xBD Pad"));
  EXPECT_EQ(field->getHeight(), 24);
  // The overlay covers the editor as long as the window is up and goes when it closes, even on
  // cancel.
  EXPECT_TRUE(Access::overlay(e).isShowing());
  editor_test::deliverPendingMessages();
  // The focus is given by a delayed call, so it is checked only after the messages have run.
  EXPECT_TRUE(field->hasKeyboardFocus(false));
  window->exitModalState(0);
  editor_test::deliverPendingMessages();
  EXPECT_FALSE(Access::overlay(e).isShowing());
}

// The editor closes while the rename window is up: neither the focus call nor the result reach it.
TEST_F(PatchOperations, RenameWindowOutlivingTheEditorChangesNothing) {
  auto& e = openWithFakes();
  e.renameCurrentPatch();
  QELAlertWindow* window = modalAlert();
  ASSERT_NE(window, nullptr);
  // A valid name that differs from the present one, so accepting it would change the patch if the
  // result were still handled.
  window->getTextEditor("name")->setText("Other");
  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();
  // Destroys the editor while the window stays alive; the next line still uses the window.
  editor.reset();
  // Accepts, which is the result that would rename.
  window->exitModalState(1);
  editor_test::deliverPendingMessages();
  EXPECT_TRUE(samePatch(current(), before));
  EXPECT_EQ(processor->getUndoCount(), undoBefore);
}

TEST_F(PatchOperations, CopiedTextPastesTheSameBytesAndNameIntoAnotherSlot) {
  auto& e = openWithFakes();
  // Starts from a known patch; the settings below then give the copy bytes that differ from the
  // default.
  current() = patch_default();
  set(patch_section_general, 0, metapatch_general_general_param::color, 5);
  set(patch_section_fx, 1, 0, metapatch_fx::chorus);
  set(patch_section_fx, 1, metapatch_fx_chorus_param::feedback, 99);
  std::memset(current().name, 0, patch_name_size);
  // Eleven bytes of name and the terminator. One of them is no valid UTF-8, so the name survives
  // only if it travels as raw bytes.
  std::memcpy(current().name, "Caf\xE9 Pad \xC2\xB0", 12);
  const patch_t copied = current();
  e.copyCurrentPatchToClipboard();
  uint8_t record[patch_record_size];
  patch_write(copied, record);
  EXPECT_EQ(clipboard.contents, juce::Base64::toBase64(record, sizeof(record)));
  // 1368 characters are 342 groups of four, which carry 1024 to 1026 bytes.
  EXPECT_EQ(clipboard.contents.length(), 1368);

  // Moves to another slot, so the paste has to replace a different patch.
  processor->setPatchIndex(5);
  const patch_t slotFive = processor->bankPatch(5);
  const auto undoBefore = processor->getUndoCount();
  // White space around the text, as mail or an editor may add, must be ignored.
  clipboard.contents = "\r\n  " + clipboard.contents + " \t\n";
  e.pasteToCurrentPatch();
  EXPECT_EQ(alerts, 0);
  EXPECT_TRUE(samePatch(current(), copied));
  EXPECT_TRUE(samePatch(processor->bankPatch(5), slotFive)); // the bank slot is not touched
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  // The accent follows the colour value 5 that came with the pasted patch.
  EXPECT_EQ(Access::accent(e), QELColourSchemeColorTeal);
  // The bank slot still holds its old patch at this point, while the timer is already running.
  EXPECT_TRUE(Access::bankTimer(e).isTimerRunning());
  processor->undo();
  EXPECT_TRUE(samePatch(current(), slotFive));
}

// A text that is no patch: the alert sound, and neither the patch nor the undo ring changes.
TEST_F(PatchOperations, PasteOfAnythingButAPatchRecordOnlySoundsTheAlert) {
  uint8_t record[patch_record_size];
  patch_write(patch_default(), record);
  // Changes a single byte of a valid record, so a refusal can be due only to that byte. Byte 0 is
  // the kind and byte 1 the version.
  const auto recordWith = [&](size_t at, uint8_t value) {
    uint8_t changed[patch_record_size];
    std::memcpy(changed, record, sizeof(changed));
    changed[at] = value;
    return juce::Base64::toBase64(changed, sizeof(changed));
  };
  const juce::String whole = juce::Base64::toBase64(record, sizeof(record));
  struct paste_case {
    const char* what;
    juce::String text;
  };
  // The near misses matter most: one character less breaks the last group of four, and a line
  // break within the text is refused although white space around it is accepted. The last case is
  // 80000 characters long.
  const paste_case cases[] = {
      {"empty", ""},
      {"white space", " \r\n\t"},
      {"not Base64", "not a patch!"},
      {"one byte short", juce::Base64::toBase64(record, sizeof(record) - 1)},
      {"cut off in a group", whole.dropLastCharacters(1)},
      {"kind not P", recordWith(0, 'Q')},
      {"version 2", recordWith(1, 2)},
      {"MemoryBlock's encoding", juce::MemoryBlock(record, sizeof(record)).toBase64Encoding()},
      {"line break inside", whole.substring(0, 76) + "\n" + whole.substring(76)},
      {"longer than any patch text", juce::String::repeatedString("AAAA", 20000)},
  };
  auto& e = openWithFakes();
  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clipboard.contents = c.text;
    const int alertsBefore = alerts;
    e.pasteToCurrentPatch();
    // Exactly one alert for each paste, so the sound is neither missing nor doubled.
    EXPECT_EQ(alerts, alertsBefore + 1);
    EXPECT_TRUE(samePatch(current(), before));
    EXPECT_EQ(processor->getUndoCount(), undoBefore);
  }
}

// Bytes after a whole record do not matter; the version 0 record is read as well.
TEST(PatchText, ReadsRecordsWithTrailingBytesAndVersionZero) {
  patch_t written = patch_default();
  std::memset(written.name, 0, patch_name_size);
  std::strcpy(written.name, "Trail");
  // Three zero bytes follow the record, and the first text includes them.
  uint8_t record[patch_record_size + 3] = {};
  patch_write(written, record);
  // Starts with another name than the written patch, so equality shows that the record was really
  // read.
  patch_t read = patch_default();
  ASSERT_TRUE(QELPatchFromText(juce::Base64::toBase64(record, sizeof(record)), read));
  EXPECT_TRUE(samePatch(read, written));
  // Only the version byte changes; the same contents must give the same patch.
  record[1] = 0;
  // Reset, or the result of the first read would make the second check pass without any reading.
  read = patch_default();
  ASSERT_TRUE(QELPatchFromText(juce::Base64::toBase64(record, patch_record_size), read));
  EXPECT_TRUE(samePatch(read, written));
}

// Effects in slots 2 and 4 move to 0 and 1, a modulator in slot 3 to 1, a mapping in slot 6 to 3,
// and every reference follows its slot.
TEST_F(PatchOperations, CompactMovesUsedSlotsForwardAndRepointsReferences) {
  auto& e = openWithFakes();
  current() = patch_default();
  set(patch_section_fx, 2, 0, metapatch_fx::chorus);
  set(patch_section_fx, 4, 0, metapatch_fx::delay);
  set(patch_section_fx, 4, metapatch_fx_delay_param::feedback, 77);
  set(patch_section_mod, 3, 0, metapatch_mod::env);
  // Written after the effects are set, because the index of the delay's time is looked up in slot
  // 4. Both references must follow: the destination from effect 4 to 1, the sidechain from
  // modulator 3 to 1.
  writeMapping(6, {macro(1), patch_section_fx, 4, metapatch_fx_delay_param::time, 100, synth_dsp_vs_mod1 + 3, 64});
  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();

  e.compactCurrentPatch();
  EXPECT_EQ(slotBytes(current(), patch_section_fx, 0)[0], metapatch_fx::chorus);
  EXPECT_EQ(slotBytes(current(), patch_section_fx, 1)[0], metapatch_fx::delay);
  // The feedback of 77 shows that the parameters move with the module and not only its type.
  EXPECT_EQ(slotBytes(current(), patch_section_fx, 1)[metapatch_fx_delay_param::feedback], 77);
  // The slots left behind must be empty, or an effect would be present twice.
  for (uint8_t slot = 2; slot < patch_fx_slot_count; ++slot)
    EXPECT_EQ(slotBytes(current(), patch_section_fx, slot)[0], metapatch_fx::none);
  // Modulator slot 0 was already in use, so the LFO stays and the envelope takes the next free
  // place.
  EXPECT_EQ(slotBytes(current(), patch_section_mod, 0)[0], metapatch_mod::lfo_simple);
  EXPECT_EQ(slotBytes(current(), patch_section_mod, 1)[0], metapatch_mod::env);
  EXPECT_EQ(slotBytes(current(), patch_section_mod, 3)[0], metapatch_mod::none);
  // The three default mappings hold slots 0 to 2, so the moved one lands in 3.
  expectMapping(3, {macro(1), patch_section_fx, 1, metapatch_fx_delay_param::time, 100, synth_dsp_vs_mod1 + 1, 64});
  EXPECT_EQ(mappingSource(6), 0);
  // The default mappings stay in place; the third still reads the LFO as its sidechain.
  EXPECT_EQ(slotBytes(current(), patch_section_mappings, 2)[mapping_param::sidechain], lfoSource);
  // Moving slots in three sections and repointing references is still a single step.
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  processor->undo();
  EXPECT_TRUE(samePatch(current(), before));
}

TEST_F(PatchOperations, UnmapFreesEveryMappingThatReadsAMacro) {
  auto& e = openWithFakes();
  current() = patch_default();
  const uint8_t reverb = metapatch_general::reverb;
  // Macro 5 is only the sidechain here, which is enough to free the mapping.
  writeMapping(3, {lfoSource, patch_section_general, reverb, metapatch_general_reverb_param::send, 90, macro(5), 70});
  // Here the macro is the source itself.
  writeMapping(4, {macro(14), patch_section_general, reverb, metapatch_general_reverb_param::time, 127, 0, 64});
  // Neither source nor sidechain is a macro, so this one must survive.
  writeMapping(5, {lfoSource, patch_section_general, reverb, metapatch_general_reverb_param::damping, 127, 0, 64});
  const auto undoBefore = processor->getUndoCount();
  e.unmapMatrix();
  EXPECT_EQ(mappingSource(3), 0);
  EXPECT_EQ(mappingSource(4), 0);
  EXPECT_EQ(mappingSource(5), lfoSource);
  // The default patch's own mappings read no macro and stay.
  for (uint8_t slot = 0; slot < 3; ++slot)
    EXPECT_NE(mappingSource(slot), 0) << int(slot);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
}

// The default patch's sine offers no candidate parameters: the reverb takes macros 5 to 7 and 11.
TEST_F(PatchOperations, AutofillOnTheDefaultPatchMapsTheReverb) {
  auto& e = openWithFakes();
  current() = patch_default();
  const auto undoBefore = processor->getUndoCount();
  e.autofillMatrix();
  namespace reverb = metapatch_general_reverb_param;
  const uint8_t slot = metapatch_general::reverb;
  // The default patch fills slots 0 to 2, so new mappings begin at 3 and follow the order of the
  // macros.
  expectMapping(3, {macro(5), patch_section_general, slot, reverb::time, 127, 0, 64});
  expectMapping(4, {macro(6), patch_section_general, slot, reverb::diffusion, 127, 0, 64});
  expectMapping(5, {macro(7), patch_section_general, slot, reverb::damping, 0, 0, 64});
  expectMapping(6, {macro(11), patch_section_general, slot, reverb::send, 96, 0, 64});
  // Nothing else may be added for macros that found no target.
  for (uint8_t k = 7; k < patch_mapping_slot_count; ++k)
    EXPECT_EQ(mappingSource(k), 0) << int(k);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
}

// Macro 1 is taken: macro 3 goes to the first candidate, and with macro 2 to the second.
TEST_F(PatchOperations, AutofillSendsMacro3WithMacro2WhenMacro1IsTaken) {
  auto& e = openWithFakes();
  current() = patch_default();
  set(patch_section_osc, 0, 0, metapatch_osc::bow);
  const uint8_t reverb = metapatch_general::reverb;
  // Macro 1 appears only as a sidechain, and that already counts as taken. The mapping sits in
  // slot 3, so filling begins at 4.
  writeMapping(3, {constantSource, patch_section_general, reverb, metapatch_general_reverb_param::send, 80,
                   macro(1), 64});
  e.autofillMatrix();
  namespace bow = metapatch_osc_bow_param;
  namespace verb = metapatch_general_reverb_param;
  // Macro 3 comes with the random source as its sidechain, here and in slot 6, but macro 2 is
  // mapped only once, between them.
  expectMapping(4, {macro(3), patch_section_osc, 0, bow::timbre, 64, synth_dsp_vs_random, 96});
  expectMapping(5, {macro(2), patch_section_osc, 0, bow::pressure, 127, 0, 64});
  expectMapping(6, {macro(3), patch_section_osc, 0, bow::pressure, 64, synth_dsp_vs_random, 96});
  expectMapping(7, {macro(5), patch_section_general, reverb, verb::time, 127, 0, 64});
  expectMapping(8, {macro(6), patch_section_general, reverb, verb::diffusion, 127, 0, 64});
  expectMapping(9, {macro(7), patch_section_general, reverb, verb::damping, 0, 0, 64});
  // The send gets macro 11 although the mapping in slot 3 already aims at it: a mapped parameter
  // remains a candidate.
  expectMapping(10, {macro(11), patch_section_general, reverb, verb::send, 96, 0, 64});
  EXPECT_EQ(mappingSource(11), 0);
}

// Each kind of effect takes its macros; a second oscillator brings macro 12 to the main mix.
TEST_F(PatchOperations, AutofillAimsAtTheEffects) {
  auto& e = openWithFakes();
  current() = patch_default();
  const uint8_t fx = patch_section_fx;
  set(fx, 0, 0, metapatch_fx::filter_svf);
  set(fx, 1, 0, metapatch_fx::modal_resonator);
  set(fx, 2, 0, metapatch_fx::chorus);
  set(fx, 3, 0, metapatch_fx::drive);
  set(fx, 3, metapatch_fx_drive_param::dry_wet, 0); // fully dry: its dry/wet is the one to open
  set(fx, 4, 0, metapatch_fx::delay);
  set(patch_section_osc, 2, 0, metapatch_osc::sine);
  e.autofillMatrix();
  namespace res = metapatch_fx_modal_resonator_param;
  namespace svf = metapatch_fx_filter_svf_param;
  // Listed by macro, not by effect slot, because that is the order in which the mapping slots are
  // filled. Macros 5 to 7, which go to the reverb in the default patch, go to the resonator here;
  // the filter gets both 8 and 10.
  const mapping_t expected[] = {
      {macro(4), fx, 1, res::position, 127, 0, 64},
      {macro(5), fx, 1, res::structure, 127, 0, 64},
      {macro(6), fx, 1, res::brightness, 127, 0, 64},
      {macro(7), fx, 1, res::damping, 0, 0, 64},
      {macro(8), fx, 0, svf::resonance, 127, 0, 64},
      {macro(9), fx, 3, metapatch_fx_drive_param::dry_wet, 127, 0, 64},
      {macro(10), fx, 0, svf::dry_wet, 0, 0, 64},
      {macro(11), patch_section_general, metapatch_general::reverb, metapatch_general_reverb_param::send, 96, 0, 64},
      {macro(12), patch_section_general, metapatch_general::mix_main, metapatch_general_mix_main_param::osc2, 127, 0,
       64},
      {macro(13), fx, 2, metapatch_fx_chorus_param::dry_wet, 127, 0, 64},
      {macro(14), fx, 4, metapatch_fx_delay_param::dry_wet, 127, 0, 64},
  };
  // Eleven mappings from slot 3 on end at slot 13, so the check after the loop looks at slot 14.
  uint8_t slot = 3;
  for (const auto& m : expected)
    expectMapping(slot++, m);
  EXPECT_EQ(mappingSource(slot), 0);
}

TEST_F(PatchOperations, AutofillWithEveryMappingSlotTakenAddsNothing) {
  auto& e = openWithFakes();
  current() = patch_default();
  // The constant source is no macro, so what stops the filling is the lack of free slots and not a
  // macro already in use.
  for (uint8_t slot = 3; slot < patch_mapping_slot_count; ++slot)
    writeMapping(slot, {constantSource, patch_section_general, metapatch_general::reverb,
                        metapatch_general_reverb_param::send, 127, 0, 64});
  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();
  e.autofillMatrix();
  EXPECT_TRUE(samePatch(current(), before));
  // The step is taken even though the patch did not change.
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
}

TEST_F(PatchOperations, RandomizeKeepsTheNameAndIsUndoneWhole) {
  auto& e = openWithFakes();
  current() = patch_default();
  std::strcpy(current().name, "Mine");
  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();
  e.randomizeCurrentPatch();
  EXPECT_STREQ(current().name, "Mine");
  // Only the parameter bytes are compared, so a change in the name could not satisfy this check.
  EXPECT_NE(std::memcmp(current().data, before.data, patch_param_bytes), 0);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  // One undo must restore every byte, not just part of the randomized values.
  processor->undo();
  EXPECT_TRUE(samePatch(current(), before));
}

// Gestures and values the host hears from the 34 host parameters.
struct HostHears : juce::AudioProcessorParameter::Listener {
  int values = 0;
  int gestures = 0;
  // Counts each notification, whichever parameter it came from.
  void parameterValueChanged(int, float) override { ++values; }
  // Called at the start and at the end of a gesture, so one complete gesture counts as 2.
  void parameterGestureChanged(int, bool) override { ++gestures; }
};

// A pasted or random patch reaches the host as a program change does, its values without change
// gestures (the host records no automation), while an edit of one parameter comes with its gesture.
TEST_F(PatchOperations, PastedAndRandomPatchesReachTheHostWithoutGestures) {
  auto& e = openWithFakes();
  HostHears hears;
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    processor->hostParameter(row)->addListener(&hears);
  // Compares each host parameter's byte with the patch byte at its offset, so a single value that
  // was not passed on makes it false.
  const auto hostReadsThePatch = [&] {
    for (size_t row = 0; row < QELHostParameterCount; ++row) {
      const QELAudioParameter& parameter = *processor->hostParameter(row);
      if (parameter.getByte() != current().data[parameter.getByteOffset()])
        return false;
    }
    return true;
  };

  // Planted directly in the fake clipboard, so the current patch is not touched before the paste.
  clipboard.contents = QELPatchToText(processor->bankPatch(42));
  e.pasteToCurrentPatch();
  // The values are compared only after this call, which handles the pending changes.
  processor->handleAudioThreadChanges();
  EXPECT_TRUE(hostReadsThePatch());
  // Remembered so that the randomizing can be shown to send further values of its own.
  const int pasted = hears.values;
  EXPECT_GE(pasted, 3) << "the first and the 42nd factory patches differ in several host parameters";
  e.randomizeCurrentPatch();
  processor->handleAudioThreadChanges();
  EXPECT_TRUE(hostReadsThePatch());
  EXPECT_GT(hears.values, pasted);
  EXPECT_EQ(hears.gestures, 0);

  const uint8_t timbre = *patch_param(current().data, {patch_section_general, 6, 0});
  // Picks 78 if the value is already 77, so that the edit really changes something.
  e.pushTransaction(patch_transaction_set({patch_section_general, 6, 0}, timbre == 77 ? 78 : 77));
  flush();
  EXPECT_EQ(hears.gestures, 2) << "the edit's gesture begins and ends";
  // The listener is a local object and the processor lives on, so it must be removed from each
  // parameter before the test ends.
  for (size_t row = 0; row < QELHostParameterCount; ++row)
    processor->hostParameter(row)->removeListener(&hears);
}

TEST_F(PatchOperations, ModulesCopyAndPasteWithinTheirSection) {
  auto& e = openWithFakes();
  struct copy_case {
    metapatch_module_coords_t coords;
    bool copyable;
  };
  // The false cases are slots of section 0, slots just past the end of a section, as 5 in section
  // 2 and 32 in section 4, and sections that do not exist.
  const copy_case cases[] = {
      {{0, 0}, false}, {{0, 6}, false}, {{1, 0}, true},   {{2, 4}, true},    {{3, 15}, true},
      {{4, 31}, true}, {{2, 5}, false}, {{4, 32}, false}, {{5, 0}, false},   {{255, 255}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.canCopyModule(c.coords), c.copyable) << int(c.coords.section) << "/" << int(c.coords.slot);
    // In the rounds for {2, 4}, {3, 15} and {4, 31} the module copied last comes from section 1, 2
    // and 3, so the answer there is false because the sections differ.
    EXPECT_FALSE(e.canPasteToModule(c.coords)) << "nothing copied yet";
    e.copyModule(c.coords); // out of range: nothing happens
  }
  EXPECT_FALSE(e.canPasteToModule({2, 0})) << "copies of slots that cannot be copied leave nothing";
}

// Pasting a module is one undo step, and one undo takes the whole slot back.
TEST_F(PatchOperations, ModulePasteIsOneUndoStep) {
  auto& e = openWithFakes();
  current() = patch_default();
  set(patch_section_fx, 2, 0, metapatch_fx::chorus);
  set(patch_section_fx, 2, metapatch_fx_chorus_param::feedback, 99);
  set(patch_section_fx, 2, metapatch_fx_chorus_param::time, 5);
  e.copyModule({patch_section_fx, 2});
  // The slot number matches but the section does not, so the module's parameters would have no
  // meaning there.
  EXPECT_FALSE(e.canPasteToModule({patch_section_mod, 2}));
  EXPECT_FALSE(e.canPasteToModule({patch_section_osc, 2}));
  ASSERT_TRUE(e.canPasteToModule({patch_section_fx, 0}));

  const patch_t before = current();
  const auto undoBefore = processor->getUndoCount();
  e.pasteToModule({patch_section_fx, 0});
  // Compares the whole slot, so both the module type and all its parameters must have arrived.
  EXPECT_EQ(std::memcmp(slotBytes(current(), patch_section_fx, 0), slotBytes(current(), patch_section_fx, 2),
                        patch_fx_slot_size),
            0);
  EXPECT_EQ(processor->getUndoCount(), undoBefore + 1);
  // The paste must not leave coalescence on, or later edits would join its step.
  EXPECT_FALSE(Access::coalescing(e));
  // Lets pending work finish before the undo.
  flush();
  processor->undo();
  EXPECT_TRUE(samePatch(current(), before));

  // A copied empty slot empties the slot it is pasted into; so does a mapping slot.
  e.copyModule({patch_section_fx, 3});
  // The undo left the chorus in slot 2, so there is something to empty.
  e.pasteToModule({patch_section_fx, 2});
  EXPECT_EQ(slotBytes(current(), patch_section_fx, 2)[0], metapatch_fx::none);
  e.copyModule({patch_section_mappings, 2});
  // Mapping slot 2 is filled in the default patch and 20 is free, so equal bytes mean that the
  // mapping was really copied.
  e.pasteToModule({patch_section_mappings, 20});
  EXPECT_EQ(std::memcmp(slotBytes(current(), patch_section_mappings, 20),
                        slotBytes(current(), patch_section_mappings, 2), patch_mapping_slot_size),
            0);

  // Inside a caller's gesture the paste adds no step of its own and leaves coalescence on.
  e.copyModule({patch_section_mod, 0});
  // Stands for a caller that has already begun a gesture.
  e.setTransactionCoalescence(true);
  // Read after coalescence is on, so a step taken at the start of the gesture would not be counted
  // against the paste.
  const auto inGesture = processor->getUndoCount();
  e.pasteToModule({patch_section_mod, 5});
  EXPECT_EQ(slotBytes(current(), patch_section_mod, 5)[0], metapatch_mod::lfo_simple);
  EXPECT_EQ(processor->getUndoCount(), inGesture);
  EXPECT_TRUE(Access::coalescing(e));
  e.setTransactionCoalescence(false);
}

// Every operation, whatever it changes, is exactly one undo step (the toolbar's four included).
TEST_F(PatchOperations, EachOperationIsOneUndoStep) {
  auto& e = openWithFakes();
  e.setVisible(true);
  current() = patch_default();
  // Both clipboards are filled first: a patch paste without a valid text would only sound the
  // alert and take no step.
  e.copyModule({patch_section_osc, 0});
  e.copyCurrentPatchToClipboard();
  struct operation_case {
    const char* name;
    std::function<void()> run;
  };
  // Runs the button's handler directly, without mouse events. The id is captured by value because
  // the returned function outlives this call.
  const auto click = [&](Button id) { return [&e, id] { Access::button(e, id).onClick(); }; };
  const operation_case cases[] = {
      {"save", [&] { e.save(); }},
      {"rename", [&] { rename("Renamed", 1); }},
      {"paste patch", [&] { e.pasteToCurrentPatch(); }},
      {"compact", [&] { e.compactCurrentPatch(); }},
      {"randomize", [&] { e.randomizeCurrentPatch(); }},
      {"autofill", [&] { e.autofillMatrix(); }},
      {"unmap", [&] { e.unmapMatrix(); }},
      {"paste module", [&] { e.pasteToModule({patch_section_osc, 2}); }},
      {"Save button", click(Button::savePatchButton)},
      {"Paste button", click(Button::pastePatchButton)},
      {"Randomize button", click(Button::randomizePatchButton)},
  };
  // The operations run one after another on the same patch, so each starts from what the one
  // before left behind.
  for (const auto& c : cases) {
    const auto undoBefore = processor->getUndoCount();
    c.run();
    EXPECT_EQ(processor->getUndoCount(), undoBefore + 1) << c.name;
  }
  // No alert means that each patch paste, by call and by button, found a valid text.
  EXPECT_EQ(alerts, 0);
  // Copying is checked apart from the table, by its one write and the text it leaves.
  const int writes = clipboard.writes;
  Access::button(e, Button::copyPatchButton).onClick();
  EXPECT_EQ(clipboard.writes, writes + 1);
  EXPECT_EQ(clipboard.contents, QELPatchToText(current()));
}

} // namespace
} // namespace editor_shell_test
