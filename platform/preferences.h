#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/property_list.h"
#include "platform/run_loop.h"

namespace platform {

// One preference suite: the files <suite name>.plist in /Library/Managed Preferences,
// /var/root/Library/Preferences and /Library/Preferences. The first that holds a key gives its
// value, and every read looks at the files anew.
//
// A damaged file, one that exists but cannot be read as a dictionary, must never pass for "no
// policy". It keeps the values last read from it, and is logged each time it becomes damaged.
class Preferences {
 public:
  // A file that is damaged already has no values to keep, so this runs the loop until the file is
  // whole or gone.
  Preferences(const std::string& suiteName, const Files& files, RunLoop& runLoop, Log log);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // True for a true boolean, a number other than zero, and "yes", "true" or "1" in any case.
  bool boolean(const std::string& key);

  // A string, or the decimal text of a number.
  std::optional<std::string> string(const std::string& key);

  // An array that holds nothing but strings.
  std::optional<Strings> strings(const std::string& key);

  // From now on, calls `observer` on the run loop within 0.3 s of a change of the key's value.
  void observe(const std::string& key, std::function<void()> observer);

 private:
  struct File {
    std::string path;
    std::optional<std::string> bytes = std::nullopt;  // As last read, to parse them only once.
    PropertyList values = PropertyList::Dictionary();
    bool damaged = false;
  };

  struct Observation {
    std::string key;
    std::function<void()> observer;
    std::optional<PropertyList> value;
    bool changed = false;
  };

  const PropertyList* currentValue(const std::string& key);
  const PropertyList* lastValue(const std::string& key) const;
  void refresh();
  bool reload(File& file);
  void notifyObservers();

  const Files& files;
  RunLoop& runLoop;
  const Log log;
  std::vector<File> layers;
  std::vector<Observation> observations;
  Timer poller;
};

}  // namespace platform
