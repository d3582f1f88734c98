// libFuzzer target: a connection's bytes through request parsing and every route, against a
// state holding sample data and one signed-in session (bearer "fuzz-token", role gestionnaire).
// Checks that nothing crashes, that every JSON answer is valid JSON (inflated first when gzip-coded)
// with a matching length, and that the parser reads the same request, in both dialects, whether the
// bytes come whole or in pieces.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "../gunzip.h"
#include "http/request_reader.h"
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
    apply_snapshot(
        s,
        json{{"app_nom", "VONTAR Orvanel Pro"},
             {"structure", {{"nomOrganisme", "Famille"}}},
             {"comptes", json::array({{{"id", "c1"},
                                       {"identifiant", "awa"},
                                       {"actif", true},
                                       {"role", "gestionnaire"},
                                       {"pin_hash_hex", pin},
                                       {"premier_acces", true}},
                                      {{"id", "c2"},
                                       {"identifiant", "lea"},
                                       {"actif", true},
                                       {"role", "operateur"},
                                       {"pin_hash_hex", pin},
                                       {"mot_de_passe_hash_hex", pin}}})},
             {"invitations",
              json::array({{{"code", "INV"}, {"statut", "active"}, {"collaborateur_id", "c2"}, {"expire_le_ms", 5}}})},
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

// The outcome of reading `input` in pieces of `piece` bytes, as a comparable text.
std::string read_in_pieces(std::string_view input, const vontar::http::RequestRules& rules, std::size_t piece) {
  vontar::http::RequestReader reader(rules);
  for (std::size_t at = 0; at < input.size(); at += piece) reader.feed(input.substr(at, piece));
  using Stage = vontar::http::RequestReader::Stage;
  if (reader.stage() != Stage::complete) reader.end(false);
  if (reader.stage() != Stage::complete) return "refused " + std::to_string(reader.refusal_status());
  const vontar::http::Request& r = reader.request();
  std::string text = r.method + " " + r.target + " " + std::to_string(r.content_length) + "\n";
  for (const auto& h : r.headers) text += h.name + ":" + h.value + "\n";
  return text + r.body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static const vontar::http::RequestRules strict{true, 16 * 1024, 64 * 1024, "/vontar-pont/invoquer", 64 * 1024 * 1024};
  const std::size_t piece = size > 0 ? 1 + data[0] % 7 : 1;
  for (const vontar::http::RequestRules* rules : {&strict, &request_rules()}) {
    if (read_in_pieces(input, *rules, piece) != read_in_pieces(input, *rules, size + 1)) __builtin_trap();
  }
  std::optional<Request> request = parse_request(input);
  if (!request) return 0;

  SharingState state = base_state();
  RouteContext context;
  std::int64_t clock = 2000;
  int tokens = 0;
  context.now_ms = [&clock] { return clock += 7; };
  context.new_token = [&tokens] {
    return std::optional<std::string>(std::string(63, 'a') + std::to_string(tokens++ % 10));
  };
  FrontEndSource front_end{[](std::string_view path, bool) -> std::optional<Asset> {
    if (path == "/index.html") return Asset{"text/html; charset=utf-8", "<head></head>"};
    return std::nullopt;
  }};
  std::mutex lock;
  // Two requests in a row, so that state changed by the first is read by the second.
  for (int round = 0; round < 2; ++round) {
    Response response = answer(*request, lock, state, context, front_end);
    std::string head = response_head(response);
    if (head.find("Content-Length: " + std::to_string(response.body_size()) + "\r\n") == std::string::npos)
      __builtin_trap();
    // A gzip answer that does not inflate reads as empty text, which is not JSON.
    const std::string body =
        response.gzip ? vontar::testing::gunzip(response.body_text()).value_or("") : response.body_text();
    if (response.content_type == kJsonType && json::parse(body, nullptr, false).is_discarded()) __builtin_trap();
  }
  return 0;
}
