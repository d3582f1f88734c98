// Helpers shared by the sharing tests: a settable clock, a sample snapshot with one account per
// case, and a route context whose state file (when wanted) lives in a temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sharing/request.h"
#include "sharing/response.h"
#include "sharing/route_context.h"
#include "sharing/sharing_state.h"

namespace vontar::sharing::testing {

using json = nlohmann::json;

inline constexpr std::int64_t kStartMs = 1'767'225'600'000;  // 2026-01-01T00:00:00.000Z

// Hash texts as the front end would send them (64 hex digits each).
std::string hash_of(char c);

struct Fixture {
  std::int64_t now = kStartMs;
  int saves = 0;
  SharingState state;
  RouteContext context;

  Fixture();
  // Applies sample_snapshot().
  void load_sample();
  // Signs in through the login route and returns the raw token; fails the test when refused.
  std::string sign_in(const std::string& identifiant);
};

// Accounts: awa (gestionnaire, PIN + password), binta (operateur, PIN only), lea (lecteur),
// paul (proprietaire), ancien (inactive), nouveau (first access), sansrole (no role).
// Invitations: INV-1 for binta, INV-USED consumed, INV-OFF cancelled, INV-OLD expired, INV-GONE
// for an unknown account, INV-ANCIEN for the inactive account.
json sample_snapshot();
json account(const std::string& id, const std::string& identifiant, const std::string& role, bool active);

json body_of(const Response& response);

// The sign-in body of a sample account with its right secrets.
json sign_in_body(const std::string& identifiant);

// A unique empty folder under the system's temporary folder, removed at destruction.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
};

}  // namespace vontar::sharing::testing
