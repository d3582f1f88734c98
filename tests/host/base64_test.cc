// Base64 as the page sends file contents.
#include "host/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Case {
  std::string input;
  std::optional<std::string> expected;  // nullopt: refused
};

TEST(Base64, DecodesStopsOrRefuses) {
  const Case cases[] = {
      {"QUJD", "ABC"},
      {"QUI=", "AB"},
      {"QQ==", "A"},
      {"QQ", "A"},  // no padding: the whole bytes only
      {"Q", ""},    // six bits make no byte
      {"", ""},
      {"QUJD=ignored!", "ABC"},  // decoding stops at the first "="
      {"=QUJD", ""},
      {"+/+/", std::string("\xfb\xff\xbf", 3)},
      {"AAEC", std::string("\x00\x01\x02", 3)},
      {"QUJD\nREVG", std::nullopt},  // a line break is refused
      {"QUJD\r\n", std::nullopt},
      {"QU JD", std::nullopt},
      {"QUJD-_", std::nullopt},  // the URL-safe alphabet is not accepted
      {"QUJ\xc3\xa9", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vontar::host::decode_base64(c.input), c.expected) << c.input;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // Encoded here by hand so that the test does not trust the decoder's own idea of the alphabet.
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    text += alphabet[(n >> 18) & 63];
    text += alphabet[(n >> 12) & 63];
    text += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
  }
  EXPECT_EQ(vontar::host::decode_base64(text), bytes);
}

}  // namespace
