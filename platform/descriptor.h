#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace platform {

// The error of the system call that has just failed.
std::error_code lastError();

// Owns one file descriptor, or none if given a negative number.
class Descriptor {
 public:
  explicit Descriptor(int number = -1) : number(number) {}
  Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(number, other.number);
    return *this;
  }
  ~Descriptor();

  explicit operator bool() const { return number >= 0; }
  int get() const { return number; }

  // Appends to `bytes` all that comes before the end of the file or pipe.
  std::error_code readToEnd(std::string& bytes) const;

  std::error_code writeAll(std::string_view bytes) const;

 private:
  int number;
};

}  // namespace platform
