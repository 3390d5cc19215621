#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/descriptor.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr off_t maxFileSize = 64 << 20;
constexpr mode_t newFileMode = 0644;

// Non-blocking, or a named pipe in a file's place would hold the tool up for ever.
Descriptor openFile(const std::string& path, int flags) {
  return Descriptor(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, newFileMode));
}

std::error_code copyOwnerAndMode(const char* target, const Descriptor& replacement) {
  struct stat old {};
  if (stat(target, &old) != 0 && errno != ENOENT) return lastError();
  mode_t mode = newFileMode;
  if (S_ISREG(old.st_mode)) {
    if (fchown(replacement.get(), old.st_uid, old.st_gid) != 0) return lastError();
    mode = old.st_mode & 07777;
  }
  return fchmod(replacement.get(), mode) == 0 ? std::error_code() : lastError();
}

}  // namespace

std::error_code Files::read(const std::string& path, std::string& bytes) const {
  bytes.clear();
  const std::string target = root.resolve(path);
  const Descriptor file = openFile(target, O_RDONLY);
  struct stat status {};
  if (!file && (errno == ENOENT || errno == ENOTDIR)) {
    const bool isDanglingLink = lstat(target.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    return make_error_code(isDanglingLink ? std::errc::invalid_argument
                                          : std::errc::no_such_file_or_directory);
  }
  if (!file || fstat(file.get(), &status) != 0) return lastError();
  if (!S_ISREG(status.st_mode)) return make_error_code(std::errc::invalid_argument);
  if (status.st_size > maxFileSize) return make_error_code(std::errc::file_too_large);
  bytes.reserve(static_cast<size_t>(status.st_size));
  return file.readToEnd(bytes);
}

std::optional<std::string> Files::readText(const std::string& path) const {
  std::string bytes;
  if (read(path, bytes) || !isValidUtf8(bytes)) return std::nullopt;
  return bytes;
}

std::error_code Files::writeAtomically(const std::string& path, std::string_view bytes) const {
  const std::filesystem::path target = root.resolve(path);
  // The name is unique, so two copies of the tool cannot install each other's unfinished file.
  std::string temporary =
      target.parent_path().string() + "/." + target.filename().string() + ".XXXXXX";
  const Descriptor file(mkstemp(temporary.data()));
  if (!file) return lastError();

  std::error_code error = file.writeAll(bytes);
  if (!error) error = copyOwnerAndMode(target.c_str(), file);
  if (!error && fsync(file.get()) != 0) error = lastError();
  if (!error && rename(temporary.c_str(), target.c_str()) != 0) error = lastError();
  if (error) unlink(temporary.c_str());
  return error;
}

std::error_code Files::append(const std::string& path, std::string_view bytes) const {
  constexpr int flags = O_WRONLY | O_APPEND | O_CREAT;
  const std::string target = root.resolve(path);
  Descriptor file = openFile(target, flags);
  if (!file && errno == ENOENT) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    if (error) return error;
    file = openFile(target, flags);
  }
  return file ? file.writeAll(bytes) : lastError();
}

}  // namespace platform
