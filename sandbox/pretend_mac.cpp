#include "sandbox/pretend_mac.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/descriptor.h"
#include "platform/files.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;

fs::path makeTemporaryFolder() {
  std::string path = fs::temp_directory_path() / "smartcard-config.XXXXXX";
  // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, and path
  // then holds the real name.
  if (!mkdtemp(path.data())) throw std::system_error(platform::lastError(), path);
  return path;
}

std::string recordFile(const std::string& name) { return "/var/db/users/" + name + ".plist"; }

}  // namespace

PretendMac::PretendMac()
    : workingDirectory(makeTemporaryFolder()), root(workingDirectory / "mac-root") {
  for (const char* folder : {"/bin", "/etc/pam.d", "/usr/bin", "/var/db/users"}) {
    fs::create_directories(root.resolve(folder));
  }
  fs::create_symlink(DSCL_PATH, root.resolve("/usr/bin/dscl"));
  fs::create_symlink(LAUNCHCTL_PATH, root.resolve("/bin/launchctl"));
}

PretendMac::~PretendMac() {
  std::error_code ignored;
  // A destructor must not throw, hence the overload that reports through an error code.
  fs::remove_all(workingDirectory, ignored);
}

std::string PretendMac::read(const std::string& path) const {
  return platform::Files(root).readText(path).value_or("");
}

Strings PretendMac::readLines(const std::string& path) const { return platform::lines(read(path)); }

Strings PretendMac::namesIn(const std::string& folder) const {
  Strings names;
  for (const auto& entry : fs::directory_iterator(root.resolve(folder))) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void PretendMac::write(const std::string& path, const std::string& bytes) const {
  fs::create_directories(fs::path(root.resolve(path)).parent_path());
  if (const auto error = platform::Files(root).writeAtomically(path, bytes)) {
    throw std::system_error(error, path);
  }
}

void PretendMac::writePlist(const std::string& path,
                            const PropertyList::Dictionary& content) const {
  write(path, PropertyList(content).toXml());
}

void PretendMac::writeScript(const std::string& path, const std::string& shellCommands) const {
  remove(path);  // Or the script would take the owner of the stand-in that it replaces.
  write(path, "#!/bin/sh\n" + shellCommands + "\n");
  fs::permissions(root.resolve(path), fs::perms::owner_all);
}

void PretendMac::remove(const std::string& path) const { fs::remove_all(root.resolve(path)); }

void PretendMac::setAccount(const std::string& name, const PropertyList::Dictionary& record) const {
  writePlist(recordFile(name), record);
}

Strings PretendMac::identitiesOf(const std::string& name) const {
  // A record that does not parse throws here, while one without the attribute gives an empty list.
  const PropertyList record = PropertyList::parse(read(recordFile(name))).value();
  const PropertyList* values = record.find(identitiesAttribute);
  Strings identities = values ? values->asStrings().value() : Strings();
  std::sort(identities.begin(), identities.end());
  return identities;
}

}  // namespace sandbox
