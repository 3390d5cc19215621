// Times a steady apply against its floor: a bare loop that launches the same children, reads their
// output and syncs one file. The two take turns, and the medians are compared.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/smart_card_configuration.h"
#include "platform/tool_identifier.h"
#include "sandbox/pretend_mac.h"

extern char** environ;  // NOLINT(readability-redundant-declaration): not in every <unistd.h>

namespace {

using namespace sandbox;

constexpr int rounds = 5;
constexpr const char* callsPath = "/var/log/dscl.calls";

void require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "apply-benchmark: %s\n", what);
  std::exit(EXIT_FAILURE);
}

// Makes accounts that are in line already, and gives the commands that an apply needs for them.
std::vector<Strings> populate(const PretendMac& mac, int accounts) {
  const std::string dscl = mac.root.resolve("/usr/bin/dscl");
  std::vector<Strings> commands = {{dscl, ".", "-ls", "/Users"}};
  for (int i = 0; i < accounts; ++i) {
    const std::string number = std::to_string(10'000 + i);
    const std::string record = "/Users/user" + number;
    mac.setAccount("user" + number, {{realNameAttribute, Strings{"Person " + number}},
                                     {identitiesAttribute, Strings{"PIV:Person " + number}}});
    if (i > 0) commands.push_back({dscl, "-plist", ".", "-read", record, realNameAttribute});
    commands.push_back({dscl, "-plist", ".", "-read", record, identitiesAttribute});
  }
  mac.writePlist(smartCardPreferences, {{"enforceSmartCard", true}});
  mac.writePlist(toolPreferences, {{"LocalAdminUsername", "user10000"},
                                   {"Admins", Strings{"Person 10000"}},
                                   {"NonAdminLocalUsersAttribute", realNameAttribute}});
  return commands;
}

void launchAndRead(Strings& command) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::array<int, 2> ends{};
  require(pipe(ends.data()) == 0, "no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  pid_t id = 0;
  require(posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), environ) == 0, "no child");
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  std::array<char, 16384> buffer;
  while (read(ends[0], buffer.data(), buffer.size()) > 0) {
  }
  close(ends[0]);
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

void syncFile(const std::string& path, const std::string& bytes) {
  const int file = creat(path.c_str(), 0644);
  require(write(file, bytes.data(), bytes.size()) > 0 && fsync(file) == 0, "no file");
  close(file);
}

double milliseconds(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void measure(int accounts) {
  const PretendMac mac;
  std::vector<Strings> commands = populate(mac, accounts);
  const auto log = platform::logDestinationFor(mac.root);
  platform::Clock clock;
  platform::Host host(mac.root, clock, *log);
  engine::SmartCardConfiguration configuration(host, platform::toolIdentifier);
  configuration.start();
  const std::string loginPlist = mac.read("/etc/SmartcardLogin.plist");

  std::vector<double> applies;
  std::vector<double> floors;
  for (int round = 0; round < rounds; ++round) {
    mac.remove(callsPath);
    applies.push_back(milliseconds([&] { configuration.apply("Scheduled"); }));
    const std::string callsOfApply = mac.read(callsPath);
    mac.remove(callsPath);
    floors.push_back(milliseconds([&] {
      syncFile(mac.root.resolve("/etc/floor"), loginPlist);
      for (Strings& command : commands) launchAndRead(command);
    }));
    require(mac.read(callsPath) == callsOfApply, "the apply launched other children");
  }
  std::printf("%8d %9zu %9.1f %9.1f %6.2f\n", accounts, commands.size(), median(applies),
              median(floors), median(applies) / median(floors));
}

}  // namespace

int main() {
  std::puts("accounts  children  apply ms  floor ms  ratio");
  for (const int accounts : {10, 100, 1000}) measure(accounts);
}
