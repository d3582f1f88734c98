// UTF-8 repair, form decoding, trimming, lower-casing and time formatting.
#include "sharing/text.h"

#include <gtest/gtest.h>

namespace vontar::sharing {
namespace {

// U+FFFD, the replacement character, encoded as UTF-8.
const std::string kBad = "\xEF\xBF\xBD";

TEST(Text, RepairsEachMaximalInvalidSubpartOnce) {
  struct Case {
    std::string in, out;
  };
  // One replacement per maximal invalid subpart: E2 82 is a valid prefix, so it gets one; C0 never
  // starts a sequence and ED forbids A0 next, so each of those bytes stands alone; F4 90 exceeds
  // U+10FFFF, giving four.
  const Case cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"a\xFF"
       "b",
       "a" + kBad + "b"},
      {"\xE2\x82", kBad},  // cut three-byte sequence: one replacement
      {"\xE2\x82"
       "A",
       kBad + "A"},
      {"\xC0\xAF", kBad + kBad},             // overlong lead bytes are never valid
      {"\xED\xA0\x80", kBad + kBad + kBad},  // surrogate: the second byte is out of range
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
  };
  for (const Case& c : cases) EXPECT_EQ(repair_utf8(c.in), c.out) << c.in;
}

TEST(Text, DecodesFormValues) {
  struct Case {
    std::string in, out;
  };
  // Malformed or cut escapes stay literal and decoded bytes are repaired, so %FF yields one
  // replacement; the NUL case is built by length because a string literal would be empty.
  const Case cases[] = {
      {"/api/wifi/info", "/api/wifi/info"},
      {"a+b", "a b"},
      {"%41%62", "Ab"},
      {"%2e%2E", ".."},
      {"100%", "100%"},
      {"%zz%4", "%zz%4"},
      {"%C3%A9", "\xC3\xA9"},
      {"%FF", kBad},
      {"%00", std::string(1, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_form_value(c.in), c.out) << c.in;
}

TEST(Text, TrimsUnicodeWhiteSpaceAndLowerCases) {
  EXPECT_EQ(trim("  awa \t"), "awa");
  EXPECT_EQ(trim("\xC2\xA0"
                 "awa"
                 "\xE3\x80\x80"),
            "awa");
  EXPECT_EQ(trim(" \xC3\xA9 "), "\xC3\xA9");
  EXPECT_EQ(trim("   "), "");
  EXPECT_EQ(lower_case("AWA"), "awa");
  EXPECT_EQ(lower_case("\xC3\x89LODIE"), "\xC3\xA9lodie");        // É
  EXPECT_EQ(lower_case("\xCE\x9A\xCE\x91"), "\xCE\xBA\xCE\xB1");  // Greek capitals
  // One capital lowers to two code points, so the result can be longer than the input.
  EXPECT_EQ(lower_case("\xC4\xB0"), "i\xCC\x87");                 // İ
  EXPECT_EQ(ascii_upper("get"), "GET");
}

TEST(Text, WritesIsoTimesWithMilliseconds) {
  EXPECT_EQ(iso_utc_ms(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(iso_utc_ms(1'767'225'600'000), "2026-01-01T00:00:00.000Z");
  // A leap day in a year divisible by 400, and a millisecond count padded to three digits.
  EXPECT_EQ(iso_utc_ms(951'782'400'007), "2000-02-29T00:00:00.007Z");
  EXPECT_EQ(iso_utc_ms(1'709'251'199'999), "2024-02-29T23:59:59.999Z");
}

TEST(Text, CutsOnCharactersNotBytes) {
  // The limit counts code points: keeping two of three two-byte characters keeps four bytes.
  EXPECT_EQ(first_characters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(first_characters("ab", 80), "ab");
}

}  // namespace
}  // namespace vontar::sharing
