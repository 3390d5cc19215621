#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/root.h"

namespace platform {

enum class LogType { info, debug, error };

struct LogRecord {
  LogType type;
  std::string category;
  std::string message;

  // As in "info org.smartcardconfig.tool [pam] sudo pam configuration changed".
  std::string text() const;
};

// Where records go. One that cannot be written is dropped.
class LogDestination {
 public:
  virtual ~LogDestination() = default;
  virtual void write(const LogRecord& record) = 0;
};

// syslog for the machine's own root; for any other, /var/log/<tool identifier>.log under it.
std::unique_ptr<LogDestination> logDestinationFor(const Root& root);

// Writes the records of one category. "%{public}@" in a format stands for the value, which is
// never read as a format and has its control characters escaped, so it cannot forge a record.
class Log {
 public:
  Log(LogDestination& destination, std::string category)
      : destination(destination), category(std::move(category)) {}

  void info(const char* format, std::string_view value = {}) const {
    write(LogType::info, format, value);
  }
  void debug(const char* format, std::string_view value = {}) const {
    write(LogType::debug, format, value);
  }
  void error(const char* format, std::string_view value = {}) const {
    write(LogType::error, format, value);
  }

 private:
  void write(LogType type, std::string message, std::string_view value) const;

  LogDestination& destination;
  std::string category;
};

}  // namespace platform
