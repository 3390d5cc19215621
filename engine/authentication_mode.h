#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// The policy in force: whether a password alone may still let a user in.
enum class AuthenticationMode : std::int64_t {
  smartCardAndPassword = 0,
  smartCardOnly = 1,
};

constexpr std::int64_t rawValue(AuthenticationMode mode) { return static_cast<std::int64_t>(mode); }

constexpr std::optional<AuthenticationMode> authenticationModeFrom(std::int64_t rawValue) {
  if (rawValue != 0 && rawValue != 1) return std::nullopt;
  return static_cast<AuthenticationMode>(rawValue);
}

constexpr const char* caseName(AuthenticationMode mode) {
  return mode == AuthenticationMode::smartCardOnly ? "smartCardOnly" : "smartCardAndPassword";
}

}  // namespace engine
