// The tuning menu, each slot's menu with the built-in catalogue and the reference-frequency prompt,
// the slot writer, and the import's glue between the file chooser and the slot.

#include "processor/VelorMTSClient.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/fake_editor.h"
#include "tests/editor/menu_test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace editor_shell_test {
namespace {

using namespace menu_test;
using Texts = std::vector<std::string>;

constexpr size_t tuningByte = 6; // general slot 0, "Tuning": 0 the global slot, 1..8 slots 0..7

class TuningMenus : public EditorShellTest {
protected:
  void SetUp() override {
    EditorShellTest::SetUp();
    processor->setMTSESPEnabled(false);
    open().setVisible(true);
  }

  void TearDown() override {
    QELSetFileServices({});
    EditorShellTest::TearDown();
  }

  const juce::PopupMenu& tuningMenu() {
    Access::button(*editor, Button::tuningButton).onClick();
    return capture.menus.back();
  }

  void selectTuningByte(uint8_t value) {
    processor->state.currentPatch.data[tuningByte] = value;
    processor->stateDidChange();
  }

  std::string slotName(size_t slot) { return processor->state.tunings[slot].name; }

  editor_test::MenuCapture capture;
};

TEST_F(TuningMenus, SlotRows) {
  std::strcpy(processor->state.tunings[0].name, "Pythagorean");
  processor->setGlobalTuningIndex(0);
  selectTuningByte(0);
  const auto& menu = tuningMenu();
  EXPECT_EQ(texts(menu), (Texts{"MTS-ESP Client", "---", "TUN1 Pythagorean (global)", "TUN2", "TUN3", "TUN4", "TUN5",
                                "TUN6", "TUN7", "TUN8"}));
  EXPECT_EQ(tickedTexts(menu), (Texts{"TUN1 Pythagorean (global)"}));
}

// The tick follows the slot the patch plays: its tuning byte names a slot, or the global one.
TEST_F(TuningMenus, TickFollowsThePatchTuningByte) {
  processor->setGlobalTuningIndex(5);
  struct Case {
    uint8_t byte;
    Texts ticked;
  };
  for (const Case& c : {Case{3, {"TUN3"}}, Case{0, {"TUN6 (global)"}}, Case{8, {"TUN8"}}, Case{9, {}},
                        Case{127, {}}}) {
    SCOPED_TRACE(int{c.byte});
    selectTuningByte(c.byte);
    EXPECT_EQ(tickedTexts(tuningMenu()), c.ticked);
  }
}

struct FakeMaster {
  static inline bool present = false;
  static void registerClient() {}
  static void deregisterClient() {}
  static bool hasMaster() { return present; }
  static inline const VelorMTSMasterLibrary library{registerClient, deregisterClient, hasMaster, nullptr};
};

// While the MTS-ESP client is on, the menu offers only to switch it off, and says whether a master
// answered at the last poll.
TEST_F(TuningMenus, MTSESPClient) {
  VelorMTSUseMasterLibrary(&FakeMaster::library);
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present);
    FakeMaster::present = present;
    choose(tuningMenu(), "MTS-ESP Client");
    ASSERT_TRUE(processor->isMTSESPEnabled());
    Access::mtsPollTimer(*editor).timerCallback();
    const auto& menu = tuningMenu();
    const Texts expected = present ? Texts{"MTS-ESP Client", "(connected)"} : Texts{"MTS-ESP Client"};
    EXPECT_EQ(texts(menu), expected);
    EXPECT_EQ(tickedTexts(menu), (Texts{"MTS-ESP Client"}));
    if (present) {
      EXPECT_FALSE(item(menu, "(connected)")->isEnabled);
    }
    choose(menu, "MTS-ESP Client");
    EXPECT_FALSE(processor->isMTSESPEnabled());
  }
  VelorMTSUseMasterLibrary(nullptr);
}

TEST_F(TuningMenus, SlotMenu) {
  processor->setGlobalTuningIndex(2);
  const auto& menu = tuningMenu();
  const auto& global = subMenu(menu, "TUN3 (global)");
  const auto& other = subMenu(menu, "TUN4");
  EXPECT_FALSE(item(global, "Set As Global Tuning")->isEnabled);
  EXPECT_TRUE(item(other, "Set As Global Tuning")->isEnabled);

  const Texts all = texts(other);
  const Texts head(all.begin(), all.begin() + 6);
  EXPECT_EQ(head, (Texts{"Set As Global Tuning", "---", "Import SCL/KBM/both/SYX...", "---", "None (12edo)",
                         "12edo with reference tone (A4)..."}));
  // Six sections of 8, 5, 5, 10, 4 and 6 entries, none ticked.
  std::vector<std::pair<std::string, int>> sections;
  for (auto it = all.begin() + 6; it != all.end(); ++it) {
    if (it->rfind("# ", 0) == 0)
      sections.emplace_back(it->substr(2), 0);
    else if (!sections.empty())
      ++sections.back().second;
  }
  EXPECT_EQ(sections, (std::vector<std::pair<std::string, int>>{{"Non-Western", 8},
                                                                  {"Well Temperament", 5},
                                                                  {"Meantone", 5},
                                                                  {"Just Intonation", 10},
                                                                  {"Non-Octave", 4},
                                                                  {"Equal Temperament", 6}}));
  EXPECT_TRUE(tickedTexts(other).empty());
  for (const char* text : {"Hirajoshi", "Werckmeister III", "1/5 comma (Verheijen)", "Natural Harm. 16",
                           "Bohlen-Pierce just", "Pentatonic (5edo)", "53edo"})
    EXPECT_NE(std::find(all.begin(), all.end(), text), all.end()) << text;

  choose(other, "Set As Global Tuning");
  EXPECT_EQ(processor->state.globalTuningIndex, 3u);
}

// A catalogue entry fills the slot under its stored name as one undo step; undo brings back the
// slot's earlier table and name.
TEST_F(TuningMenus, CatalogueEntryIntoASlot) {
  selectTuningByte(3); // slot 2 plays
  const auto undo = processor->getUndoCount();
  choose(subMenu(tuningMenu(), "TUN3"), "Pythagorean");
  EXPECT_EQ(processor->getUndoCount(), undo + 1);
  EXPECT_EQ(slotName(2), "Pythagorean");
  const tuning_table_t& table = processor->state.tunings[2].table;
  EXPECT_EQ(table.semitone[69], 69);
  EXPECT_EQ(table.fraction[69], 0);
  EXPECT_EQ(table.semitone[60], 59);
  EXPECT_EQ(table.fraction[60], 15423);
  EXPECT_EQ(Access::button(*editor, Button::tuningButton).getText(), "Pythagorean");

  choose(subMenu(tuningMenu(), "TUN3 Pythagorean"), "Werckmeister III");
  EXPECT_EQ(slotName(2), "WerckmeisterIII");
  processor->undo();
  EXPECT_EQ(slotName(2), "Pythagorean");
  processor->undo();
  EXPECT_EQ(slotName(2), "");
  EXPECT_TRUE(VelorTuningIsIdentity(processor->state.tunings[2]));
}

// Names keep the name set's characters, lose the spaces at their ends and keep at most 15 bytes,
// cut between characters.
TEST_F(TuningMenus, SlotWriterCleansNames) {
  const tuning_definition_t none{.data = {}, .reference = {440000, 69}, .base = 60, .kind = tuning_kind_none};
  struct Case {
    const char* given;
    const char* stored;
  };
  for (const Case& c : {Case{" R\xC3\xA9 mineur ", "R mineur"}, Case{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
                        Case{"abcdefghijklmn\xC2\xB0", "abcdefghijklmn"}, Case{"12\xC2\xB0 steps", "12\xC2\xB0 steps"},
                        Case{"", ""}}) {
    SCOPED_TRACE(c.given);
    editor->setTuning(6, juce::String::fromUTF8(c.given), none);
    EXPECT_EQ(slotName(6), c.stored);
  }
  editor->setTuning(99, "Out of range", none); // the processor's rule: slot 0
  EXPECT_EQ(slotName(0), "Out of range");
}

TEST_F(TuningMenus, ReferenceFrequencyPrompt) {
  struct Case {
    const char* typed;
    const char* stored; // nullptr: refused with the alert
  };
  for (const Case& c : {Case{"442", "A4=442Hz"}, Case{"1", "A4=1Hz"}, Case{"15999", "A4=15999Hz"}, Case{"0", nullptr},
                        Case{"16000", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.typed);
    std::strcpy(processor->state.tunings[1].name, "Before");
    const auto undo = processor->getUndoCount();
    choose(subMenu(tuningMenu(), "TUN2 Before"), "12edo with reference tone (A4)...");
    QELAlertWindow* prompt = modalWindow();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getName(), "12edo with reference tone");
    EXPECT_EQ(prompt->getTextEditorContents("hz"), "440");
    answer("hz", c.typed);
    const auto alert = takeAlert();
    if (c.stored == nullptr) {
      ASSERT_TRUE(alert.has_value());
      EXPECT_EQ(alert->title, "Invalid Frequency");
      EXPECT_EQ(alert->message, "");
      EXPECT_EQ(slotName(1), "Before");
      EXPECT_EQ(processor->getUndoCount(), undo);
      continue;
    }
    EXPECT_FALSE(alert.has_value());
    EXPECT_EQ(slotName(1), c.stored);
    EXPECT_EQ(processor->getUndoCount(), undo + 1);
  }
  // 442 Hz lies 1286 / 16384 semitone above 440 Hz on every key.
  choose(subMenu(tuningMenu(), "TUN2 Before"), "12edo with reference tone (A4)...");
  answer("hz", "442");
  EXPECT_EQ(processor->state.tunings[1].table.semitone[69], 69);
  EXPECT_EQ(processor->state.tunings[1].table.fraction[69], 1286);

  // Cancel stores nothing, and the field takes five digits only.
  choose(subMenu(tuningMenu(), "TUN2 A4=442Hz"), "12edo with reference tone (A4)...");
  QELAlertWindow* prompt = modalWindow();
  ASSERT_NE(prompt, nullptr);
  auto* field = prompt->getTextEditor("hz");
  field->setText({});
  field->insertTextAtCaret("4a4-0000");
  EXPECT_EQ(field->getText(), "44000");
  close(prompt, 0);
  EXPECT_FALSE(takeAlert().has_value());
  EXPECT_EQ(slotName(1), "A4=442Hz");
}

// The import's glue: the chooser's files reach the slot whose menu asked, refusals come up as
// "Import failed" alerts and change nothing, and a cancelled chooser does nothing at all.
class TuningImport : public TuningMenus {
protected:
  void SetUp() override {
    TuningMenus::SetUp();
    ASSERT_TRUE(folder.getFile().createDirectory());
    QELFileServices services;
    services.showChooser = [this](const QELFileChooserRequest& request, QELFilesChosen chosen) {
      requests.push_back(request);
      chosen(chooserAnswer);
    };
    QELSetFileServices(services);
  }
  void TearDown() override {
    folder.getFile().deleteRecursively();
    TuningMenus::TearDown();
  }

  juce::File file(const char* name) const { return folder.getFile().getChildFile(name); }

  // A MIDI Tuning Standard bulk dump that leaves every key at equal temperament.
  void writeDump(const char* name, const char* dumpName) const {
    std::string bytes = {'\xF0', '\x7E', '\x00', '\x08', '\x01', '\x00'};
    std::string field(16, '\0');
    std::memcpy(field.data(), dumpName, std::strlen(dumpName));
    bytes += field + std::string(3 * 128, '\x7F') + std::string{'\x00', '\xF7'};
    ASSERT_EQ(bytes.size(), 408u);
    ASSERT_TRUE(file(name).replaceWithData(bytes.data(), bytes.size()));
  }

  void importInto(const std::string& slotRow) { choose(subMenu(tuningMenu(), slotRow), "Import SCL/KBM/both/SYX..."); }

  juce::Array<juce::File> chooserAnswer;
  std::vector<QELFileChooserRequest> requests;
  juce::TemporaryFile folder;
};

TEST_F(TuningImport, ChosenFilesReachTheSlot) {
  ASSERT_TRUE(file("a.scl").replaceWithText("! a.scl\nQuarter tones\n 2\n!\n 50.0\n 2/1\n"));
  writeDump("x.syx", "Dump name");
  struct Case {
    std::vector<const char*> chosen;
    size_t slot;
    const char* stored;
  };
  for (const Case& c : {Case{{"a.scl", "readme.txt"}, 4, "a"}, Case{{"x.syx"}, 5, "Dump name"}}) {
    SCOPED_TRACE(c.stored);
    chooserAnswer.clear();
    for (const char* name : c.chosen)
      chooserAnswer.add(file(name));
    const auto undo = processor->getUndoCount();
    importInto("TUN" + std::to_string(c.slot + 1));
    EXPECT_FALSE(takeAlert().has_value());
    EXPECT_EQ(slotName(c.slot), c.stored);
    EXPECT_EQ(processor->getUndoCount(), undo + 1);
  }
  EXPECT_EQ(processor->state.tunings[4].table.semitone[61], 60); // 50 cents above key 60
  EXPECT_NEAR(processor->state.tunings[4].table.fraction[61], 8192, 2);
  EXPECT_TRUE(VelorTuningIsIdentity(processor->state.tunings[5]));
  // Each import asked for several files of the three kinds at once, from no particular folder.
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& request : requests) {
    EXPECT_EQ(request.title, "Import tuning (SCL/KBM/both/SYX)");
    EXPECT_EQ(request.initialFile, juce::File());
    EXPECT_EQ(request.patterns, "*.scl;*.kbm;*.syx");
    EXPECT_EQ(request.flags, 21); // open mode, files, several at once
  }
}

TEST_F(TuningImport, RefusalsAndCancel) {
  struct Case {
    std::vector<const char*> chosen;
    const char* message; // nullptr: cancelled, no alert
  };
  for (const Case& c : {Case{{}, nullptr},
                        Case{{"x.syx", "a.scl"}, "SCL files cannot be imported with SYX files."},
                        Case{{"a.scl", "x.syx"}, "SYX files cannot be imported with other files."},
                        Case{{"notes.txt"}, "No valid tuning data found in the given files."},
                        Case{{"missing.syx"}, "Unable to read the file."}}) {
    SCOPED_TRACE(c.message ? c.message : "cancelled");
    chooserAnswer.clear();
    for (const char* name : c.chosen)
      chooserAnswer.add(file(name));
    std::strcpy(processor->state.tunings[3].name, "Kept");
    const auto undo = processor->getUndoCount();
    importInto("TUN4 Kept");
    const auto alert = takeAlert();
    EXPECT_EQ(alert.has_value(), c.message != nullptr);
    if (alert) {
      EXPECT_EQ(alert->title, "Import failed");
      EXPECT_EQ(alert->message, c.message);
    }
    EXPECT_EQ(slotName(3), "Kept");
    EXPECT_EQ(processor->getUndoCount(), undo);
  }
}

// The chooser answers after the editor closed: nothing is stored and nothing is shown.
TEST_F(TuningImport, AnswerAfterTheEditorClosed) {
  writeDump("x.syx", "Late");
  QELFilesChosen pending;
  QELFileServices services;
  services.showChooser = [&](const QELFileChooserRequest&, QELFilesChosen chosen) { pending = std::move(chosen); };
  QELSetFileServices(services);
  importInto("TUN1 (global)");
  ASSERT_TRUE(pending);
  editor.reset();
  pending(juce::Array<juce::File>{file("x.syx")});
  EXPECT_FALSE(takeAlert().has_value());
  EXPECT_EQ(slotName(0), "");
}

} // namespace
} // namespace editor_shell_test
