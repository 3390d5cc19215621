#include "platform/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

extern char** environ;  // NOLINT(readability-redundant-declaration): not in every <unistd.h>

namespace platform {
namespace {

constexpr std::chrono::milliseconds collectionInterval(500);

void closeOnExec(int descriptor) { fcntl(descriptor, F_SETFD, FD_CLOEXEC); }

// What the tool opens itself is close-on-exec from the start; this is for what it was handed. There
// is no portable list of open descriptors, and their limit may be in the billions.
void keepInheritedDescriptorsFromChildren() {
  constexpr unsigned long mostTried = 65536;
  const auto limit = std::min(static_cast<unsigned long>(sysconf(_SC_OPEN_MAX)), mostTried);
  for (int number = STDERR_FILENO + 1; number < static_cast<int>(limit); ++number) {
    closeOnExec(number);
  }
}

// Tells whether some child is still running.
bool collectFinished() {
  pid_t result = 0;
  do {
    result = waitpid(-1, nullptr, WNOHANG);
  } while (result > 0);
  return result == 0;
}

// The child's standard output becomes `output`, if there is one.
std::optional<pid_t> spawn(Strings command, const Descriptor& output) {
  std::vector<char*> argv;
  for (std::string& word : command) {
    // The child would see only what comes before the NUL: another account, or another card.
    if (word.find('\0') != std::string::npos) return std::nullopt;
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  pid_t id = 0;
  int error = output ? posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO) : 0;
  if (error == 0) error = posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::nullopt;
  return id;
}

}  // namespace

std::string ChildProcess::readOutput() const {
  std::string bytes;
  if (output.readToEnd(bytes)) bytes.clear();
  return bytes;
}

void ChildProcess::wait() const {
  while (waitpid(id, nullptr, 0) < 0 && errno == EINTR) {
  }
}

Processes::Processes(Root root, RunLoop& runLoop) : root(std::move(root)), runLoop(runLoop) {
  keepInheritedDescriptorsFromChildren();
}

std::optional<ChildProcess> Processes::launch(const std::string& program, Strings arguments,
                                              Output output) {
  // Here too, and not only when the loop is idle: one apply may launch thousands.
  collectFinished();

  Descriptor ourEnd;
  Descriptor childsEnd;
  if (output == Output::captured) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) return std::nullopt;
    for (const int end : ends) closeOnExec(end);
    ourEnd = Descriptor(ends[0]);
    childsEnd = Descriptor(ends[1]);
  } else if (output == Output::discarded) {
    childsEnd = Descriptor(open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!childsEnd) return std::nullopt;
  }

  arguments.insert(arguments.begin(), root.resolve(program));
  const std::optional<pid_t> id = spawn(std::move(arguments), childsEnd);
  if (!id) return std::nullopt;
  collectWhenIdle();
  return ChildProcess(*id, std::move(ourEnd));
}

void Processes::collectWhenIdle() {
  collector = runLoop.after(collectionInterval, [this] {
    if (collectFinished()) collectWhenIdle();
  });
}

}  // namespace platform
