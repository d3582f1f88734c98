// Session records, the session check and session endings.
#include "sharing/sessions.h"

#include "sharing/json_read.h"
#include "sharing/token.h"

namespace vontar::sharing {

json session_to_json(const SessionRecord& s) {
  json out = {
      {"token", s.token},
      {"compte_id", s.compte_id},
      {"identifiant", s.identifiant},
      {"nom_complet", s.nom_complet},
      {"role", s.role},
      {"device_label", s.device_label},
      {"cree_le_ms", s.cree_le_ms},
      {"expire_le_ms", s.expire_le_ms},
      {"revoquee", s.revoquee},
  };
  // Written only when present, so a record without activity reads back without it.
  if (s.derniere_activite_ms) out["derniere_activite_ms"] = *s.derniere_activite_ms;
  return out;
}

SessionRecord session_from_json(const json& value) {
  auto number = [&](std::string_view key) -> std::optional<std::int64_t> {
    auto n = whole_number(value, key);
    // Missing values and values above INT64_MAX become empty. cree_le_ms and expire_le_ms then
    // fall back to 0, so a record lacking expire_le_ms fails the expiry test at its first check.
    if (!n || *n > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(*n);
  };
  SessionRecord s;
  s.token = text_or_empty(value, "token");
  s.compte_id = text_or_empty(value, "compte_id");
  s.identifiant = text_or_empty(value, "identifiant");
  s.nom_complet = text_or_empty(value, "nom_complet");
  s.role = text_or_empty(value, "role");
  s.device_label = text_or_empty(value, "device_label");
  s.cree_le_ms = number("cree_le_ms").value_or(0);
  s.derniere_activite_ms = number("derniere_activite_ms");
  s.expire_le_ms = number("expire_le_ms").value_or(0);
  s.revoquee = is_true(value, "revoquee");
  return s;
}

const json* account_by_id(const SharingState& state, std::string_view compte_id) {
  for (const json& account : state.accounts) {
    const json* id = member(account, "id");
    // Accounts with a missing or non-text id are skipped. The result points into state.accounts,
    // so it stays valid only until that array changes.
    if (id && id->is_string() && id->get_ref<const std::string&>() == compte_id) return &account;
  }
  return nullptr;
}

bool account_is_active(const json& account) { return is_true(account, "actif"); }

std::int64_t idle_ms(const SessionRecord& session, std::int64_t now) {
  // A session with no recorded activity counts as idle for all of `now`, past the limit for any
  // real clock. Activity later than `now` counts as 0.
  if (!session.derniere_activite_ms) return now;
  return *session.derniere_activite_ms > now ? 0 : now - *session.derniere_activite_ms;
}

bool has_open_session(const SharingState& state, std::string_view bearer) {
  if (bearer.empty()) return false;
  const std::string digest = token_digest(bearer);
  for (const SessionRecord& s : state.sessions) {
    // The first stored digest equal to the token's digest decides the answer.
    if (constant_time_equal(s.token, digest)) return !s.revoquee;
  }
  return false;
}

SessionCheck check_session(SharingState& state, std::string_view bearer, std::int64_t now) {
  SessionCheck check;
  if (bearer.empty()) {
    check.error = "Jeton de session manquant.";
    return check;
  }
  const std::string digest = token_digest(bearer);
  SessionRecord* session = nullptr;
  for (SessionRecord& s : state.sessions) {
    if (constant_time_equal(s.token, digest)) {
      session = &s;
      break;
    }
  }
  if (!session) {
    check.error = "Session inconnue ou expirée.";
    return check;
  }
  if (session->revoquee) {
    check.error = "Session révoquée par le Propriétaire.";
    return check;
  }
  // Strict: at exactly expire_le_ms the session still passes here, while active_sessions already
  // leaves it out with <=.
  if (session->expire_le_ms < now) {
    // Expiry and idleness mark the record revoked, so later checks answer with the revocation
    // message.
    session->revoquee = true;
    check.error = "Session expirée (durée maximale de 24 heures atteinte).";
    return check;
  }
  if (idle_ms(*session, now) > kSessionIdleLimitMs) {
    session->revoquee = true;
    check.error = "Session expirée après 5 minutes d'inactivité.";
    return check;
  }
  const json* account = account_by_id(state, session->compte_id);
  // A missing account refuses without revoking the session, unlike an inactive account below.
  if (!account) {
    check.error = "Compte collaborateur introuvable.";
    return check;
  }
  if (!account_is_active(*account)) {
    session->revoquee = true;
    check.error = "Ce compte a été révoqué par le Propriétaire.";
    return check;
  }
  // Activity is recorded only once every test passes, so refused requests never extend the idle
  // window.
  session->derniere_activite_ms = now;
  check.accepted = true;
  check.account = *account;
  return check;
}

json active_sessions(const SharingState& state, std::int64_t now) {
  json list = json::array();
  for (const SessionRecord& s : state.sessions) {
    if (s.revoquee || s.expire_le_ms <= now || idle_ms(s, now) > kSessionIdleLimitMs) continue;
    list.push_back(session_to_json(s));
  }
  return list;
}

int revoke_sessions_by_digest(SharingState& state, std::string_view digest) {
  int count = 0;
  for (SessionRecord& s : state.sessions) {
    // Every match is revoked and counted, duplicates included.
    if (constant_time_equal(s.token, digest)) {
      s.revoquee = true;
      ++count;
    }
  }
  return count;
}

void revoke_sessions_without_active_account(SharingState& state) {
  for (SessionRecord& s : state.sessions) {
    const json* account = account_by_id(state, s.compte_id);
    // Runs over every session, including ones already revoked.
    if (!account || !account_is_active(*account)) s.revoquee = true;
  }
}

}  // namespace vontar::sharing
