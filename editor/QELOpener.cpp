#include "editor/QELOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace {

QELOpenerLauncher& launcher() {
  static QELOpenerLauncher instance;
  return instance;
}

// Openers started earlier and not yet reaped. They are reaped without waiting at the next start:
// a thread blocked in waitpid could outlive an unloaded plug-in.
void reapFinished(std::vector<pid_t>& started) {
  std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

} // namespace

bool QELSpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty())
    return false;
  std::vector<char*> pointers;
  for (const std::string& argument : argv)
    pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  static std::vector<pid_t> started;
  reapFinished(started);
  pid_t pid = 0;
  if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
    return false;
  started.push_back(pid);
  return true;
}

void QELSetOpenerLauncher(QELOpenerLauncher newLauncher) { launcher() = std::move(newLauncher); }

bool QELOpenURL(const juce::String& target) {
  const std::vector<std::string> argv{"xdg-open", target.toStdString()};
  return launcher() ? launcher()(argv) : QELSpawnProgram(argv);
}
