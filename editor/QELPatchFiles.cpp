#include "editor/QELPatchFiles.h"

#include "patch/patch_file.h"

namespace {

QELFileServices& services() {
  static QELFileServices instance;
  return instance;
}

// The name without the double quote and the other characters some file system or shell treats
// specially.
juce::String keptName(const char* name) {
  static const juce::String removed = juce::String::fromUTF8("\"#@,;:<>*|?\\/'()$^\xC2\xB0&");
  return juce::String::fromUTF8(name).removeCharacters(removed);
}

juce::String unnamed(int patchNumber) { return "VelorVPatch" + juce::String(patchNumber + 1); }

} // namespace

void QELSetFileServices(QELFileServices newServices) { services() = std::move(newServices); }

const QELFileServices& QELGetFileServices() { return services(); }

juce::Time QELNow() { return services().now ? services().now() : juce::Time::getCurrentTime(); }

juce::File QELProgramFolder() {
  if (services().programFolder != juce::File())
    return services().programFolder;
  return juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
}

juce::String QELPatchFileBaseName(const char* name, int patchNumber) {
  const juce::String kept = keptName(name);
  return kept.isNotEmpty() ? kept : unnamed(patchNumber);
}

juce::String QELDefaultPatchFileName(const char* name, int patchNumber, juce::Time now) {
  const juce::String kept = keptName(name);
  const juce::String base = kept.isNotEmpty() ? kept : unnamed(patchNumber) + now.formatted("-%Y-%m-%d-%Hh%M");
  return base + patch_file_patch_extension;
}

juce::String QELTemporaryPatchFileName(const char* name, int patchNumber) {
  return juce::String::formatted("%03d-", patchNumber + 1) + QELPatchFileBaseName(name, patchNumber) +
         patch_file_patch_extension;
}

QELFileWriteResult QELReplaceFileContents(const juce::File& file, const void* data, size_t size) {
  // A sibling, so that the final move stays within one file system and replaces in one step.
  juce::TemporaryFile sibling(file, juce::TemporaryFile::useHiddenFile);
  {
    juce::FileOutputStream out(sibling.getFile(), 16384);
    if (!out.openedOk())
      return QELFileWriteResult::cannotOpen;
    const bool written = out.setPosition(0) && out.truncate().wasOk() && out.write(data, size);
    // The flush writes what the buffer still holds and syncs it to the disk. A full disk fails the
    // sync, or cuts the buffer's write short, which the stream does not report: the file's size
    // below tells.
    out.flush();
    if (!written || out.getStatus().failed())
      return QELFileWriteResult::writeFailed;
  }
  if (sibling.getFile().getSize() != static_cast<juce::int64>(size))
    return QELFileWriteResult::writeFailed;
  return sibling.overwriteTargetFileWithTemporary() ? QELFileWriteResult::written : QELFileWriteResult::writeFailed;
}
