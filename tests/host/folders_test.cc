// Where documents and application data go, for each combination of variables.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using vontar::testing::ScopedEnv;
using Path = std::filesystem::path;
using Opt = std::optional<std::string>;

struct DocumentsCase {
  Opt userprofile, localappdata, xdg_documents, home, tmpdir;
  Path expected;
};

TEST(Folders, DocumentsBaseFollowsTheVariablesInOrder) {
  // The temporary folder must exist to be taken.
  vontar::testing::TempDir temp;
  const std::string t = temp.path().string();
  const DocumentsCase cases[] = {
      {"/p", "/l", "/x", "/h", "/t", "/p/Documents"},
      {std::nullopt, "/l", "/x", "/h", "/t", "/l"},  // LOCALAPPDATA itself, no Documents level
      {"", "/l", "/x", "/h", "/t", "/l"},            // empty counts as unset
      {std::nullopt, std::nullopt, "/x", "/h", "/t", "/x"},
      {std::nullopt, std::nullopt, std::nullopt, "/h", "/t", "/h/Documents"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, t, t},
  };
  for (const auto& c : cases) {
    ScopedEnv env{{"USERPROFILE", c.userprofile},
                  {"LOCALAPPDATA", c.localappdata},
                  {"XDG_DOCUMENTS_DIR", c.xdg_documents},
                  {"HOME", c.home},
                  {"TMPDIR", c.tmpdir}};
    EXPECT_EQ(vontar::platform::documents_base_folder(), c.expected) << c.expected;
  }
}

struct DataCase {
  Opt localappdata, xdg_data_home, home;
  std::optional<Path> expected;
};

TEST(Folders, LocalAppDataFollowsTheVariablesInOrder) {
  const DataCase cases[] = {
      {"/l", "/d", "/h", Path("/l")},
      {std::nullopt, "/d", "/h", Path("/d")},
      {"", "", "/h", Path("/h/.local/share")},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedEnv env{{"LOCALAPPDATA", c.localappdata}, {"XDG_DATA_HOME", c.xdg_data_home}, {"HOME", c.home}};
    EXPECT_EQ(vontar::platform::local_app_data_folder(), c.expected);
  }
}

}  // namespace
