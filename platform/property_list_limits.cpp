/*
 * Bounds the work and memory that a property list can cost before libplist reads it. The XML test
 * works on the text alone, by size and by counts of opening tags. The binary test starts at the
 * root object named in the trailer and follows references recursively, with a depth limit and a
 * budget shared by the whole walk. Nothing is built in either case.
 */
#include "platform/property_list_limits.h"

#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr size_t maxSize = 64 << 20;
constexpr size_t maxContainers = 20'000;
constexpr size_t maxKeys = 100'000;

// Each search resumes one character after the last match. A longer tag with the same beginning
// counts too, which can only tighten the limit.
size_t occurrences(std::string_view text, std::string_view word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// Follows the references of a binary list as libplist will, but builds nothing.
class BinaryWalk {
 public:
  static constexpr size_t trailerSize = 32;

  explicit BinaryWalk(std::string_view bytes) : bytes(bytes) {}

  // The trailer gives the number of the root object, and the walk begins there at depth 0.
  bool staysWithinLimits() { return visit(trailerField(16, 8), 0); }

 private:
  enum Type { data = 0x4, ascii = 0x5, utf16 = 0x6, array = 0xA, set = 0xC, dictionary = 0xD };
  // Gives every object a price, so that many references to one tiny or empty object still use up
  // the budget.
  static constexpr uint64_t objectCost = 64;

  // A big-endian number, if it lies within the list.
  std::optional<uint64_t> number(uint64_t at, uint64_t width) const {
    // The width is tested first, and the size exceeds 32, so the subtraction cannot wrap.
    if (width == 0 || width > 8 || at > bytes.size() - width) return std::nullopt;
    uint64_t result = 0;
    for (const char byte : bytes.substr(at, width)) {
      result = result << 8 | static_cast<uint8_t>(byte);
    }
    return result;
  }

  uint64_t trailerField(size_t at, size_t width) const {
    // Dereferences without a test, which relies on the size check in isSafeBinaryPropertyList.
    return *number(bytes.size() - trailerSize + at, width);
  }

  bool spend(uint64_t cost) {
    // Compared before subtracting, because the unsigned budget would wrap around instead of going
    // negative.
    if (cost > budget) return false;
    budget -= cost;
    return true;
  }

  bool visit(uint64_t object, int depth) {
    if (depth > maxPropertyListDepth || !spend(objectCost)) return false;
    // An object's number is its index in the offset table, and the entry there says where its
    // marker byte lies.
    const auto start = number(offsetTable + object * offsetWidth, offsetWidth);
    const auto marker = start ? number(*start, 1) : std::nullopt;
    if (!marker) return false;
    const uint64_t type = *marker >> 4;
    const bool isContainer = type == array || type == set || type == dictionary;
    if (!isContainer && type != data && type != ascii && type != utf16) return true;

    uint64_t content = *start + 1;
    std::optional<uint64_t> length = *marker & 0xF;
    // With 0x12 as the next byte, the length takes 1 << 2 = 4 bytes and the content moves on by 5.
    if (length == 0xFU) {  // Too long for the marker: an integer object follows.
      const uint64_t width = uint64_t{1} << (number(content, 1).value_or(0) & 0xF);
      length = number(content + 1, width);
      content += 1 + width;
    }
    if (!length || !spend(*length)) return false;
    // The marker and length were read from within the list, so `content` is at most its size and
    // substr cannot throw.
    if (type == ascii) return bytes.substr(content, *length).find('\0') == std::string_view::npos;
    return !isContainer || visitAll(content, type == dictionary ? 2 * *length : *length, depth + 1);
  }

  bool visitAll(uint64_t references, uint64_t count, int depth) {
    for (uint64_t i = 0; i < count; ++i) {
      // A reference width of 0 makes number give nothing, so the list is refused.
      const auto object = number(references + i * referenceWidth, referenceWidth);
      if (!object || !visit(*object, depth)) return false;
    }
    return true;
  }

  const std::string_view bytes;
  const uint64_t offsetWidth = trailerField(6, 1);
  const uint64_t referenceWidth = trailerField(7, 1);
  const uint64_t offsetTable = trailerField(24, 8);
  uint64_t budget = maxSize;
};

}  // namespace

bool isSafeXmlPropertyList(std::string_view bytes) {
  // Counting every opening tag bounds the depth without having to understand comments and CDATA.
  return bytes.size() <= maxSize && bytes.find('\0') == std::string_view::npos &&
         occurrences(bytes, "<array") + occurrences(bytes, "<dict") <= maxContainers &&
         occurrences(bytes, "<key") <= maxKeys;
}

bool isSafeBinaryPropertyList(std::string_view bytes) {
  return bytes.size() > BinaryWalk::trailerSize && bytes.size() <= maxSize &&
         BinaryWalk(bytes).staysWithinLimits();
}

}  // namespace platform
