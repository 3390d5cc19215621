/*
 * Compares, splits and rewrites UTF-8 text, with ICU doing the Unicode work. Comparisons first
 * decompose both sides to NFD, so it does not matter how an accented letter is encoded. The loops
 * over code points share takeCodePoint, which shortens the view it is given until nothing is left.
 * TextSet pairs a vector, for the order, with a hash set of decompositions, for the lookup.
 */
#include "platform/text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// For calls that fail only if memory has run out or ICU's own data is missing. A guessed answer
// could then remove the wrong card, so stopping is the safe course.
void require(UErrorCode status) {
  if (U_FAILURE(status)) std::abort();
}

icu::UnicodeString toUtf16(std::string_view text) { return icu::UnicodeString::fromUTF8(text); }

std::string toUtf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

icu::UnicodeString decomposedUtf16(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // The instance belongs to ICU and must not be deleted.
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
  require(status);
  icu::UnicodeString result = normalizer->normalize(toUtf16(text), status);
  require(status);
  return result;
}

// `bytes` is a view into the caller's text and must not outlive it.
struct CodePoint {
  UChar32 value;  // Negative for a sequence that is not UTF-8.
  std::string_view bytes;
};

// Removes the first code point from `text`, which is not empty.
CodePoint takeCodePoint(std::string_view& text) {
  const auto* units = reinterpret_cast<const uint8_t*>(text.data());
  size_t length = 0;
  UChar32 value = 0;
  // Advances by at least one byte even over a malformed sequence, so the loops that call this
  // always end.
  U8_NEXT(units, length, text.size(), value);
  const std::string_view bytes = text.substr(0, length);
  text.remove_prefix(length);
  return {value, bytes};
}

bool isLineEnd(UChar32 c) {
  return c == '\n' || c == '\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (takeCodePoint(bytes).value < 0) return false;
  }
  return true;
}

std::string decomposed(std::string_view text) { return toUtf8(decomposedUtf16(text)); }

bool equivalent(std::string_view a, std::string_view b) {
  return decomposedUtf16(a) == decomposedUtf16(b);
}

bool hasPrefix(std::string_view text, std::string_view prefix) {
  const icu::UnicodeString whole = decomposedUtf16(text);
  const icu::UnicodeString start = decomposedUtf16(prefix);
  // Comparing the units is not enough: "é" decomposes to "e" and U+0301, so it does start with
  // "e".
  if (!whole.startsWith(start)) return false;

  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::BreakIterator> clusters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  // Has to come before the first use, since the pointer may be null after a failure.
  require(status);
  clusters->setText(whole);
  // The prefix must also end where a cluster ends. For "é" and "e" that is position 1, between the
  // letter and its accent, so the answer is no. Both lengths count UTF-16 units.
  return clusters->isBoundary(start.length());
}

Strings lines(std::string_view text) {
  Strings result;
  std::string line;
  while (!text.empty()) {
    // Drops the CR of a CRLF, so that the LF alone ends the line and no empty line appears between
    // the two.
    if (text.starts_with("\r\n")) text.remove_prefix(1);
    const CodePoint next = takeCodePoint(text);
    if (isLineEnd(next.value)) {
      // Empty lines are kept: "a\n\nb" gives "a", "" and "b".
      result.push_back(line);
      line.clear();
    } else {
      line += next.bytes;
    }
  }
  // Adds a last line that has no end. Text that closes with a line end gets no extra empty line,
  // so "a\n" gives just "a".
  if (!line.empty()) result.push_back(line);
  return result;
}

std::string joined(const Strings& texts, std::string_view separator) {
  std::string result;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result += separator;
    result += texts[i];
  }
  return result;
}

std::string escapingControls(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const CodePoint next = takeCodePoint(text);
    // U+2028 and U+2029 are not ISO controls, which is why line ends are tested as well. A
    // malformed sequence has a negative value, matches neither test and is copied as it is.
    if (u_isISOControl(next.value) || isLineEnd(next.value)) {
      // Room for the backslash, the "u", up to eight hexadecimal digits and the terminator, 11
      // characters in all.
      std::array<char, 12> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04X", static_cast<unsigned>(next.value));
      result += escape.data();
    } else {
      result += next.bytes;
    }
  }
  return result;
}

std::optional<std::string> replacingMatches(std::string_view text, std::string_view pattern,
                                            std::string_view replacement) {
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to this string instead of copying it, so it must be a variable that
  // outlives the matcher.
  const icu::UnicodeString input = toUtf16(text);
  icu::RegexMatcher matcher(toUtf16(pattern), input, UREGEX_MULTILINE, status);
  if (U_FAILURE(status)) return std::nullopt;

  // Not replaceAll, which takes a search that ran out of stack for the last one and succeeds.
  const icu::UnicodeString substitute = toUtf16(replacement);
  // Each round appends the text since the last match and then the substitute. appendTail adds what
  // follows the final match.
  icu::UnicodeString result;
  while (matcher.find(status)) matcher.appendReplacement(result, substitute, status);
  // find also returns false on an error, so only the status tells a finished search from a failed
  // one.
  if (U_FAILURE(status)) return std::nullopt;
  return toUtf8(matcher.appendTail(result));
}

// The hash set decides whether the text is new, so of several equivalent forms only the first
// reaches `members`. The two must change together.
void TextSet::insert(const std::string& text) {
  if (decompositions.insert(decomposed(text)).second) members.push_back(text);
}

bool TextSet::contains(std::string_view text) const {
  return decompositions.contains(decomposed(text));
}

// Keeps this set's own spelling and order, whatever form `other` holds.
Strings TextSet::without(const TextSet& other) const {
  Strings result;
  for (const std::string& member : members) {
    if (!other.contains(member)) result.push_back(member);
  }
  return result;
}

}  // namespace platform
