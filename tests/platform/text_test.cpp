/*
 * Pins down the text helpers at their Unicode edges: validity, equivalence, prefixes, line ends
 * and failed expressions.
 */
#include "platform/text.h"

#include "tests/support/host_test.h"

namespace tests {
namespace {

TEST(TextTest, OnlyWellFormedUtf8IsValid) {
  for (const char* text : {"", "plain", "Zo\u00EB \U0001F511", "\uFFFD"}) {
    EXPECT_TRUE(isValidUtf8(text)) << text;
  }
  // In turn: a byte UTF-8 does not use, a cut sequence, an overlong slash, the surrogate U+D800,
  // and U+110000, one beyond the last code point.
  for (const char* bytes : {"a\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_FALSE(isValidUtf8(bytes)) << bytes;
  }
}

TEST(TextTest, EquivalenceIsCanonicalAndNothingMore) {
  EXPECT_TRUE(equivalent("\u00E9", "e\u0301"));
  EXPECT_TRUE(equivalent("a\u0323\u0307", "a\u0307\u0323"));
  EXPECT_FALSE(equivalent("a", "A"));
  EXPECT_FALSE(equivalent("a", "a "));
  // The ligature equals "fi" only under compatibility rules, which are not applied.
  EXPECT_FALSE(equivalent("\uFB01", "fi"));
}

TEST(TextTest, PrefixEndsOnAGraphemeCluster) {
  EXPECT_TRUE(hasPrefix("PIV:", "PIV:"));
  EXPECT_TRUE(hasPrefix("PIV:\u00E9", "PIV:"));
  EXPECT_TRUE(hasPrefix("\u00E9t\u00E9", "e\u0301"));
  // A combining accent or a joiner after the colon belongs to the colon's cluster, so the prefix
  // would end inside it.
  for (const char* text : {"", "PIV", "piv:a", "PIV:\u0301a", "PIV:\u200Da"}) {
    EXPECT_FALSE(hasPrefix(text, "PIV:")) << text;
  }
  EXPECT_FALSE(hasPrefix("\u00E9", "e"));
}

TEST(TextTest, LinesEndAtEveryLineEnd) {
  // \r\n is one end, but U+2029 followed by \n is two, with an empty line between. Vertical tab
  // and form feed end nothing.
  EXPECT_THAT(lines("a\nb\rc\r\nd\xC2\x85z\u2028f\u2029\n g\v\fh"),
              ElementsAre("a", "b", "c", "d", "z", "f", "", " g\v\fh"));
  EXPECT_THAT(lines("a\n"), ElementsAre("a"));
  EXPECT_THAT(lines(""), IsEmpty());
}

TEST(TextTest, FailedExpressionGivesNoResult) {
  EXPECT_EQ(replacingMatches("a", "(", ""), std::nullopt);
  // The search runs out of stack between the two matches.
  EXPECT_EQ(replacingMatches("c" + std::string(5'000'000, 'a') + "c", "(?:a|b)*c", "x"),
            std::nullopt);
}

}  // namespace
}  // namespace tests
