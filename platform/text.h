#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Unicode text, held as UTF-8. Bytes from outside pass isValidUtf8 before they count as text.
namespace platform {

using Strings = std::vector<std::string>;

bool isValidUtf8(std::string_view bytes);

// The canonical decomposition (NFD).
std::string decomposed(std::string_view text);

// Canonical equivalence: a composed letter equals its decomposed form. Case and spaces count.
bool equivalent(std::string_view a, std::string_view b);

// Whether the first grapheme clusters of `text` are equivalent to those of `prefix`. So "e" is no
// prefix of "é", however that is encoded.
bool hasPrefix(std::string_view text, std::string_view prefix);

// The lines without their ends, which are LF, CR, CRLF, U+0085, U+2028 and U+2029.
Strings lines(std::string_view text);

std::string joined(const Strings& texts, std::string_view separator);

// The text with each control character and line end written out in the form \u000A.
std::string escapingControls(std::string_view text);

// Replaces every match of the ICU regular expression `pattern`, in which ^ and $ match at each
// line. $1 in `replacement` stands for the first group. Gives nothing if the expression fails.
std::optional<std::string> replacingMatches(std::string_view text, std::string_view pattern,
                                            std::string_view replacement);

// A set under canonical equivalence. It keeps the form inserted first, in the order of insertion.
class TextSet {
 public:
  void insert(const std::string& text);
  bool contains(std::string_view text) const;

  // The members that have no equivalent in `other`.
  Strings without(const TextSet& other) const;

  Strings::const_iterator begin() const { return members.begin(); }
  Strings::const_iterator end() const { return members.end(); }

 private:
  Strings members;
  std::unordered_set<std::string> decompositions;
};

}  // namespace platform
