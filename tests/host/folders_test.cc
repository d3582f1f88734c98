// Where documents and application data go, for each combination of variables.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <map>

#include "test_support.h"

namespace {

using vontar::testing::ScopedEnv;
using Path = std::filesystem::path;
using Opt = std::optional<std::string>;

// Each row sets five variables before the call: a string value sets the variable, and std::nullopt
// stands for leaving it unset, so a row can tell an empty variable apart from a missing one.
struct DocumentsCase {
  Opt userprofile, localappdata, xdg_documents, home, tmpdir;
  Path expected;
};

#ifndef _WIN32
// Each row clears one more variable from the front. Going by the rows, the first non-empty
// variable in the order USERPROFILE, LOCALAPPDATA, XDG_DOCUMENTS_DIR, HOME, TMPDIR is used.
// USERPROFILE and HOME get a Documents level appended. The other three are taken as they stand.
TEST(Folders, DocumentsBaseFollowsTheVariablesInOrder) {
  // The temporary folder must exist to be taken.
  vontar::testing::TempDir temp;
  // In the last row TMPDIR must name a folder that exists, so it is the TempDir's path rather than
  // a made-up one like "/t".
  const std::string t = temp.path().string();
  const DocumentsCase cases[] = {
      {"/p", "/l", "/x", "/h", "/t", "/p/Documents"},
      {std::nullopt, "/l", "/x", "/h", "/t", "/l"},  // LOCALAPPDATA itself, no Documents level
      {"", "/l", "/x", "/h", "/t", "/l"},            // empty counts as unset
      {std::nullopt, std::nullopt, "/x", "/h", "/t", "/x"},
      {std::nullopt, std::nullopt, std::nullopt, "/h", "/t", "/h/Documents"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, t, t},
  };
  // The ScopedEnv is declared inside the loop body, so each row's five values apply only to that
  // iteration's call.
  for (const auto& c : cases) {
    ScopedEnv env{{"USERPROFILE", c.userprofile},
                  {"LOCALAPPDATA", c.localappdata},
                  {"XDG_DOCUMENTS_DIR", c.xdg_documents},
                  {"HOME", c.home},
                  {"TMPDIR", c.tmpdir}};
    EXPECT_EQ(vontar::platform::documents_base_folder(), c.expected) << c.expected;
  }
}

// expected stays std::nullopt when no variable leads to a folder: the function then gives no
// answer rather than a guessed path.
struct DataCase {
  Opt localappdata, xdg_data_home, home;
  std::optional<Path> expected;
};

// The rows show the order LOCALAPPDATA, then XDG_DATA_HOME, then HOME with .local/share appended.
// An empty or relative XDG_DATA_HOME falls through to HOME. With none of the three set, the answer
// is empty.
TEST(Folders, LocalAppDataFollowsTheVariablesInOrder) {
  const DataCase cases[] = {
      {"/l", "/d", "/h", Path("/l")},
      {std::nullopt, "/d", "/h", Path("/d")},
      {"", "", "/h", Path("/h/.local/share")},
      {std::nullopt, "relative", "/h", Path("/h/.local/share")},  // the XDG rules ignore it
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedEnv env{{"LOCALAPPDATA", c.localappdata}, {"XDG_DATA_HOME", c.xdg_data_home}, {"HOME", c.home}};
    EXPECT_EQ(vontar::platform::local_app_data_folder(), c.expected);
    // The same rule over variables given by the caller rather than the process's.
    const std::map<std::string, Opt> given{
        {"LOCALAPPDATA", c.localappdata}, {"XDG_DATA_HOME", c.xdg_data_home}, {"HOME", c.home}};
    // given.at throws for any name missing from the map, so this call also fails if the function
    // asks the lookup for a variable other than these three.
    EXPECT_EQ(vontar::platform::local_app_data_folder_in([&](const char* name) { return given.at(name); }), c.expected);
  }
}
#else
// Windows: the variables first, then the shell's known folders, which every profile has.
TEST(Folders, DocumentsBaseFollowsTheVariablesThenTheKnownFolder) {
  {
    // USERPROFILE is used first and gains a Documents level, as on Linux.
    ScopedEnv env{{"USERPROFILE", "C:\\p"}, {"LOCALAPPDATA", "C:\\l"}};
    EXPECT_EQ(vontar::platform::documents_base_folder(), Path(L"C:\\p\\Documents"));
  }
  {
    // An empty USERPROFILE is skipped, and LOCALAPPDATA is taken without a Documents level.
    ScopedEnv env{{"USERPROFILE", ""}, {"LOCALAPPDATA", "C:\\l"}};
    EXPECT_EQ(vontar::platform::documents_base_folder(), Path(L"C:\\l"));
  }
  // With both variables unset there is no fixed path to compare against. The test only asks that
  // the shell's answer is an absolute, existing folder.
  ScopedEnv env{{"USERPROFILE", std::nullopt}, {"LOCALAPPDATA", std::nullopt}};
  const Path known = vontar::platform::documents_base_folder();
  EXPECT_TRUE(known.is_absolute()) << known;
  EXPECT_TRUE(std::filesystem::is_directory(known)) << known;
}

TEST(Folders, LocalAppDataFollowsTheVariableThenTheKnownFolder) {
  {
    // UTF-8 in, UTF-16 on the system's side.
    ScopedEnv env{{"LOCALAPPDATA", "C:\\H\xc3\xa9l\xc3\xa8ne"}};
    // The variable holds UTF-8 bytes; the result must carry the same two accented characters in
    // the native wide path.
    EXPECT_EQ(vontar::platform::local_app_data_folder(), Path(L"C:\\H\u00e9l\u00e8ne"));
  }
  ScopedEnv env{{"LOCALAPPDATA", std::nullopt}};
  const std::optional<Path> known = vontar::platform::local_app_data_folder();
  ASSERT_TRUE(known.has_value());
  EXPECT_TRUE(known->is_absolute()) << *known;
  // A lookup that finds no variable still yields a folder here, unlike the Linux row with nothing
  // set, which yields std::nullopt.
  EXPECT_TRUE(vontar::platform::local_app_data_folder_in([](const char*) { return Opt(); }).has_value());
}
#endif

}  // namespace
