#include "platform/preferences.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

constexpr std::array folders = {"/Library/Managed Preferences/", "/var/root/Library/Preferences/",
                                "/Library/Preferences/"};
constexpr std::chrono::milliseconds pollInterval(250);

bool meansTrue(const std::string& text) {
  return strcasecmp(text.c_str(), "yes") == 0 || strcasecmp(text.c_str(), "true") == 0 ||
         text == "1";
}

std::string decimalText(double real) {
  std::array<char, 400> text{};  // The longest, -5e-324, takes 327 characters.
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), real, std::chars_format::fixed);
  return {text.data(), result.ptr};
}

std::optional<PropertyList> copyOf(const PropertyList* value) {
  if (!value) return std::nullopt;
  return *value;
}

}  // namespace

Preferences::Preferences(const std::string& suiteName, const Files& files, RunLoop& runLoop,
                         Log log)
    : files(files), runLoop(runLoop), log(std::move(log)) {
  for (const char* folder : folders) layers.push_back({folder + suiteName + ".plist"});
  refresh();
  while (std::any_of(layers.begin(), layers.end(), std::mem_fn(&File::damaged))) {
    runLoop.runFor(pollInterval);
    refresh();
  }
}

bool Preferences::boolean(const std::string& key) {
  const PropertyList* value = currentValue(key);
  if (!value) return false;
  if (const auto* boolean = value->as<bool>()) return *boolean;
  if (const auto* integer = value->as<std::int64_t>()) return *integer != 0;
  if (const auto* real = value->as<double>()) return *real != 0;
  if (const auto* text = value->as<std::string>()) return meansTrue(*text);
  return false;
}

std::optional<std::string> Preferences::string(const std::string& key) {
  const PropertyList* value = currentValue(key);
  if (!value) return std::nullopt;
  if (const auto* text = value->as<std::string>()) return *text;
  if (const auto* integer = value->as<std::int64_t>()) return std::to_string(*integer);
  if (const auto* real = value->as<double>()) return decimalText(*real);
  return std::nullopt;
}

std::optional<Strings> Preferences::strings(const std::string& key) {
  const PropertyList* value = currentValue(key);
  return value ? value->asStrings() : std::nullopt;
}

void Preferences::observe(const std::string& key, std::function<void()> observer) {
  if (observations.empty()) poller = runLoop.every(pollInterval, [this] { notifyObservers(); });
  observations.push_back({key, std::move(observer), copyOf(currentValue(key))});
}

const PropertyList* Preferences::currentValue(const std::string& key) {
  refresh();
  return lastValue(key);
}

const PropertyList* Preferences::lastValue(const std::string& key) const {
  for (const File& file : layers) {
    if (const PropertyList* value = file.values.find(key)) return value;
  }
  return nullptr;
}

// Changes are noted here and not by the poller, so that one which a read has seen is reported even
// if it is undone before the next poll.
void Preferences::refresh() {
  bool reloaded = false;
  for (File& file : layers) reloaded |= reload(file);
  if (!reloaded) return;
  for (Observation& observation : observations) {
    std::optional<PropertyList> value = copyOf(lastValue(observation.key));
    observation.changed |= value != observation.value;
    observation.value = std::move(value);
  }
}

// Tells whether the file's values may have changed. It compares content, since a rewrite can leave
// size and modification time as they were.
bool Preferences::reload(File& file) {
  std::string bytes;
  const std::error_code error = files.read(file.path, bytes);
  if (!error && bytes == file.bytes) return false;

  if (error == std::errc::no_such_file_or_directory) {
    const bool wasThere = file.bytes || file.damaged;
    if (wasThere) file = File{file.path};
    return wasThere;
  }

  std::optional<PropertyList> values = error ? std::nullopt : PropertyList::parse(bytes);
  const bool whole = values && values->as<PropertyList::Dictionary>();
  if (whole) {
    file.values = std::move(*values);
  } else if (!file.damaged) {
    log.error("Could not read %{public}@", file.path);
  }
  file.damaged = !whole;
  file.bytes = error ? std::nullopt : std::optional(std::move(bytes));
  return whole;
}

void Preferences::notifyObservers() {
  refresh();
  for (Observation& observation : observations) {
    if (std::exchange(observation.changed, false)) observation.observer();
  }
}

}  // namespace platform
