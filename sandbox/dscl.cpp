// A stand-in for the directory tool, to be put at usr/bin/dscl under a sandbox root:
//
//   dscl . -ls /Users
//   dscl -plist . -read /Users/NAME ATTRIBUTE
//   dscl . -merge /Users/NAME ATTRIBUTE VALUE
//   dscl . -delete /Users/NAME ATTRIBUTE VALUE
//
// The record of NAME is var/db/users/NAME.plist under that root, a dictionary from attribute to
// values. Every call is noted in var/log/dscl.calls, its arguments separated by "|".

#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>

#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/property_list.h"

namespace {

using platform::PropertyList;
using platform::Strings;

constexpr const char* recordFolder = "/var/db/users/";

[[noreturn]] void fail(const std::string& message) {
  std::cerr << "dscl: " + message + "\n";
  std::exit(EXIT_FAILURE);
}

class Directory {
 public:
  explicit Directory(const platform::Root& root)
      : files(root), folder(root.resolve(recordFolder)) {}

  void list() const {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".plist") names.insert(entry.path().stem());
    }
    if (error) fail("cannot list " + folder);
    for (const std::string& name : names) std::cout << name << '\n';
  }

  void read(const std::string& recordPath, const std::string& attribute) const {
    PropertyList::Dictionary record = load(recordPath);
    std::erase_if(record, [&](const auto& entry) { return entry.first != attribute; });
    std::cout << PropertyList(record).toXml();
  }

  void edit(bool merge, const std::string& recordPath, const std::string& attribute,
            const std::string& value) const {
    // Edits take turns, so that none is lost. Readers need not: a record is replaced in one step.
    const platform::Descriptor lock(open(folder.c_str(), O_RDONLY));
    if (!lock || flock(lock.get(), LOCK_EX) != 0) fail("cannot lock " + folder);

    PropertyList::Dictionary record = load(recordPath);
    Strings values;
    if (const auto old = record.extract(attribute)) {
      values = old.mapped().asStrings().value_or(Strings());
    }
    if (!merge) {
      std::erase(values, value);
    } else if (std::find(values.begin(), values.end(), value) == values.end()) {
      values.push_back(value);
    }
    if (!values.empty()) record.emplace(attribute, values);
    if (files.writeAtomically(fileOf(recordPath), PropertyList(record).toXml())) {
      fail("cannot write " + recordPath);
    }
  }

 private:
  static std::string fileOf(const std::filesystem::path& recordPath) {
    if (recordPath.parent_path() != "/Users") fail("no such record: " + recordPath.string());
    return recordFolder + recordPath.filename().string() + ".plist";
  }

  PropertyList::Dictionary load(const std::string& recordPath) const {
    std::string bytes;
    if (files.read(fileOf(recordPath), bytes)) fail("no such record: " + recordPath);
    const auto list = PropertyList::parse(bytes);
    const auto* record = list ? list->as<PropertyList::Dictionary>() : nullptr;
    if (!record) fail("damaged record: " + recordPath);
    return *record;
  }

  const platform::Files files;
  const std::string folder;
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path program = argv[0];
  const platform::Root root(program.parent_path() / "../..");
  const Strings words(argv + 1, argv + argc);
  platform::Files(root).append("/var/log/dscl.calls", platform::joined(words, "|") + "\n");

  const Directory directory(root);
  const bool five = words.size() == 5;
  if (words == Strings{".", "-ls", "/Users"}) {
    directory.list();
  } else if (five && words[0] == "-plist" && words[1] == "." && words[2] == "-read") {
    directory.read(words[3], words[4]);
  } else if (five && words[0] == "." && (words[1] == "-merge" || words[1] == "-delete")) {
    directory.edit(words[1] == "-merge", words[2], words[3], words[4]);
  } else {
    fail("unknown command: " + platform::joined(words, " "));
  }
}
