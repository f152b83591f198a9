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

// A chooser starts where it is told when that folder exists; a new account may have no documents
// folder yet, and a chooser started there saves nowhere: it starts in the home folder instead.
juce::File existingStartingPoint(const juce::File& initial) {
  if (initial == juce::File() || initial.isDirectory() || initial.getParentDirectory().isDirectory())
    return initial;
  return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(initial.getFileName());
}

// The chosen file with the kind's extension added when its name lacks it, so that the import
// chooser's pattern finds the file again.
juce::File withExtension(const juce::File& chosen, const char* extension) {
  if (chosen.getFileName().endsWithIgnoreCase(extension))
    return chosen;
  return chosen.getSiblingFile(chosen.getFileName() + extension);
}

// Writes the export into the chosen file with its extension; a file of that name that the chooser
// did not warn about (it saw the name without the extension) is replaced only when the user agrees.
void exportTo(VelorProcessorEditor& editor, const juce::File& chosen, const char* extension,
              std::function<void(VelorProcessorEditor&, const juce::File&)> write) {
  const juce::File file = withExtension(chosen, extension);
  if (file == chosen || !file.exists()) {
    write(editor, file);
    return;
  }
  auto* window = new QELAlertWindow("Replace file?",
                                    "\"" + file.getFileName() + "\" already exists. Do you want to replace it?", &editor);
  window->addButton("Replace", 1, juce::KeyPress(juce::KeyPress::returnKey));
  window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
  editor.showModalAboveOverlay(window, [safe = SafeEditor(&editor), file, write = std::move(write)](QELAlertWindow&,
                                                                                                    int result) {
    if (safe != nullptr && result == 1)
      write(*safe, file);
  });
}

// The framework's chooser of several files shows the chosen names in a box that takes no typing.
// This lets a person type a name there as well: the box takes keys until the list is used, and
// again once clicked into. It lives as long as the chooser.
class TypableNameBox : private juce::MouseListener,
                       private juce::FileBrowserListener,
                       private juce::ComponentListener {
public:
  static void attachTo(juce::FileBrowserComponent& browser) {
    auto* list = dynamic_cast<juce::Component*>(browser.getDisplayComponent());
    for (auto* child : browser.getChildren())
      if (auto* box = dynamic_cast<juce::TextEditor*>(child); box != nullptr && list != nullptr) {
        new TypableNameBox(browser, *box, *list);
        return;
      }
  }

private:
  TypableNameBox(juce::FileBrowserComponent& browser, juce::TextEditor& box, juce::Component& list)
      : box_(box), list_(list) {
    box_.setReadOnly(false);
    box_.addMouseListener(this, true);
    browser.addListener(this);
    browser.addComponentListener(this);
  }

  void mouseDown(const juce::MouseEvent&) override { box_.setReadOnly(false); }

  // The list's choice, by mouse or keys, is what the chooser returns from then on.
  void selectionChanged() override {
    if (list_.hasKeyboardFocus(true))
      box_.setReadOnly(true);
  }
  void fileClicked(const juce::File&, const juce::MouseEvent&) override { box_.setReadOnly(true); }
  void fileDoubleClicked(const juce::File&) override {}
  void browserRootChanged(const juce::File&) override {}

  // The browser's parts are gone by now: nothing of it is touched.
  void componentBeingDeleted(juce::Component&) override { delete this; }

  juce::TextEditor& box_;
  juce::Component& list_;
};

} // namespace

// Commands ------------------------------------------------------------------------------------

// Every chooser of the editor opens here. Made without a parent component: where the system has no
// native dialog, the framework's own becomes a window of its own that the presenter keeps above the
// disabled editor, instead of a child that the disabled, blurred editor would hide and lock.
void VelorProcessorEditor::showFileChooser(const QELFileChooserRequest& given, QELFilesChosen chosen) {
  QELFileChooserRequest request = given;
  request.initialFile = existingStartingPoint(given.initialFile);
  if (const auto& shower = QELGetFileServices().showChooser) {
    shower(request, std::move(chosen));
    return;
  }
  auto* chooser = new juce::FileChooser(request.title, request.initialFile, request.patterns, true, false, nullptr);
  showModalAboveOverlay(
      chooser, request.flags,
      [chosen = std::move(chosen)](const juce::FileChooser& done) { chosen(done.getResults()); }, nullptr);
  if ((request.flags & juce::FileBrowserComponent::canSelectMultipleItems) != 0)
    if (auto* box = dynamic_cast<juce::FileChooserDialogBox*>(juce::Component::getCurrentlyModalComponent()))
      for (auto* child : box->getChildren())
        for (auto* part : child->getChildren())
          if (auto* browser = dynamic_cast<juce::FileBrowserComponent*>(part))
            TypableNameBox::attachTo(*browser);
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
    exportTo(*safe, files[0], patch_file_bank_extension, [](VelorProcessorEditor& editor, const juce::File& file) {
      std::vector<uint8_t> image(patch_bank_write_bound(patch_bank_capacity));
      size_t size = 0;
      {
        const juce::ScopedLock lock(editor.processor->getStateLock());
        size = patch_bank_write(editor.processor->state.bank, patch_bank_capacity, image.data());
      }
      writeFile(editor, file, image.data(), size,
                "Unable to write the file contents (" + juce::String(static_cast<juce::int64>(size)) + " bytes).");
    });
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
    exportTo(*safe, files[0], patch_file_patch_extension, [](VelorProcessorEditor& editor, const juce::File& file) {
      const std::vector<uint8_t> dump = currentPatchDump(*editor.processor);
      writeFile(editor, file, dump.data(), dump.size(), "Unable to write the file contents.");
    });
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
