#include "editor/QELOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace {

QELOpenerLauncher& launcher() {
  static QELOpenerLauncher instance;
  return instance;
}

} // namespace

bool QELSpawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty())
    return false;
  std::vector<char*> pointers;
  for (const std::string& argument : argv)
    pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
    return false;
  // Nobody waits for the opener's result; reaping it keeps it from lingering as a zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

void QELSetOpenerLauncher(QELOpenerLauncher newLauncher) { launcher() = std::move(newLauncher); }

bool QELOpenURL(const juce::String& target) {
  const std::vector<std::string> argv{"xdg-open", target.toStdString()};
  return launcher() ? launcher()(argv) : QELSpawnProgram(argv);
}
