#include "platform/log.h"

#include <syslog.h>

#include <array>
#include <chrono>
#include <ctime>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/tool_identifier.h"

namespace platform {
namespace {

struct TypeInfo {
  const char* name;
  int syslogPriority;
};

TypeInfo infoOf(LogType type) {
  if (type == LogType::info) return {"info", LOG_INFO};
  if (type == LogType::debug) return {"debug", LOG_DEBUG};
  return {"error", LOG_ERR};
}

// As in "2026-12-26T10:00:00.123Z".
std::string timestamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  const std::time_t seconds = milliseconds / 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S.", &utc);
  const std::string threeDigits = std::to_string(1000 + milliseconds % 1000).substr(1);
  return text.data() + threeDigits + "Z";
}

class SystemLog : public LogDestination {
 public:
  SystemLog() { openlog("smartcard-config", LOG_PID, LOG_DAEMON); }

  void write(const LogRecord& record) override {
    syslog(infoOf(record.type).syslogPriority, "%s", record.text().c_str());
  }
};

class LogFile : public LogDestination {
 public:
  explicit LogFile(const Root& root) : files(root) {}

  void write(const LogRecord& record) override {
    files.append(path, timestamp() + " " + record.text() + "\n");
  }

 private:
  const Files files;
  const std::string path = std::string("/var/log/") + toolIdentifier + ".log";
};

}  // namespace

std::string LogRecord::text() const {
  return std::string(infoOf(type).name) + " " + toolIdentifier + " [" + category + "] " + message;
}

std::unique_ptr<LogDestination> logDestinationFor(const Root& root) {
  if (root.isSystem()) return std::make_unique<SystemLog>();
  return std::make_unique<LogFile>(root);
}

void Log::write(LogType type, std::string message, std::string_view value) const {
  constexpr std::string_view placeholder = "%{public}@";
  if (const size_t at = message.find(placeholder); at != std::string::npos) {
    message.replace(at, placeholder.size(), escapingControls(value));
  }
  destination.write({type, category, std::move(message)});
}

}  // namespace platform
