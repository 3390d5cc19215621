#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <utility>

#include "platform/host.h"
#include "platform/tool_identifier.h"
#include "sandbox/pretend_mac.h"

namespace tests {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace platform;
using namespace sandbox;
using testing::ElementsAre;
using testing::IsEmpty;
using Array = PropertyList::Array;
using Dictionary = PropertyList::Dictionary;

// Time passes only while someone sleeps, and then at once.
class FakeClock : public Clock {
 public:
  Time now() const override { return time; }
  void sleepUntil(Time until) override { time = std::max(time, until); }

  Time time;
};

class RecordedLog : public LogDestination {
 public:
  void write(const LogRecord& record) override { records.push_back(record); }

  // The records since the last take, as in "info sudo pam configuration changed". Only those of
  // `category` are given.
  Strings take(const std::string& category) {
    Strings result;
    for (const LogRecord& record : std::exchange(records, {})) {
      const std::string text = record.text();
      if (record.category != category) continue;
      result.push_back(text.substr(0, text.find(' ') + 1) + record.message);
    }
    return result;
  }

  std::vector<LogRecord> records;
};

class HostWithMissingSuites : public Host {
 public:
  using Host::Host;

  std::unique_ptr<Preferences> openSuite(const std::string& suiteName) override {
    return missingSuites.contains(suiteName) ? nullptr : Host::openSuite(suiteName);
  }

  std::set<std::string> missingSuites;
};

// Real files and real children under a temporary root, on a fake clock.
class HostTest : public testing::Test {
 protected:
  ~HostTest() override { awaitChildren(); }

  static void awaitChildren() {
    while (wait(nullptr) > 0) {
    }
  }

  struct stat statusOf(const std::string& path) const {
    struct stat status {};
    EXPECT_EQ(stat(mac.root.resolve(path).c_str(), &status), 0) << path;
    return status;
  }

  PretendMac mac;
  FakeClock clock;
  RecordedLog log;
  HostWithMissingSuites host{mac.root, clock, log};
};

// Waits, on the real clock, for what another process brings about.
bool eventually(const auto& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

}  // namespace tests
