/*
 * Feeds the property list parser XML and binary input, and compares the result with lists built in
 * code or expects a refusal. Small helpers assemble the input: one wraps XML, the others encode
 * binary objects with their offset table and trailer. Oversized and self-referring lists show that
 * parsing stays bounded.
 */
#include "platform/property_list.h"

#include "tests/support/host_test.h"

namespace tests {
namespace {

std::string xml(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

std::string repeated(const std::string& text, size_t count) {
  return joined(Strings(count, text), "");
}

// An offset or a reference in the lists that `binary` makes.
std::string ref(size_t number) {
  std::string bytes;
  // Four bytes, highest first: 258 becomes 00 00 01 02.
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(number >> shift);
  return bytes;
}

// A binary list whose root is the first of the encoded objects.
std::string binary(const Strings& objects) {
  std::string body = "bplist00";
  std::string offsets;
  for (const std::string& object : objects) {
    // The offset is taken before the object is appended, so the first is 8, the length of the
    // header.
    offsets += ref(body.size());
    body += object;
  }
  // The trailer has 32 bytes: six unused, the sizes of an offset and of a reference (4 each), then
  // three 8-byte numbers for the object count, the root's index and the start of the offset table.
  // Each of those is made of two 4-byte halves.
  return body + offsets + "\0\0\0\0\0\0\4\4"s + ref(0) + ref(objects.size()) + ref(0) + ref(0) +
         ref(0) + ref(body.size());
}

// Arrays that each hold the next one `width` times.
std::string nestedBinary(size_t depth, size_t width) {
  Strings objects;
  for (size_t i = 1; i <= depth; ++i) {
    // The low half of the marker byte is the element count, which works up to 14, as 15 announces
    // a separate count. Object i - 1 refers to object i, so depth 2 and width 2 give three objects
    // but four leaves.
    objects.push_back(static_cast<char>(0xA0 + width) + repeated(ref(i), width));
  }
  // The innermost object is the boolean true.
  objects.emplace_back("\x09");
  return binary(objects);
}

TEST(PropertyListTest, ReadsXmlWithOrWithoutAByteOrderMarkAndBinary) {
  const PropertyList expected =
      Dictionary{{"k", Array{"\u00E9", true, std::int64_t{7}, "fifteen letters"}}};
  const std::string text =
      xml("<dict><key>k</key><array><string>&#233;</string><true/><integer>7</integer>"
          "<string>fifteen letters</string></array></dict>");
  EXPECT_EQ(PropertyList::parse(text), expected);
  EXPECT_EQ(PropertyList::parse("\xEF\xBB\xBF" + text), expected);
  // D1 is a dictionary of one pair, with key 1 and value 2. "Q" is 0x51, an ASCII string of one
  // character, and A4 an array of four. 61 starts one UTF-16 unit, é. The last string has 15
  // characters, too many for its marker, so the integer 10 0F (written \017) gives the length.
  EXPECT_EQ(PropertyList::parse(
                binary({"\xD1" + ref(1) + ref(2), "Qk", "\xA4" + ref(3) + ref(4) + ref(5) + ref(6),
                        "\x61\0\xE9"s, "\x09", "\x10\x07", "\x5F\x10\017fifteen letters"})),
            expected);
}

TEST(PropertyListTest, TagsInCommentsAndCdataAreNoTags) {
  // The comment and the CDATA section both hold end tags that would close the dictionary early if
  // taken as markup. Spaces before the closing > are allowed.
  EXPECT_EQ(PropertyList::parse(xml("<dict ><!-- > </dict> --><key>a</key >"
                                    "<string><![CDATA[> </key></dict>]]></string>"
                                    "<key>b</key><true /></dict>")),
            PropertyList(Dictionary{{"a", "> </key></dict>"}, {"b", true}}));
}

TEST(PropertyListTest, WrittenListReadsBackTheSame) {
  // The date and the data come from the parser, so the round trip covers these types too.
  const auto others =
      PropertyList::parse(xml("<array><data>AAEC</data><date>2026-12-26T10:00:00Z</date></array>"));
  const PropertyList list = Dictionary{{"<&>", Array{" a<b&c ", "", std::int64_t{-5}, 1.5, false}},
                                       {"empty", Array{}},
                                       {"others", others.value()}};
  EXPECT_EQ(PropertyList::parse(list.toXml()), list);
}

TEST(PropertyListTest, MalformedListsDoNotParse) {
  // Strings and keys with a NUL are refused in both formats: "S" is 0x53, three ASCII bytes, and
  // \x62 starts two UTF-16 units, the first of them zero. Reference 1000 points beyond the only
  // object. The last XML rows have a cut end tag, content after the root, or keys without a value.
  const Strings cases = {
      "",
      "not a property list",
      "bplist00",
      "<plist><dict><key>a</key><array><string>cut short</string>",
      xml("<array><string>\xFF</string></array>"),
      xml("<dict><key>\xFF</key><true/></dict>"),
      xml("<string>cut\0short</string>"s),
      binary({"Sa\0b"s}),
      binary({"\x62\0\0\0b"s}),
      binary({"\xD1" + ref(1) + ref(2), "\x62\0\0\0k"s, "\x09"}),
      binary({"\xA1" + ref(1000)}),
      "<plist><dict><key>a</key><true/></dict></pl",
      xml("<dict><key>a</key><true/></dict><key>b</key><true/></dict>"),
      xml("<dict></dict><dict><key>a</key><true/></dict>"),
      xml("<dict><key>a</key><!-- <true/> --></dict>"),
      xml("<dict><key>a</key><key>b</key><key>c</key><true/></dict>"),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(PropertyList::parse(bytes)) << bytes;
}

TEST(PropertyListTest, ListsThatWouldExhaustStackTimeOrMemoryDoNotParse) {
  for (const size_t depth : {19'000U, 1'000'000U}) {
    EXPECT_FALSE(
        PropertyList::parse(xml(repeated("<array>", depth) + repeated("</array>", depth))));
  }
  EXPECT_FALSE(
      PropertyList::parse(xml("<dict>" + repeated("<key>a</key><true/>", 100'001) + "</dict>")));
  EXPECT_FALSE(PropertyList::parse(nestedBinary(100'000, 1)));
  // Only 41 objects, but each level doubles the next, so unfolding them would give 2^40 leaves.
  EXPECT_FALSE(PropertyList::parse(nestedBinary(40, 2)));
  // The array holds itself, so following its reference would not end.
  EXPECT_FALSE(PropertyList::parse(binary({"\xA1" + ref(0)})));

  // Moderate depth and a long flat array must still parse, so the limits may not be drawn too
  // tightly.
  EXPECT_TRUE(PropertyList::parse(nestedBinary(100, 1)));
  EXPECT_TRUE(PropertyList::parse(xml("<array>" + repeated("<true/>", 100'000) + "</array>")));
}

}  // namespace
}  // namespace tests
