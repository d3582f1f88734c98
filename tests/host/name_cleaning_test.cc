// Names from the page become one safe folder or file name, or the default.
#include "host/name_cleaning.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* input;
  const char* expected;
};

TEST(NameCleaning, CleansOrFallsBack) {
  const Case cases[] = {
      {"../secret.pdf", "_secret.pdf"},                // slash replaced, leading dots removed
      {"Facture dot n°3.pdf", "Facture dot n_3.pdf"},  // one "_" for the two-byte "°"
      {"Équipe", "_quipe"},
      {"VONTAR Orvanel Pro", "VONTAR Orvanel Pro"},
      {"...", "document-vontar.pdf"},  // only dots: empty, default
      {".", "document-vontar.pdf"},
      {"", "document-vontar.pdf"},
      {"   ", "document-vontar.pdf"},
      {"a..b.pdf", "document-vontar.pdf"},  // ".." anywhere: default
      {"  rapport.pdf  ", "rapport.pdf"},
      {".cache.", "cache"},
      {" . x . ", " x "},  // trimmed before the dots go
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"tab\there\nnl", "tab_here_nl"},
      {"emoji 😀.pdf", "emoji _.pdf"},  // a four-byte character, one "_"
      {"日本", "__"},
      {"bad\xff\xfe.pdf", "bad__.pdf"},              // each stray byte is one character
      {"/../../etc/passwd", "document-vontar.pdf"},  // "_.._.._etc_passwd" holds ".."
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vontar::host::clean_name(c.input, "document-vontar.pdf"), c.expected) << c.input;
  }
}

TEST(NameCleaning, ResultNeverLeavesItsFolder) {
  for (const char* hostile : {"..", "../..", "/", "/etc/passwd", "..\\..\\x", "a/../../b", "\xc0\xaf"}) {
    const std::string name = vontar::host::clean_name(hostile, "VONTAR");
    EXPECT_EQ(name.find('/'), std::string::npos) << hostile;
    EXPECT_EQ(name.find(".."), std::string::npos) << hostile;
    EXPECT_FALSE(name.empty()) << hostile;
    EXPECT_NE(name, ".") << hostile;
  }
}

}  // namespace
