// libFuzzer target: a connection's bytes through request parsing and every route, against a
// state holding sample data and one signed-in session (bearer "fuzz-token", role gestionnaire).
// Checks that nothing crashes and that every JSON answer is valid JSON with a matching length.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "sharing/exchange.h"
#include "sharing/request.h"
#include "sharing/routes.h"
#include "sharing/token.h"

using namespace vontar::sharing;

namespace {

const SharingState& base_state() {
  static const SharingState state = [] {
    SharingState s;
    json pin(std::string(64, '1'));
    apply_snapshot(s, json{{"app_nom", "VONTAR Orvanel Pro"},
                           {"structure", {{"nomOrganisme", "Famille"}}},
                           {"comptes", json::array({{{"id", "c1"}, {"identifiant", "awa"}, {"actif", true}, {"role", "gestionnaire"},
                                                     {"pin_hash_hex", pin}, {"premier_acces", true}},
                                                    {{"id", "c2"}, {"identifiant", "lea"}, {"actif", true}, {"role", "operateur"},
                                                     {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", pin}}})},
                           {"invitations", json::array({{{"code", "INV"}, {"statut", "active"}, {"collaborateur_id", "c2"}, {"expire_le_ms", 5}}})},
                           {"tables", {{"invites", json::array({{{"id", "g1"}, {"version_enregistrement", 4}}})}}},
                           {"tombstones", json::array()}});
    SessionRecord session;
    session.token = token_digest("fuzz-token");
    session.compte_id = "c1";
    session.identifiant = "awa";
    session.cree_le_ms = 1000;
    session.derniere_activite_ms = 1000;
    session.expire_le_ms = 1000 + 86'400'000;
    s.sessions.push_back(session);
    return s;
  }();
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::optional<Request> request = parse_request(input);
  if (!request) return 0;

  SharingState state = base_state();
  RouteContext context;
  std::int64_t clock = 2000;
  int tokens = 0;
  context.now_ms = [&clock] { return clock += 7; };
  context.new_token = [&tokens] { return std::optional<std::string>(std::string(63, 'a') + std::to_string(tokens++ % 10)); };
  FrontEndSource front_end{[](std::string_view path) -> std::optional<Asset> {
                             if (path == "/index.html") return Asset{"text/html; charset=utf-8", "<head></head>"};
                             return std::nullopt;
                           },
                           {}};
  std::mutex lock;
  // Two requests in a row, so that state changed by the first is read by the second.
  for (int round = 0; round < 2; ++round) {
    Response response = answer(*request, lock, state, context, front_end);
    std::string head = response_head(response);
    if (head.find("Content-Length: " + std::to_string(response.body_size()) + "\r\n") == std::string::npos) __builtin_trap();
    if (response.content_type == kJsonType && json::parse(response.body_text(), nullptr, false).is_discarded()) __builtin_trap();
  }
  return 0;
}
