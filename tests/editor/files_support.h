/*
 * Runs the editor's file commands against a private folder, without real dialogs and without
 * depending on the clock. A test fills the answers, calls a command and then takes the alerts,
 * while the requests made along the way stay recorded for inspection. The chooser replies inside
 * the command's own call, but alerts need the message queue to run, so they are read through the
 * fixture. The free helpers turn patches into bytes, and the tests compare those bytes rather than
 * the structs.
 */
#pragma once
// The editor with its file services replaced: choosers answer from a queue the test fills (an empty
// queue cancels), the clock is fixed, the program folder and the temporary folder are inside a
// folder the test made.
// Alerts are collected from the modal windows the editor shows, and closed.

#include "editor/QELPatchFiles.h"
#include "patch/patch_bank.h"
#include "patch/patch_record.h"
#include "patch/patch_sysex.h"
#include "tests/editor/editor_shell_support.h"
#include "tests/editor/editor_test_support.h"
#include "tests/editor/fake_editor.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace files_test {

using editor_shell_test::Access;
using editor_shell_test::Button;

struct Alert {
  std::string title, message;
  bool operator==(const Alert&) const = default;
};

// Lets the test framework print readable alerts on a mismatch. It must stay in the namespace of
// Alert to be found by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& out, const Alert& alert) {
  return out << '"' << alert.title << "\" / \"" << alert.message << '"';
}

using bytes_t = std::vector<uint8_t>;

inline bytes_t recordOf(const patch_t& patch) {
  bytes_t record(patch_record_size);
  patch_write(patch, record.data());
  return record;
}

inline bytes_t bankImage(const std::vector<patch_t>& patches) {
  // The buffer is first sized to the upper bound for this many patches, then cut to the length the
  // writer returns.
  bytes_t image(patch_bank_write_bound(patches.size()));
  image.resize(patch_bank_write(patches.data(), patches.size(), image.data()));
  return image;
}

inline bytes_t dumpOf(const patch_t& patch) {
  const auto dump = QELDataFromPatch(patch);
  return bytes_t(dump.begin(), dump.end());
}

inline patch_t namedPatch(const char* name, uint8_t colour = 0) {
  patch_t patch = patch_default();
  // A name longer than the field is cut to fit and still ends in a null character.
  std::snprintf(patch.name, sizeof patch.name, "%s", name);
  // The colour is kept in data byte 1; namedPatch("Lead", 3) stores 3 there.
  patch.data[1] = colour;
  return patch;
}

class FilesTest : public editor_shell_test::EditorShellTest {
protected:
  // The folder is located before TMPDIR changes, since the temporary directory may itself be
  // derived from that variable.
  void SetUp() override {
    EditorShellTest::SetUp();
    folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getNonexistentChildFile("velor-files-test", "", false);
    ASSERT_TRUE(folder.createDirectory().wasOk());
    temporary = folder.getChildFile("tmp");
    temporary.createDirectory();
    if (const char* old = std::getenv("TMPDIR"))
      savedTmpdir = old;
    setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    QELFileServices services;
    // The request is recorded first, then the callback runs before showChooser returns. Answers
    // leave from the front, so they are used in the order they were queued.
    services.showChooser = [this](const QELFileChooserRequest& request, QELFilesChosen chosen) {
      requests.push_back(request);
      juce::Array<juce::File> answer;
      if (!answers.empty()) {
        answer.add(answers.front());
        answers.erase(answers.begin());
      }
      chosen(answer);
    };
    // 2024-03-05 14:09 local time.
    services.now = [] { return juce::Time(2024, 2, 5, 14, 9, 30, 0, true); };
    services.programFolder = folder.getChildFile("program");
    QELSetFileServices(services);
  }

  // Alerts are closed before the base class tears down. The services go next because the chooser
  // captures this fixture, and the folder is deleted last, once TMPDIR no longer points into it.
  void TearDown() override {
    closeAlerts();
    EditorShellTest::TearDown();
    QELSetFileServices({});
    if (savedTmpdir.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", savedTmpdir.c_str(), 1);
    folder.deleteRecursively();
  }

  // The alerts shown since the last call, in order, each closed with "OK".
  std::vector<Alert> takeAlerts() {
    std::vector<Alert> alerts;
    editor_test::deliverPendingMessages();
    // The bound keeps a window that refuses to close, or alerts that keep coming, from hanging the
    // run.
    for (int guard = 0; guard < 20; ++guard) {
      // The cast gives null both when nothing is modal and when the front window is of another
      // kind; either ends the collection.
      auto* window = dynamic_cast<QELAlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
      if (window == nullptr)
        break;
      const std::string title = window->getName().toStdString();
      // The framework describes an alert as its title, ". " and its message.
      const std::string described = window->getDescription().toStdString();
      // Skips the title and the two separator characters: for "Import failed", 13 characters long,
      // the message starts at 15. The minimum keeps substr from throwing when the description is
      // shorter than that.
      alerts.push_back({title, described.substr(std::min(described.size(), title.size() + 2))});
      window->exitModalState(1);
      // The modal state ends through the message queue, so it has to run before the next window
      // can be looked up.
      editor_test::deliverPendingMessages();
    }
    return alerts;
  }
  void closeAlerts() { takeAlerts(); }

  juce::File file(const juce::String& name) const { return folder.getChildFile(name); }
  juce::File write(const juce::String& name, const bytes_t& bytes) const {
    const juce::File f = file(name);
    f.replaceWithData(bytes.data(), bytes.size());
    return f;
  }
  static bytes_t read(const juce::File& f) {
    juce::MemoryBlock block;
    f.loadFileAsData(block);
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return bytes_t(data, data + block.getSize());
  }

  // Joins the records of all slots in slot order, which makes one comparison cover the whole bank.
  bytes_t bankRecords() const {
    bytes_t all;
    for (const patch_t& patch : processor->state.bank) {
      const bytes_t record = recordOf(patch);
      all.insert(all.end(), record.begin(), record.end());
    }
    return all;
  }
  void fillBank() {
    // Writes into the state directly. Colours cycle through 0 to 8, so slot 10 becomes "Slot 10"
    // with colour 1.
    for (int i = 0; i < VelorProcessor::programCount; ++i)
      processor->state.bank[i] = namedPatch(("Slot " + std::to_string(i)).c_str(), static_cast<uint8_t>(i % 9));
    // Keeps the current patch equal to the selected slot after the bank changed beneath it.
    processor->state.currentPatch = processor->state.bank[processor->state.bankIndex];
  }

  juce::File folder, temporary;
  std::string savedTmpdir;
  std::vector<QELFileChooserRequest> requests;
  std::vector<juce::File> answers;
};

} // namespace files_test
