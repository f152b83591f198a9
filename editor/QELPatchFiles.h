#pragma once
// What the editor's patch and bank file commands need besides the editor: file names made from a
// patch name, writing a file so that a failed write never leaves it half replaced, and the
// services tests replace (the file chooser, the clock, the program's folder).

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// A chooser as the file and tuning commands ask for it. `flags` are juce::FileBrowserComponent flags.
struct QELFileChooserRequest {
  juce::String title;
  juce::File initialFile;
  juce::String patterns;
  int flags = 0;
};

// The chooser calls back with the chosen files: none when the user cancelled.
using QELFilesChosen = std::function<void(const juce::Array<juce::File>&)>;
using QELFileChooserShower = std::function<void(const QELFileChooserRequest&, QELFilesChosen)>;

// Replaceable services; an empty member means the real one (the system's file chooser above the
// editor's overlay, the system clock, the running program's folder).
struct QELFileServices {
  QELFileChooserShower showChooser;
  std::function<juce::Time()> now;
  juce::File programFolder;
};
void QELSetFileServices(QELFileServices services);
const QELFileServices& QELGetFileServices();
juce::Time QELNow();
juce::File QELProgramFolder();

// A patch name with the characters a file name must not hold removed; "VelorVPatch<number>" when
// nothing is left (number = bank slot + 1).
juce::String QELPatchFileBaseName(const char* name, int patchNumber);
// The export's proposal: the base name, with "-%Y-%m-%d-%Hh%M" of `now` after "VelorVPatch<n>".
juce::String QELDefaultPatchFileName(const char* name, int patchNumber, juce::Time now);
// The file a dragged patch leaves: "%03d-<base name>.velororu-patch".
juce::String QELTemporaryPatchFileName(const char* name, int patchNumber);

// Writes `size` bytes as the whole new content of `file`: into a fresh sibling first, flushed and
// checked, then moved over the file, so that a failed write leaves the old file as it was.
enum class QELFileWriteResult { written, cannotOpen, writeFailed };
QELFileWriteResult QELReplaceFileContents(const juce::File& file, const void* data, size_t size);
