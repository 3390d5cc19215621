#pragma once

#include <string_view>

// libplist trusts its input, so these checks come before it sees a byte. Left to itself it
//   - overflows the stack on deep nesting, and takes quadratic time over a dictionary's keys;
//   - copies a binary list's shared objects at every reference, so 1 KB can ask for terabytes;
//   - cuts a string at a NUL, and aborts on one in a key;
//   - ignores a last key that has no value, and all that follows a stray </dict>, so that a slip of
//     the hand would read as a smaller policy.
// The limits lie far beyond any policy or directory record. A list that passes may be malformed in
// other ways, which libplist does report.
namespace platform {

inline constexpr int maxPropertyListDepth = 512;

// One whole value of at most 64 MiB, 20,000 containers and 100,000 keys, without a NUL.
bool isSafeXmlPropertyList(std::string_view bytes);

// With every reference followed: within the depth limit, at most 64 MiB and about a million
// objects, and no NUL in a string.
bool isSafeBinaryPropertyList(std::string_view bytes);

}  // namespace platform
