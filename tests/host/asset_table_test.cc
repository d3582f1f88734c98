// The embedded table holds every file of dist/, byte for byte, under its site-root path, and gives
// the stored gzip stream of a file only to a caller that accepts gzip.
#include "host/asset_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gunzip.h"

namespace fs = std::filesystem;
using vontar::host::find_asset;

namespace {

// Reads the file in binary mode so every byte, line endings included, reaches the comparison
// unchanged; a file that cannot be opened yields an empty text.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks every regular file under the build's dist directory, checks it against the table plain and
// with gzip accepted, and counts the files so the table's size can be compared at the end.
TEST(AssetTable, HoldsEveryBuiltFileByteForByte) {
  const fs::path dist = VONTAR_DIST_DIR;
  std::size_t count = 0;
  for (const auto& e : fs::recursive_directory_iterator(dist)) {
    if (!e.is_regular_file()) continue;
    ++count;
    // The lookup key is the path relative to dist in forward-slash form with a leading "/", so
    // dist/assets/app.js is looked up as "/assets/app.js".
    const std::string key = "/" + fs::relative(e.path(), dist).generic_string();
    auto asset = find_asset(key);
    ASSERT_TRUE(asset.has_value()) << key;
    EXPECT_EQ(asset->bytes, read(e.path())) << key;
    EXPECT_FALSE(asset->gzip) << key;

    // With gzip accepted the table may still answer plain; a gzip answer must inflate to exactly
    // the plain bytes and keep the same content type.
    auto coded = find_asset(key, /*gzip_accepted=*/true);
    ASSERT_TRUE(coded.has_value()) << key;
    EXPECT_EQ(coded->content_type, asset->content_type) << key;
    EXPECT_EQ(coded->gzip ? vontar::testing::gunzip(coded->bytes) : coded->bytes, asset->bytes) << key;
  }
  // Every file was found in the table, so equal counts mean the table holds no path that dist
  // lacks.
  EXPECT_EQ(vontar::host::asset_paths().size(), count);
}

TEST(AssetTable, ContentTypesFollowTheExtension) {
  auto index = find_asset("/index.html");
  ASSERT_TRUE(index.has_value());
  EXPECT_EQ(index->content_type, "text/html; charset=utf-8");
  for (auto path : vontar::host::asset_paths()) {
    auto asset = find_asset(path);
    ASSERT_TRUE(asset.has_value());
    if (path.ends_with(".js")) EXPECT_EQ(asset->content_type, "text/javascript; charset=utf-8") << path;
    if (path.ends_with(".css")) EXPECT_EQ(asset->content_type, "text/css; charset=utf-8") << path;
    if (path.ends_with(".svg")) EXPECT_EQ(asset->content_type, "image/svg+xml") << path;
  }
}

TEST(AssetTable, UnknownOrNonCanonicalPathsAreAbsent) {
  // Lookups are exact: a query string, a relative step, other letter case, a missing leading "/"
  // or a directory name all miss.
  for (const char* path :
       {"", "/", "index.html", "/index.html?x=1", "/../index.html", "/INDEX.HTML", "/nope.js", "/assets"}) {
    EXPECT_FALSE(find_asset(path).has_value()) << path;
  }
}

TEST(AssetTable, PathsAreSortedAndRooted) {
  auto paths = vontar::host::asset_paths();
  ASSERT_FALSE(paths.empty());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_TRUE(paths[i].starts_with("/")) << paths[i];
    // Strict less-than also rules out the same path listed twice.
    if (i > 0) EXPECT_LT(paths[i - 1], paths[i]);
  }
}

}  // namespace
