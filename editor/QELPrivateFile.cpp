// The POSIX form: mkdtemp for the folder, openat with O_EXCL | O_NOFOLLOW for the file.

#include "editor/QELPrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// write may take fewer bytes than asked, so the loop moves on by n: 10 bytes taken as 6 and then 4
// need two rounds. An interrupted call is repeated, and size 0 succeeds without a call.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Only a plain last path component: no separator, not "." or "..", no zero byte.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

} // namespace

juce::String QELWriteFileInPrivateFolder(const juce::File& parent, const juce::String& name, const void* data,
                                         size_t size) {
  const std::string fileName = name.toStdString();
  if (!isPlainName(fileName))
    return {};
  std::string pattern = parent.getChildFile("velorv-XXXXXX").getFullPathName().toStdString();
  // mkdtemp writes the final name over the X characters, so it needs a writable, zero-terminated
  // buffer.
  std::vector<char> folder(pattern.begin(), pattern.end());
  folder.push_back('\0');
  if (::mkdtemp(folder.data()) == nullptr)
    return {};
  const std::string folderPath(folder.data());
  // The file is created and removed relative to this descriptor, so it stays tied to this folder
  // even if the path changes.
  const int folderFd = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) {
    ::rmdir(folderPath.c_str());
    return {};
  }
  bool written = false;
  const int fd = ::openat(folderFd, fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    written = writeAll(fd, static_cast<const char*>(data), size);
    // close comes first because it may report a late write error, and because a failed write would
    // otherwise skip it.
    written = ::close(fd) == 0 && written;
    // rmdir below removes only an empty folder.
    if (!written)
      ::unlinkat(folderFd, fileName.c_str(), 0);
  }
  ::close(folderFd);
  if (!written) {
    ::rmdir(folderPath.c_str());
    return {};
  }
  return juce::String::fromUTF8((folderPath + "/" + fileName).c_str());
}
