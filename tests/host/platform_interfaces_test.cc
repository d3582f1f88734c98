// The platform interfaces a port to another system implements (docs/windows-webview2.md): their
// signatures are pinned here, so that a change to one shows up as a failing build next to the
// note that describes it.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/atomic_file.h"
#include "platform/builder_thread.h"
#include "platform/connection_loop.h"
#include "platform/folders.h"
#include "platform/opener.h"
#include "platform/randomness.h"
#include "platform/system_error.h"
#include "platform/tcp.h"
#include "platform/window_shell.h"

namespace vontar::platform {
namespace {

template <typename Expected, typename Actual>
constexpr bool same = std::is_same_v<Expected, Actual>;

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
static_assert(same<std::variant<std::unique_ptr<TcpListener>, std::string> (*)(std::uint16_t),
                   decltype(&TcpListener::listen_loopback)>);
static_assert(same<std::variant<std::unique_ptr<TcpListener>, std::string> (*)(std::uint16_t),
                   decltype(&TcpListener::listen_any_from)>);
static_assert(same<void (ConnectionLoop::*)(), decltype(&ConnectionLoop::run)>);
static_assert(same<void (ConnectionLoop::*)(), decltype(&ConnectionLoop::stop)>);

// The Linux implementations behind those signatures answer: the interfaces are not just declared.
TEST(PlatformInterfaces, LinuxImplementationsAnswer) {
  const auto random = random_hex(16);
  ASSERT_TRUE(random.has_value());
  EXPECT_EQ(random->size(), 32u);
  EXPECT_FALSE(describe_system_error(2).empty());
  EXPECT_FALSE(documents_base_folder().empty());
  bool ran = false;
  EXPECT_TRUE(run_on_thread_with_stack(1024 * 1024, [&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace vontar::platform
