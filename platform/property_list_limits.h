#pragma once

#include <string_view>

// libplist trusts its input. It overflows the stack on deep nesting, takes quadratic time over a
// dictionary's keys, copies a binary list's shared objects anew at every reference (so 300 bytes
// can ask for gigabytes) and silently cuts a string at a NUL. These checks come before it sees a
// byte. Their limits lie far beyond any policy or directory record, and a list that passes may
// still be malformed.
namespace platform {

inline constexpr int maxPropertyListDepth = 512;

// At most 64 MiB, 20,000 containers and 100,000 keys, and no NUL.
bool isSafeXmlPropertyList(std::string_view bytes);

// With every reference followed: within the depth limit, at most 64 MiB and about a million
// objects, and no NUL in an ASCII string.
bool isSafeBinaryPropertyList(std::string_view bytes);

}  // namespace platform
