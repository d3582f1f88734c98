// Helpers shared by the host tests: a temporary folder removed at the end, environment
// variables restored at the end, a fake "xdg-open" that records how it was started, and a
// way to run a program and collect its output. The Windows build of the tests (run under Wine)
// has the first two; the others start Linux programs.
#pragma once

#ifdef _WIN32
#include <stdlib.h>

#include <random>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
extern char** environ;
#endif

namespace vontar::testing {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      fs::path candidate = fs::temp_directory_path() / ("vontar-test-" + std::to_string(random()));
      if (fs::create_directory(candidate)) path_ = candidate;
    }
#else
    std::string pattern = (fs::temp_directory_path() / "vontar-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
#endif
  }
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

#ifdef _WIN32
// Values are UTF-8 as on Linux, set through the runtime's UTF-16 calls; an empty value unsets.
inline std::wstring wide(const std::string& utf8) {
  const fs::path converted(std::u8string(utf8.begin(), utf8.end()));
  return converted.wstring();
}
inline void setenv(const char* name, const char* value, int) { _wputenv_s(wide(name).c_str(), wide(value).c_str()); }
inline void unsetenv(const char* name) { _wputenv_s(wide(name).c_str(), L""); }
#endif

// A path as UTF-8 text, as the host's replies and the variables above hold it.
inline std::string utf8(const fs::path& p) {
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}

// Sets (or, with nullopt, unsets) variables for the test's duration.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

#ifndef _WIN32
// A folder holding an "xdg-open" that writes its parent's pid, its argument count and each
// argument to `log`; put it first on PATH to see exactly what the host started.
class FakeOpener {
 public:
  FakeOpener()
      : log_(dir_.path() / "opener.log"),
        path_env_(
            {{"PATH", (dir_.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"))}}) {}
  static void install(const fs::path& dir, const fs::path& log) {
    const fs::path script = dir / "xdg-open";
    write_file(script,
               "#!/bin/sh\n"
               "{ echo \"ppid=$PPID\"; echo \"argc=$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; } > '" +
                   log.string() +
                   ".tmp'\n"
                   "mv '" +
                   log.string() + ".tmp' '" + log.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
  }
  // The log once the fake has run, or nullopt after `seconds`.
  std::optional<std::string> wait_for_log(double seconds = 5) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(log_)) return read_file(log_);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }
  const fs::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
  fs::path log_;
  struct Installed {
    Installed(const fs::path& d, const fs::path& l) { install(d, l); }
  } installed_{dir_.path(), log_};
  ScopedEnv path_env_;
};

struct ProgramResult {
  int status = -1;     // exit status, or -1 when killed or not started
  std::string output;  // standard output and error together
};

// Runs `argv` with the current environment plus `env` overrides (nullopt: removed), stops
// it after `timeout_seconds`.
inline ProgramResult run_program(const std::vector<std::string>& argv,
                                 const std::map<std::string, std::optional<std::string>>& env,
                                 int timeout_seconds = 20) {
  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    auto eq = entry.find('=');
    merged[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v)
      merged[k] = *v;
    else
      merged.erase(k);
  }
  std::vector<std::string> env_strings;
  for (const auto& [k, v] : merged) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp, args;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_copy = argv;
  for (auto& s : argv_copy) args.push_back(s.data());
  args.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  pid_t pid;
  int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (error != 0) {
    close(pipe_fds[0]);
    return {};
  }
  ProgramResult result;
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, n);
  });
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  reader.join();
  close(pipe_fds[0]);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

#endif  // _WIN32

}  // namespace vontar::testing
