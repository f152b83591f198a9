// Patch and bank files through the editor's commands: the choosers they ask for, the default
// export names, the round trips, every failure alert, and a failed write that leaves the old file.

#include "patch/patch_file.h"
#include "tests/editor/files_support.h"

#include <sys/resource.h>

#include <csignal>

namespace files_test {
namespace {

// 'B', version 1, 200 record bodies.
bytes_t uncompressedBank(const patch_t& patch) {
  // The image is two header bytes followed by one body repeated 200 times, so its length is 2 +
  // 200 * patch_record_body_size. Dropping a single byte at the end therefore leaves the last body
  // incomplete.
  bytes_t image{'B', 1};
  const bytes_t record = recordOf(patch);
  // Only the body slice of the record is copied; whatever precedes patch_record_body_offset in a
  // record has no place in this layout.
  for (int i = 0; i < 200; ++i)
    image.insert(image.end(), record.begin() + patch_record_body_offset,
                 record.begin() + patch_record_body_offset + patch_record_body_size);
  return image;
}

// Files may grow to `limit` bytes while it lives; a write beyond fails (EFBIG) instead of signalling.
class FileSizeLimit {
public:
  // Both settings belong to the whole process, so the old values are kept for the destructor. The
  // signal is ignored before the limit goes down, because the default action of SIGXFSZ ends the
  // process.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit reduced = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again afterwards.
    reduced.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &reduced);
  }
  // Undoes the constructor in reverse: the limit goes back up first, so the default signal action
  // is not in force while files are still limited.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// No answers are queued, so each of the four commands gets an empty choice and has to stop there.
// The fixture records the requests in call order, which is the order of the expected table.
TEST_F(FilesTest, CommandsAskForTheirFilesAndACancelChangesNothing) {
  auto& e = open();
  // The slash and the parentheses must vanish from the suggested file name: "A/B (live)" becomes
  // "AB live".
  processor->state.currentPatch = namedPatch("A/B (live)");
  const bytes_t bank = bankRecords();
  const uint64_t undo = processor->getUndoCount();
  e.importBank();
  e.exportBank();
  e.importToCurrentPatch();
  e.exportCurrentPatch();
  // The patch export starts in the documents folder, or in the home folder on an account that has
  // none yet.
  juce::File startFolder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
  if (!startFolder.isDirectory())
    startFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
  // The two imports share one flags value and the two exports another. Only the patch export
  // suggests a file; the other three requests must carry an empty juce::File.
  const struct {
    const char* title;
    juce::File initial;
    const char* patterns;
    int flags;
  } expected[] = {
      {"Import bank", {}, "*.velororu-bank", 5},
      {"Export bank", {}, "*.velororu-bank", 134},
      {"Import patch", {}, "*.velororu-patch;*.velororu-patch.syx;*.syx", 5},
      {"Export patch", startFolder.getChildFile("AB live.velororu-patch"), "*.velororu-patch", 134},
  };
  // The loop indexes the expected table by request number, so a different count has to end the
  // test here rather than read past the array.
  ASSERT_EQ(requests.size(), std::size(expected));
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].title, expected[i].title);
    EXPECT_EQ(requests[i].initialFile, expected[i].initial) << expected[i].title;
    EXPECT_EQ(requests[i].patterns, expected[i].patterns) << expected[i].title;
    EXPECT_EQ(requests[i].flags, expected[i].flags) << expected[i].title;
  }
  EXPECT_TRUE(takeAlerts().empty());
  EXPECT_EQ(bankRecords(), bank);
  EXPECT_EQ(processor->getUndoCount(), undo);
  // The count covers files only, so the "tmp" directory made by the fixture does not disturb the
  // zero.
  EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 0);
}

// A chooser that answers after the editor closed (the host closed the window meanwhile) reaches
// nothing: no file is written or read, no alert shows.
TEST_F(FilesTest, ChooserAnsweredAfterTheEditorClosedDoesNothing) {
  // Holds the callbacks instead of answering them, so that they can be run once the editor is
  // gone. They are stored by value because each must outlive the command that passed it.
  std::vector<QELFilesChosen> pending;
  // Starting from the installed services keeps the fixture's clock and program folder; only the
  // chooser is exchanged.
  QELFileServices services = QELGetFileServices();
  services.showChooser = [&](const QELFileChooserRequest&, QELFilesChosen chosen) { pending.push_back(chosen); };
  QELSetFileServices(services);
  auto& e = open();
  e.exportBank();
  e.exportCurrentPatch();
  e.importBank();
  e.importToCurrentPatch();
  // The reference e dangles from here on, so nothing below may use it.
  editor.reset();
  // A valid bank is handed to all four callbacks. An export that still ran would overwrite it,
  // which the comparison of its bytes would show.
  const juce::File bank = write("old.velororu-bank", bankImage({namedPatch("Old")}));
  for (auto& chosen : pending)
    chosen({bank});
  EXPECT_EQ(read(bank), bankImage({namedPatch("Old")}));
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(FilesTest, DefaultExportNamesDropUnsafeCharactersOrUseSlotAndTime) {
  // Slots count from 0 and the fallback name from 1, so slot 6 gives "VelorVPatch7" and slot 199
  // gives "VelorVPatch200". The date and time come from the fixed clock. The fallback applies when
  // no character survives, as with "()". Spaces do survive: in the last row the degree sign, the
  // ampersand, the dollar and the caret go, and the two spaces after "Warm" remain.
  const struct {
    const char* name;
    int slot;
    const char* file;
  } cases[] = {
      {"A/B (live)", 0, "AB live.velororu-patch"},
      {"()", 6, "VelorVPatch7-2024-03-05-14h09.velororu-patch"},
      {"\"#@,;:<>*|?\\/'", 199, "VelorVPatch200-2024-03-05-14h09.velororu-patch"},
      {"40\xC2\xB0 Warm & $^", 3, "40 Warm  .velororu-patch"},
  };
  auto& e = open();
  for (const auto& c : cases) {
    processor->setPatchIndex(static_cast<uint64_t>(c.slot));
    // Assigned after the slot is selected, so the name in force at the export is the one from the
    // table.
    processor->state.currentPatch = namedPatch(c.name);
    // Requests pile up across commands; clearing them makes requests[0] the one of this case.
    requests.clear();
    e.exportCurrentPatch();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].initialFile.getFileName(), juce::String::fromUTF8(c.file)) << c.name;
  }
}

TEST_F(FilesTest, BankRoundTripIsOneUndoStep) {
  auto& e = open();
  fillBank();
  const bytes_t exported = bankRecords();
  // An answer is used up by the chooser that takes it, so the same path is queued again before the
  // import.
  answers = {file("mine.velororu-bank")};
  e.exportBank();
  EXPECT_TRUE(takeAlerts().empty());
  processor->resetBank();
  // The bank must really differ after the reset, otherwise the equality after the import would
  // prove nothing.
  ASSERT_NE(bankRecords(), exported);
  const bytes_t before = bankRecords();
  // Read after the reset, so that only the import can account for the one step expected below.
  const uint64_t undo = processor->getUndoCount();

  answers = {file("mine.velororu-bank")};
  e.importBank();
  EXPECT_TRUE(takeAlerts().empty());
  EXPECT_EQ(bankRecords(), exported);
  // An import also selects the first slot and loads it, so the current patch has to match bank[0].
  EXPECT_EQ(processor->state.bankIndex, 0u);
  EXPECT_EQ(recordOf(processor->state.currentPatch), recordOf(processor->state.bank[0]));
  EXPECT_EQ(processor->getUndoCount(), undo + 1);
  // One undo must bring back all slots together, which is what makes the import a single step for
  // the user.
  processor->undo();
  EXPECT_EQ(bankRecords(), before);
}

TEST_F(FilesTest, PatchExportIsTheDumpAndImportsBack) {
  auto& e = open();
  processor->setPatchIndex(4);
  const patch_t lead = namedPatch("Lead", 3);
  processor->state.currentPatch = lead;
  answers = {file("Lead.velororu-patch")};
  e.exportCurrentPatch();
  EXPECT_TRUE(takeAlerts().empty());
  // The exported file has to hold the sysex dump byte for byte, with nothing added around it.
  EXPECT_EQ(read(file("Lead.velororu-patch")), dumpOf(lead));

  processor->resetCurrentPatch(patch_default());
  const uint64_t undo = processor->getUndoCount();
  // The first name already exists from the export; the other two are written here with the same
  // bytes. Between them they cover the plain extension, the double one and an upper-case one.
  for (const juce::String name : {"Lead.velororu-patch", "Lead.velororu-patch.syx", "Patch.SYX"}) {
    if (!file(name).existsAsFile())
      write(name, dumpOf(lead));
    // Set straight in the state before each import, so that a match afterwards comes from that
    // import and not from the previous round.
    processor->state.currentPatch = patch_default();
    EXPECT_TRUE(e.importPatchFromFilename(file(name).getFullPathName())) << name;
    EXPECT_EQ(recordOf(processor->state.currentPatch), recordOf(lead)) << name;
    // The import also reaches the selected slot of the bank, here slot 4, and not just the current
    // patch.
    EXPECT_EQ(recordOf(processor->state.bank[4]), recordOf(lead)) << name;
  }
  // Three files were imported, each as a step of its own.
  EXPECT_EQ(processor->getUndoCount(), undo + 3);
  EXPECT_TRUE(takeAlerts().empty());
}

TEST_F(FilesTest, ShortBankFillsTheRestWithTheDefaultPatch) {
  auto& e = open();
  // Every slot gets its own name first, so slots 3 to 199 hold something the import has to
  // replace.
  fillBank();
  const std::vector<patch_t> three{namedPatch("One"), namedPatch("Two"), namedPatch("Three")};
  ASSERT_TRUE(e.importBankFromFilename(write("three.velororu-bank", bankImage(three)).getFullPathName()));
  EXPECT_STREQ(processor->state.bank[2].name, "Three");
  for (size_t i = 3; i < 200; ++i)
    ASSERT_EQ(recordOf(processor->state.bank[i]), recordOf(patch_default())) << i;
}

// Every failure of the table, with the bank and the current patch left as they were.
TEST_F(FilesTest, EveryFailureShowsItsAlertAndChangesNothing) {
  auto& e = open();
  fillBank();
  processor->setPatchIndex(2);

  bytes_t oversized = bankImage({namedPatch("Big")});
  // The start is still a valid bank; the padding takes the file one byte past the accepted size.
  oversized.resize(patch_file_size_max + 1, 0);
  bytes_t shortUncompressed = uncompressedBank(namedPatch("U"));
  shortUncompressed.pop_back();
  bytes_t oversizedPatch = recordOf(namedPatch("Big"));
  oversizedPatch.resize(patch_file_size_max + 1, 0xF8);
  bytes_t foreign = bankImage({namedPatch("F"), namedPatch("G")});
  // Only the leading byte changes, so the rejection must come from the type byte and not from
  // damaged content.
  foreign[0] = 'x';
  // Serves twice: its first 199 bytes make the truncated bank, and its size appears in the
  // expected write alert.
  const bytes_t full = bankImage(std::vector<patch_t>(processor->state.bank, processor->state.bank + 200));

  const Alert unreadable{"Import failed", "Unable to read the file."};
  const Alert notBank{"Import failed", "This file is not a valid bank file."};
  const Alert notPatch{"Import failed", "The file is not a valid patch file."};
  const Alert cannotOpen{"Export failed", "Unable to open the file."};
  // The message names the number of bytes of the whole bank image. It matches only as long as the
  // earlier cases leave the bank untouched.
  const Alert bankWriteFailed{"Export failed",
                              "Unable to write the file contents (" + std::to_string(full.size()) + " bytes)."};
  const Alert patchWriteFailed{"Export failed", "Unable to write the file contents."};
  // The parent folder is not created, so the export fails when it opens the file, before any
  // content is written.
  const juce::File missingFolder = file("missing").getChildFile("out.velororu-bank");

  // The actions are stored and run later in the loop, so the files they write and the answers they
  // queue appear only when their own case is reached.
  const struct {
    const char* what;
    std::function<void()> act;
    Alert alert;
  } cases[] = {
      {"bank that does not exist", [&] { e.importBankFromFilename(file("none.velororu-bank").getFullPathName()); },
       unreadable},
      {"bank that is a folder", [&] { e.importBankFromFilename(folder.getFullPathName()); }, unreadable},
      {"bank by a relative path", [&] { e.importBankFromFilename("none.velororu-bank"); }, unreadable},
      {"patch that does not exist", [&] { e.importPatchFromFilename(file("none.syx").getFullPathName()); }, unreadable},
      {"bank of 199 bytes",
       [&] {
         e.importBankFromFilename(
             write("199.velororu-bank", bytes_t(full.begin(), full.begin() + 199)).getFullPathName());
       },
       notBank},
      {"bank of neither b nor B",
       [&] { e.importBankFromFilename(write("x.velororu-bank", foreign).getFullPathName()); }, notBank},
      {"'B' one byte short",
       [&] { e.importBankFromFilename(write("B.velororu-bank", shortUncompressed).getFullPathName()); }, notBank},
      {"bank above 4 MiB", [&] { e.importBankFromFilename(write("big.velororu-bank", oversized).getFullPathName()); },
       notBank},
      {"patch of text", [&] { e.importPatchFromFilename(write("t.syx", bytes_t(300, 'a')).getFullPathName()); },
       notPatch},
      {"patch above 4 MiB",
       [&] { e.importPatchFromFilename(write("big.velororu-patch", oversizedPatch).getFullPathName()); }, notPatch},
      {"bank export into a missing folder",
       [&] {
         answers = {missingFolder};
         e.exportBank();
       },
       cannotOpen},
      {"patch export into a missing folder",
       [&] {
         answers = {missingFolder.withFileExtension("velororu-patch")};
         e.exportCurrentPatch();
       },
       cannotOpen},
      {"bank export on a full disk",
       [&] {
         answers = {file("full.velororu-bank")};
         // Lives until the end of the lambda, so the limit covers the export alone and not the
         // checks that follow.
         FileSizeLimit limit(64);
         e.exportBank();
       },
       bankWriteFailed},
      {"patch export on a full disk",
       [&] {
         answers = {file("full.velororu-patch")};
         FileSizeLimit limit(16);
         e.exportCurrentPatch();
       },
       patchWriteFailed},
  };
  // The state is captured anew for every case, so a failure is charged to the case that caused it.
  // Comparing with a one-element list catches a missing alert as well as a second one.
  for (const auto& c : cases) {
    const bytes_t bank = bankRecords();
    const bytes_t current = recordOf(processor->state.currentPatch);
    const uint64_t undo = processor->getUndoCount();
    c.act();
    EXPECT_EQ(takeAlerts(), std::vector<Alert>{c.alert}) << c.what;
    EXPECT_EQ(bankRecords(), bank) << c.what;
    EXPECT_EQ(recordOf(processor->state.currentPatch), current) << c.what;
    EXPECT_EQ(processor->getUndoCount(), undo) << c.what;
    // Once the alert is closed the editor must accept input again.
    EXPECT_TRUE(e.isEnabled()) << c.what;
  }
}

// The new content goes into a sibling first: a failed write leaves the old file whole, and no
// sibling behind.
TEST_F(FilesTest, FailedExportLeavesTheOldFileAsItWas) {
  auto& e = open();
  fillBank();
  const bytes_t old = {'o', 'l', 'd'};
  const juce::File target = write("kept.velororu-bank", old);
  answers = {target};
  {
    // The inner scope ends the limit before the file is read back and before the second export,
    // which has to succeed.
    FileSizeLimit limit(64);
    e.exportBank();
  }
  ASSERT_EQ(takeAlerts().size(), 1u);
  EXPECT_EQ(read(target), old);
  // Only the target may remain. Directories are not counted, and the next line looks for names
  // starting with a dot, which this count leaves out.
  EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"), 1);
  EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, false, ".*").size(), 0);

  // The same target is exported again without the limit, showing that the failure left nothing
  // that blocks a later write and that an existing file is replaced.
  answers = {target};
  e.exportBank();
  EXPECT_TRUE(takeAlerts().empty());
  EXPECT_EQ(read(target).size(),
            bankImage(std::vector<patch_t>(processor->state.bank, processor->state.bank + 200)).size());
}

} // namespace
} // namespace files_test
