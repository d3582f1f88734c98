// The platform interfaces a port to another system implements (docs/windows-webview2.md): their
// signatures are pinned here, so that a change to one shows up as a failing build next to the
// note that describes it.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/app_window.h"
#include "platform/atomic_file.h"
#include "platform/builder_thread.h"
#include "platform/connection_loop.h"
#include "platform/digest.h"
#include "platform/folders.h"
#include "platform/opener.h"
#include "platform/randomness.h"
#include "platform/system_error.h"
#include "platform/tcp.h"
#include "platform/window_shell.h"
#include "test_support.h"

namespace vontar::platform {
namespace {

// `same` names the type comparison so that each static_assert below reads as the expected
// signature first, then the declared one.
template <typename Expected, typename Actual>
constexpr bool same = std::is_same_v<Expected, Actual>;

// decltype of a function's address gives its exact pointer type. A changed parameter or return
// type breaks the build here, and so does a second overload, because its address becomes
// ambiguous.
static_assert(same<std::optional<std::string> (*)(const WindowConfig&, const WindowHandlers&,
                                                  const std::optional<SelfTest>&, SelfTestReport*),
                   decltype(&run_window_shell)>);
static_assert(same<bool (*)(), decltype(&display_available)>);
static_assert(same<std::optional<std::string> (*)(const std::string&), decltype(&open_with_default_application)>);
static_assert(same<std::filesystem::path (*)(), decltype(&documents_base_folder)>);
static_assert(same<std::optional<std::filesystem::path> (*)(), decltype(&local_app_data_folder)>);
static_assert(same<std::optional<std::string> (*)(std::size_t), decltype(&random_hex)>);
static_assert(same<bool (*)(std::size_t, const std::function<void()>&), decltype(&run_on_thread_with_stack)>);
static_assert(same<bool (*)(const std::filesystem::path&, std::string_view), decltype(&replace_file_whole)>);
static_assert(same<void (*)(const std::filesystem::path&), decltype(&remove_stale_temp_files)>);
static_assert(same<std::string (*)(int), decltype(&describe_system_error)>);
static_assert(same<std::string (*)(), decltype(&discover_lan_address)>);
// Static members compare as plain function pointers, since their address needs no object.
static_assert(same<std::variant<std::unique_ptr<TcpListener>, std::string> (*)(std::uint16_t),
                   decltype(&TcpListener::listen_loopback)>);
static_assert(same<std::variant<std::unique_ptr<TcpListener>, std::string> (*)(std::uint16_t),
                   decltype(&TcpListener::listen_any_from)>);
// Non-static members give pointer-to-member types, so run and stop are pinned as void member
// functions taking no arguments.
static_assert(same<void (ConnectionLoop::*)(), decltype(&ConnectionLoop::run)>);
static_assert(same<void (ConnectionLoop::*)(), decltype(&ConnectionLoop::stop)>);
static_assert(same<std::optional<std::string> (*)(const std::filesystem::path&, std::string_view),
                   decltype(&replace_file_whole_or_why)>);
static_assert(same<std::string (*)(std::string_view), decltype(&sha256_hex)>);
static_assert(same<bool (*)(const void*, const void*, std::size_t), decltype(&equal_in_constant_time)>);
static_assert(same<std::optional<std::string> (*)(const char*), decltype(&environment_variable)>);
static_assert(
    same<std::optional<std::filesystem::path> (*)(const VariableLookup&), decltype(&local_app_data_folder_in)>);
static_assert(same<bool (*)(), decltype(&window_is_app_browser)>);
static_assert(same<std::optional<std::string> (*)(const AppWindowConfig&), decltype(&run_app_window)>);

// The Linux implementations behind those signatures answer: the interfaces are not just declared.
TEST(PlatformInterfaces, LinuxImplementationsAnswer) {
  // The count is in bytes, two hex digits each: 16 gives 32 characters.
  const auto random = random_hex(16);
  ASSERT_TRUE(random.has_value());
  EXPECT_EQ(random->size(), 32u);
  // Only a non-empty text is required for the code, not its wording, so the check holds in any
  // system language.
  EXPECT_FALSE(describe_system_error(2).empty());
  EXPECT_FALSE(documents_base_folder().empty());
  bool ran = false;
  // ran is read as soon as the call returns, so the call must have finished the function on its 1
  // MiB stack before returning true.
  EXPECT_TRUE(run_on_thread_with_stack(1024 * 1024, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

// The digests the servers rely on, whichever library computes them (OpenSSL on Linux, CNG on
// Windows): the standard's own test vectors.
TEST(PlatformInterfaces, DigestGivesTheStandardValues) {
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // Built with its length of 3, the string keeps its zero byte. Had hashing stopped at the zero,
  // both sides would hash "a" and be equal.
  EXPECT_NE(sha256_hex(std::string("a\0b", 3)), sha256_hex("a")) << "a zero byte does not end the input";
  const std::string key = "0123456789abcdef";
  EXPECT_TRUE(equal_in_constant_time(key.data(), "0123456789abcdef", key.size()));
  EXPECT_FALSE(equal_in_constant_time(key.data(), "0123456789abcdeF", key.size()));
  EXPECT_FALSE(equal_in_constant_time(key.data(), "X123456789abcdef", key.size()));
  const auto a = random_hex(32), b = random_hex(32);
  ASSERT_TRUE(a && b);
  // Two 32-byte draws are compared; equal values would point to a fixed or repeated source rather
  // than chance.
  EXPECT_NE(*a, *b);
}

// A replacement leaves the new text or, when it fails, the old state and the system's reason;
// never a temporary file beside the target.
TEST(PlatformInterfaces, AtomicFileReplacesWholeOrTellsWhy) {
  vontar::testing::TempDir dir;
  const std::filesystem::path target = dir.path() / "etat.json";
  // std::nullopt is the success answer of the _or_why form, which otherwise returns the reason.
  EXPECT_EQ(replace_file_whole_or_why(target, "premier"), std::nullopt);
  EXPECT_TRUE(replace_file_whole(target, std::string("second\0", 7)));
  EXPECT_EQ(vontar::testing::read_file(target), std::string("second\0", 7));

  const std::filesystem::path folder = dir.path() / "dossier";
  std::filesystem::create_directory(folder);
  const auto refused = replace_file_whole_or_why(folder, "x");
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // A missing parent folder is a failure: the replacement does not create "absent".
  const auto missing = replace_file_whole_or_why(dir.path() / "absent" / "f.json", "x");
  EXPECT_TRUE(missing.has_value());

  // Counting every entry catches a leftover temporary file from any of the replacements above. It
  // also catches an "absent" folder made along the way.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2) << "only the file and the folder";

  // Leftovers of a cut-short replacement are removed; other files are kept.
  vontar::testing::write_file(dir.path() / "etat.json.Ab12Cd", "reste");
  // The .bak file starts with the target's name too. It must survive, so removal needs more to go
  // on than that shared start.
  vontar::testing::write_file(dir.path() / "etat.json.bak", "garde");
  remove_stale_temp_files(target);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "etat.json.Ab12Cd"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "etat.json.bak"));
}

}  // namespace
}  // namespace vontar::platform
