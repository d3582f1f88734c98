// The policy the host sends and the one the page carries for collaborators' browsers agree.
#include "host/content_policy.h"

#include <gtest/gtest.h>

#include <regex>

#include "host/asset_table.h"

namespace {

std::vector<std::string> directives(const std::string& policy) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = policy.find("; ", start)) != std::string::npos; start = end + 2) {
    out.push_back(policy.substr(start, end - start));
  }
  out.push_back(policy.substr(start));
  return out;
}

TEST(ContentPolicy, PageMetaPolicyMatchesTheHostPolicy) {
  const std::string page = vontar::host::find_asset("/index.html")->bytes;
  std::smatch match;
  ASSERT_TRUE(
      std::regex_search(page, match, std::regex(R"re(http-equiv="Content-Security-Policy"\s+content="([^"]+)")re")));
  const auto meta = directives(match[1]);
  const auto header = directives(vontar::host::content_security_policy());
  ASSERT_EQ(meta.size(), 4u);
  ASSERT_EQ(header.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(meta[i], header[i]);  // default-src, img-src, font-src
  EXPECT_EQ(header[0], "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:");
  // The collaborator's page calls the sharing server on its own origin; the owner's page the
  // maker's site, the bridge and the asset origin.
  for (const char* source : {"connect-src 'self' https://www.vontar.example https://vontar.example ",
                             " vontar-pont: http://pont.vontar.localhost https://pont.vontar.localhost",
                             " vontar://orvanel ", " ws://127.0.0.1:* ws://localhost:*"}) {
    EXPECT_NE(meta[3].find(source), std::string::npos) << source;
  }
  EXPECT_TRUE(header[3].ends_with("http://127.0.0.1:* http://localhost:*"));
}

}  // namespace
