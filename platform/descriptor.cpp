#include "platform/descriptor.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {

std::error_code lastError() { return {errno, std::generic_category()}; }

Descriptor::~Descriptor() {
  if (number >= 0) close(number);
}

std::error_code Descriptor::readToEnd(std::string& bytes) const {
  std::array<char, 16384> buffer;
  while (const ssize_t count = read(number, buffer.data(), buffer.size())) {
    if (count > 0) {
      bytes.append(buffer.data(), static_cast<size_t>(count));
    } else if (errno != EINTR) {
      return lastError();
    }
  }
  return {};
}

std::error_code Descriptor::writeAll(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t count = write(number, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(static_cast<size_t>(count));
    } else if (errno != EINTR) {
      return lastError();
    }
  }
  return {};
}

}  // namespace platform
