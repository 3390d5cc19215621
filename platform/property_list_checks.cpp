/*
 * Judges the raw bytes of a property list before libplist parses them. For XML it limits size and
 * tag counts, then scans the tags for a single, fully closed value. For the binary form it reads
 * the trailer and walks from the root object, charging every visit to one budget, so an object
 * with many references is paid for at each of them. Neither path builds a value.
 */
#include "platform/property_list_checks.h"

#include <cstdint>
#include <optional>

namespace platform {
namespace {

constexpr size_t npos = std::string_view::npos;
// Limits the size of the input, and is also the budget that a BinaryWalk starts with.
constexpr size_t maxSize = 64 << 20;
constexpr size_t maxContainers = 20'000;
constexpr size_t maxKeys = 100'000;

// Matches the start of a tag, so "<array" also counts "<array/>" and tags inside comments.
// Counting too many only makes the limit stricter.
size_t occurrences(std::string_view text, std::string_view word) {
  size_t count = 0;
  for (size_t at = text.find(word); at != npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// Looks at whole characters, aligned to their width. With a width of 2, the bytes 01 00 00 02 are
// two characters and neither is a NUL, though two of the bytes are zero.
bool hasNul(std::string_view text, size_t characterWidth) {
  for (size_t at = 0; at < text.size(); at += characterWidth) {
    if (text.substr(at, characterWidth).find_first_not_of('\0') == npos) return true;
  }
  return false;
}

// Removes from `text` everything up to the end of the next tag, and gives what stands between the
// tag's brackets. Comments, CDATA and declarations are passed over.
std::optional<std::string_view> takeTag(std::string_view& text) {
  while (text.find('<') != npos) {
    text.remove_prefix(text.find('<') + 1);
    std::string_view closer = ">";
    // A comment or CDATA section may contain ">", so each must be skipped to its own closer.
    if (text.starts_with("!--")) closer = "-->";
    if (text.starts_with("![CDATA[")) closer = "]]>";
    const size_t end = text.find(closer);
    if (end == npos) break;
    const std::string_view tag = text.substr(0, end);
    text.remove_prefix(end + closer.size());
    if (!tag.starts_with('!') && !tag.starts_with('?')) return tag;
  }
  return std::nullopt;
}

// Whether the text is one value, with every element closed and a value after every key.
bool isOneWholeValue(std::string_view text) {
  // The plist wrapper is counted apart from the depth, so the value inside it is still a root. In
  // <plist><dict><key>a</key><true/></dict></plist>, dict is the one root, depth rises to 2 within
  // key, and both counters end at 0.
  int openLists = 0;
  int depth = 0;
  int roots = 0;
  bool afterKey = false;
  while (const auto tag = takeTag(text)) {
    const bool closes = tag->starts_with('/');
    // The tag after </key> must open a value. In <key>a</key></dict> the closing tag comes
    // instead, and the list is refused.
    if (afterKey && (closes || tag->starts_with("key"))) return false;
    afterKey = tag->starts_with("/key");
    if (tag->starts_with("plist") || tag->starts_with("/plist")) {
      openLists += closes ? -1 : 1;
    } else if (closes) {
      // Fails at once, since a later opening tag could otherwise balance the surplus closing one.
      if (--depth < 0) return false;
    } else {
      if (depth == 0) ++roots;
      if (!tag->ends_with('/')) ++depth;
    }
  }
  // Exactly one root rules out empty input as well as two values side by side.
  return roots == 1 && depth == 0 && openLists == 0;
}

// Follows the references of a binary list as libplist will, but builds nothing.
class BinaryWalk {
 public:
  static constexpr size_t trailerSize = 32;

  explicit BinaryWalk(std::string_view bytes) : bytes(bytes) {}

  bool staysWithinLimits() { return visit(trailerField(16, 8), 0); }

 private:
  // The upper four bits of an object's marker byte. The lower four hold its length: 0x53 is an
  // ASCII string of 3 characters.
  enum Type { data = 0x4, ascii = 0x5, utf16 = 0x6, array = 0xA, set = 0xC, dictionary = 0xD };
  // Charged even for an empty object, which caps the walk at 67,108,864 / 64 = 1,048,576 visits.
  static constexpr uint64_t objectCost = 64;

  // A big-endian number, if it lies within the list.
  std::optional<uint64_t> number(uint64_t at, uint64_t width) const {
    // Subtracts from the size instead of adding to `at`, because the sum could wrap around for a
    // huge offset.
    if (width == 0 || width > 8 || at > bytes.size() - width) return std::nullopt;
    uint64_t result = 0;
    for (const char byte : bytes.substr(at, width)) {
      result = result << 8 | static_cast<uint8_t>(byte);
    }
    return result;
  }

  uint64_t trailerField(size_t at, size_t width) const {
    return *number(bytes.size() - trailerSize + at, width);
  }

  // Nothing is ever paid back, so the budget covers the whole walk and not just one branch.
  bool spend(uint64_t cost) {
    if (cost > budget) return false;
    budget -= cost;
    return true;
  }

  // Checks an object and all that it refers to. An object that contains itself needs no special
  // case: the depth limit or the budget ends the recursion.
  bool visit(uint64_t object, int depth) {
    if (depth > maxPropertyListDepth || !spend(objectCost)) return false;
    const auto start = number(offsetTable + object * offsetWidth, offsetWidth);
    const auto marker = start ? number(*start, 1) : std::nullopt;
    if (!marker) return false;
    const uint64_t type = *marker >> 4;
    const bool isContainer = type == array || type == set || type == dictionary;
    // The remaining types have no length or references to follow.
    if (!isContainer && type != data && type != ascii && type != utf16) return true;

    uint64_t content = *start + 1;
    std::optional<uint64_t> length = *marker & 0xF;
    if (length == 0xFU) {  // Too long for the marker: an integer object follows.
      // If the next byte is 0x11, its low bits give 1 << 1 = 2, so the length fills two bytes and
      // the content starts three bytes further on. A width above 8 makes number give nothing.
      const uint64_t width = uint64_t{1} << (number(content, 1).value_or(0) & 0xF);
      length = number(content + 1, width);
      content += 1 + width;
    }
    // Once paid for, the length is at most 64 Mi, so doubling it below cannot overflow.
    if (!length || !spend(*length)) return false;
    if (type == ascii) return !hasNul(bytes.substr(content, *length), 1);
    if (type == utf16) return !hasNul(bytes.substr(content, 2 * *length), 2);
    // A dictionary stores a reference for each key and one for each value, hence twice its length.
    return !isContainer || visitAll(content, type == dictionary ? 2 * *length : *length, depth + 1);
  }

  bool visitAll(uint64_t references, uint64_t count, int depth) {
    for (uint64_t i = 0; i < count; ++i) {
      const auto object = number(references + i * referenceWidth, referenceWidth);
      if (!object || !visit(*object, depth)) return false;
    }
    return true;
  }

  const std::string_view bytes;
  // Members are initialised in the order of declaration, and these read `bytes`, so it has to stay
  // above them.
  const uint64_t offsetWidth = trailerField(6, 1);
  const uint64_t referenceWidth = trailerField(7, 1);
  const uint64_t offsetTable = trailerField(24, 8);
  uint64_t budget = maxSize;
};

}  // namespace

bool isSafeXmlPropertyList(std::string_view bytes) {
  // Counting every opening tag bounds the depth however libplist reads the rest.
  return bytes.size() <= maxSize && !hasNul(bytes, 1) &&
         occurrences(bytes, "<array") + occurrences(bytes, "<dict") <= maxContainers &&
         occurrences(bytes, "<key") <= maxKeys && isOneWholeValue(bytes);
}

// The size must be tested first: the walk's constructor reads the trailer without checking that
// there is one.
bool isSafeBinaryPropertyList(std::string_view bytes) {
  return bytes.size() > BinaryWalk::trailerSize && bytes.size() <= maxSize &&
         BinaryWalk(bytes).staysWithinLimits();
}

}  // namespace platform
