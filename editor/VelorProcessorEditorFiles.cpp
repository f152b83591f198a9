// Patch and bank files: the import and export commands, files dropped on the editor and on the
// patch views, the bank list's row menu and the patch file a dragged bank row leaves.

#include "editor/QELPatchFiles.h"
#include "editor/QELPopupMenus.h"
#include "editor/QELPrivateFile.h"
#include "editor/VelorProcessorEditor.h"
#include "patch/patch_file.h"
#include "patch/patch_sysex.h"

#include <vector>

namespace {

using SafeEditor = juce::Component::SafePointer<VelorProcessorEditor>;
using Files = juce::Array<juce::File>;

constexpr int openFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                          juce::FileBrowserComponent::warnAboutOverwriting;

const juce::String bankPattern = juce::String("*") + patch_file_bank_extension;
const juce::String patchPattern = juce::String("*") + patch_file_patch_extension;
const juce::String patchImportPatterns = patchPattern + ";*" + patch_file_patch_extension + ".syx;*.syx";

enum class Loaded { ok, unreadable, tooLarge };

// The whole file, unless it cannot be read or is larger than any patch or bank file can be.
Loaded loadFile(const juce::String& path, juce::MemoryBlock& bytes) {
  if (!juce::File::isAbsolutePath(path))
    return Loaded::unreadable;
  const juce::File file(path);
  if (!file.existsAsFile())
    return Loaded::unreadable;
  if (file.getSize() > static_cast<juce::int64>(patch_file_size_max))
    return Loaded::tooLarge;
  juce::FileInputStream in(file);
  if (!in.openedOk())
    return Loaded::unreadable;
  // One byte more than allowed shows a file that grew since its size was read (or has none).
  in.readIntoMemoryBlock(bytes, static_cast<juce::int64>(patch_file_size_max + 1));
  if (in.getStatus().failed())
    return Loaded::unreadable;
  return bytes.getSize() > patch_file_size_max ? Loaded::tooLarge : Loaded::ok;
}

// Loads the file and hands its bytes to `read`; false, with the alert of the failure, when the file
// cannot be read or `read` finds nothing in it.
template <typename Read>
bool importFile(VelorProcessorEditor& editor, const juce::String& path, const char* notValid, Read read) {
  juce::MemoryBlock bytes;
  const Loaded loaded = loadFile(path, bytes);
  if (loaded == Loaded::unreadable) {
    editor.showModalAboveOverlay("Import failed", "Unable to read the file.");
    return false;
  }
  if (loaded == Loaded::tooLarge || !read(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize())) {
    editor.showModalAboveOverlay("Import failed", notValid);
    return false;
  }
  return true;
}

// Exactly one file whose name is of the kind.
bool isOneFileOfKind(const juce::StringArray& files, patch_file_kind_t kind) {
  if (files.size() != 1)
    return false;
  const std::string name = juce::File::createFileWithoutCheckingPath(files[0]).getFileName().toStdString();
  return patch_file_kind(name.data(), name.size()) == kind;
}

// The dump of the current patch, taken while no host call changes it.
std::vector<uint8_t> currentPatchDump(VelorProcessor& processor) {
  patch_t patch{};
  {
    const juce::ScopedLock lock(processor.getStateLock());
    patch = processor.state.currentPatch;
  }
  return QELDataFromPatch(patch);
}

// Writes a whole file and reports a failure; `writeFailed` is the message of a failed write.
void writeFile(VelorProcessorEditor& editor, const juce::File& file, const void* data, size_t size,
               const juce::String& writeFailed) {
  switch (QELReplaceFileContents(file, data, size)) {
  case QELFileWriteResult::written:
    return;
  case QELFileWriteResult::cannotOpen:
    editor.showModalAboveOverlay("Export failed", "Unable to open the file.");
    return;
  case QELFileWriteResult::writeFailed:
    editor.showModalAboveOverlay("Export failed", writeFailed);
    return;
  }
}

} // namespace

// Commands ------------------------------------------------------------------------------------

// Every chooser of the editor opens here. Made without a parent component: where the system has no
// native dialog, the framework's own becomes a window of its own that the presenter keeps above the
// disabled editor, instead of a child that the disabled, blurred editor would hide and lock.
void VelorProcessorEditor::showFileChooser(const QELFileChooserRequest& request, QELFilesChosen chosen) {
  if (const auto& shower = QELGetFileServices().showChooser) {
    shower(request, std::move(chosen));
    return;
  }
  auto* chooser = new juce::FileChooser(request.title, request.initialFile, request.patterns, true, false, nullptr);
  showModalAboveOverlay(
      chooser, request.flags,
      [chosen = std::move(chosen)](const juce::FileChooser& done) { chosen(done.getResults()); }, nullptr);
}

void VelorProcessorEditor::importBank() {
  showFileChooser({"Import bank", {}, bankPattern, openFlags}, [safe = SafeEditor(this)](const Files& files) {
    if (safe != nullptr && !files.isEmpty())
      safe->importBankFromFilename(files[0].getFullPathName());
  });
}

void VelorProcessorEditor::exportBank() {
  showFileChooser({"Export bank", {}, bankPattern, saveFlags}, [safe = SafeEditor(this)](const Files& files) {
    if (safe == nullptr || files.isEmpty())
      return;
    std::vector<uint8_t> image(patch_bank_write_bound(patch_bank_capacity));
    size_t size = 0;
    {
      const juce::ScopedLock lock(safe->processor->getStateLock());
      size = patch_bank_write(safe->processor->state.bank, patch_bank_capacity, image.data());
    }
    writeFile(*safe, files[0], image.data(), size,
              "Unable to write the file contents (" + juce::String(static_cast<juce::int64>(size)) + " bytes).");
  });
}

void VelorProcessorEditor::importToCurrentPatch() {
  showFileChooser({"Import patch", {}, patchImportPatterns, openFlags}, [safe = SafeEditor(this)](const Files& files) {
    if (safe != nullptr && !files.isEmpty())
      safe->importPatchFromFilename(files[0].getFullPathName());
  });
}

void VelorProcessorEditor::exportCurrentPatch() {
  const juce::String name = QELDefaultPatchFileName(currentPatch()->name, currentPatchNumber(), QELNow());
  const juce::File initial = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getChildFile(name);
  showFileChooser({"Export patch", initial, patchPattern, saveFlags}, [safe = SafeEditor(this)](const Files& files) {
    if (safe == nullptr || files.isEmpty())
      return;
    const std::vector<uint8_t> dump = currentPatchDump(*safe->processor);
    writeFile(*safe, files[0], dump.data(), dump.size(), "Unable to write the file contents.");
  });
}

bool VelorProcessorEditor::importBankFromFilename(const juce::String& path) {
  std::vector<patch_t> bank(patch_bank_capacity);
  if (!importFile(*this, path, "This file is not a valid bank file.",
                  [&](const uint8_t* data, size_t size) { return patch_file_read_bank(data, size, bank.data()); }))
    return false;
  processor->resetBank(bank.data());
  return true;
}

bool VelorProcessorEditor::importPatchFromFilename(const juce::String& path) {
  patch_t patch = patch_default();
  if (!importFile(*this, path, "The file is not a valid patch file.",
                  [&](const uint8_t* data, size_t size) { return patch_file_read_patch(data, size, patch); }))
    return false;
  processor->resetCurrentPatch(patch);
  return true;
}

// Files dropped on the editor: a bank file ------------------------------------------------------

bool VelorProcessorEditor::isInterestedInFileDrag(const juce::StringArray& files) {
  return isEnabled() && isOneFileOfKind(files, patch_file_kind_bank);
}

void VelorProcessorEditor::fileDragEnter(const juce::StringArray& files, int, int) {
  if (isInterestedInFileDrag(files))
    overlay.show("Import bank", "Release the mouse button to replace the current bank");
}

void VelorProcessorEditor::fileDragMove(const juce::StringArray&, int, int) {}

void VelorProcessorEditor::fileDragExit(const juce::StringArray&) { overlay.hide(); }

void VelorProcessorEditor::filesDropped(const juce::StringArray& files, int, int) {
  fileDragExit(files);
  if (isInterestedInFileDrag(files))
    importBankFromFilename(files[0]);
}

// Files dropped on the patch views: a patch file ------------------------------------------------

bool VelorProcessorEditor::EditorViewContainer::isInterestedInFileDrag(const juce::StringArray& files) {
  return isEnabled() && isOneFileOfKind(files, patch_file_kind_patch);
}

void VelorProcessorEditor::EditorViewContainer::fileDragEnter(const juce::StringArray& files, int, int) {
  if (isInterestedInFileDrag(files))
    overlay_.show("Import patch", "Release the mouse button to import the dragged patch");
}

void VelorProcessorEditor::EditorViewContainer::fileDragMove(const juce::StringArray&, int, int) {}

void VelorProcessorEditor::EditorViewContainer::fileDragExit(const juce::StringArray&) { overlay_.hide(); }

void VelorProcessorEditor::EditorViewContainer::filesDropped(const juce::StringArray& files, int, int) {
  fileDragExit(files);
  if (isInterestedInFileDrag(files))
    editor_.importPatchFromFilename(files[0]);
}

void VelorProcessorEditor::EditorViewContainer::resized() {
  for (auto* child : getChildren())
    child->setBounds(getLocalBounds());
}

void VelorProcessorEditor::EditorViewContainer::paintOverChildren(juce::Graphics& g) { overlay_.paintOverChildren(g); }

// The bank list's row menu and dragged rows ------------------------------------------------------

// The menu acts on the current patch: the list opens it only on the current patch's row.
void VelorProcessorEditor::bankShowPopupMenuForPatch(int, const juce::MouseEvent&) {
  enum { itemRename = 1, itemSave, itemReset, itemImport, itemExport };
  juce::PopupMenu menu;
  menu.addItem(itemRename, "Rename...");
  menu.addItem(itemSave, "Save");
  menu.addSeparator();
  menu.addItem(itemReset, "Reset");
  menu.addItem(itemImport, "Import...");
  menu.addItem(itemExport, "Export...");
  QELShowPopupMenu(*this, std::move(menu), juce::PopupMenu::Options(), [safe = SafeEditor(this)](int chosen) {
    if (safe == nullptr)
      return;
    switch (chosen) {
    case itemRename:
      safe->renameCurrentPatch();
      break;
    case itemSave:
      safe->save();
      break;
    case itemReset:
      safe->processor->resetCurrentPatch(patch_default());
      break;
    case itemImport:
      safe->importToCurrentPatch();
      break;
    case itemExport:
      safe->exportCurrentPatch();
      break;
    default:
      break;
    }
  });
}

juce::String VelorProcessorEditor::bankExportCurrentPatchToTemporaryFile() {
  const std::vector<uint8_t> dump = currentPatchDump(*processor);
  if (dump.empty())
    return {};
  const juce::String name = QELTemporaryPatchFileName(currentPatch()->name, currentPatchNumber());
  return QELWriteFileInPrivateFolder(juce::File::getSpecialLocation(juce::File::tempDirectory), name, dump.data(),
                                     dump.size());
}
