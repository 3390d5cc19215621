#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/root.h"

namespace platform {

// Whole files, named by absolute paths under a root.
class Files {
 public:
  explicit Files(Root root) : root(std::move(root)) {}

  // Reads a regular file of at most 64 MiB into `bytes`. The error is no_such_file_or_directory
  // exactly when nothing is at the path.
  std::error_code read(const std::string& path, std::string& bytes) const;

  // The file's text, or nothing if it cannot be read or is not UTF-8.
  std::optional<std::string> readText(const std::string& path) const;

  // Replaces the file in one step: a reader, or a crash, finds the old content or the new. A
  // replaced file keeps its owner, group and permission bits, and a new one is 0644. No folder is
  // made. On failure the old file stands and nothing is left beside it.
  std::error_code writeAtomically(const std::string& path, std::string_view bytes) const;

  // Adds to the end of the file, which is made, with its folders, if it is missing.
  std::error_code append(const std::string& path, std::string_view bytes) const;

 private:
  Root root;
};

}  // namespace platform
