// Salt, join, sign-in and sign-out checks.
#include "sharing/sign_in.h"

#include <algorithm>

#include "sharing/json_read.h"
#include "sharing/sessions.h"
#include "sharing/text.h"
#include "sharing/token.h"

namespace vontar::sharing {
namespace {

// Longer device labels are cut to this many characters by first_characters.
constexpr std::size_t kDeviceLabelLength = 80;

// `wanted` must already be lower-cased. Stored identifiants are lowered before the comparison, and
// the first match wins.
json* account_by_identifiant(json& accounts, const std::string& wanted) {
  for (json& account : accounts) {
    if (lower_case(text_or_empty(account, "identifiant")) == wanted) return &account;
  }
  return nullptr;
}

// An account without a role is reported as the reader it is treated as when it writes, so a
// phone never offers controls the server would refuse.
std::string role_or_reader(const json& account) {
  std::string role = text_or_empty(account, "role");
  return role.empty() ? "lecteur" : role;
}

bool has_password(const json& account) { return !text_or_empty(account, "mot_de_passe_hash_hex").empty(); }

constexpr std::string_view kIdentifiantPaused = "Trop de tentatives de connexion échouées pour cet identifiant.";
constexpr std::string_view kCodePaused = "Trop de tentatives échouées pour ce code d'invitation.";

// Runs `check` unless the throttle makes the attempt wait; counts its refusal, if any, and saves it
// at once. Statuses in `not_guesses` are refusals that say nothing about the secret tried.
template <typename Check>
Response throttled(SharingState& state, const RouteContext& context, const std::string& client,
                   const std::string& target, std::string_view paused_text, Check check,
                   std::initializer_list<int> not_guesses = {}) {
  const std::int64_t now = context.now_ms();
  // A paused attempt returns 429 before `check` runs, so it neither touches the state nor adds a
  // failure.
  if (auto wait = state.throttle.wait(client, target, now)) {
    return refusal(429, throttle_refusal_text(*wait, paused_text));
  }
  Response response = check();
  // Only a 200 reaches record_success. Any other status not listed in `not_guesses`, 403 and 404
  // included, is recorded as a failure for both the client and the target.
  if (response.status == 200) {
    state.throttle.record_success(target);
  } else if (std::find(not_guesses.begin(), not_guesses.end(), response.status) == not_guesses.end()) {
    state.throttle.record_failure(client, target, now);
    context.save(state);
  }
  return response;
}

// Returns the salt and two flags, never the hashes. An unknown identifiant gives 404, which the
// throttle counts, so probing names is paused like guessing secrets.
Response salt_answer(const SharingState& state, const std::string& wanted) {
  for (const json& account : state.accounts) {
    if (lower_case(text_or_empty(account, "identifiant")) != wanted) continue;
    if (!account_is_active(account)) return refusal(403, "Ce compte a été révoqué par le Propriétaire.");
    return json_response(200, json{{"ok", true},
                                   {"sel_hex", text_or_empty(account, "sel_hex")},
                                   {"a_mot_de_passe", has_password(account)},
                                   {"premier_acces", is_true(account, "premier_acces")}});
  }
  return refusal(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
}

Response join_answer(SharingState& state, const std::string& code, std::int64_t now) {
  json* invitation = nullptr;
  for (json& entry : state.invitations) {
    const json* entry_code = member(entry, "code");
    // Codes match exactly, with no case folding here. Entries whose code is missing or not text
    // are skipped.
    if (entry_code && entry_code->is_string() && entry_code->get_ref<const std::string&>() == code) {
      invitation = &entry;
      break;
    }
  }
  if (!invitation) return refusal(404, "Code d'invitation introuvable sur l'appareil maître.");

  const std::string status = text_or_empty(*invitation, "statut");
  // Used or cancelled invitations refuse with 400, which join_route counts as failed attempts.
  if (status == "consommee") return refusal(400, "Cette invitation a déjà été utilisée.");
  if (status == "annulee") return refusal(400, "Cette invitation a été annulée.");

  auto expiry = whole_number(*invitation, "expire_le_ms");
  // A missing or zero expire_le_ms means no expiry. An expired invitation is marked `expiree` and
  // flagged as changed before the refusal.
  if (expiry && *expiry != 0 && *expiry < static_cast<std::uint64_t>(now)) {
    (*invitation)["statut"] = "expiree";
    state.invitations_changed = true;
    return refusal(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }

  const std::string collaborator_id = text_or_empty(*invitation, "collaborateur_id");
  const std::string invited = lower_case(text_or_empty(*invitation, "identifiant"));
  const json* account = nullptr;
  for (const json& candidate : state.accounts) {
    const json* id = member(candidate, "id");
    bool same_id = id && id->is_string() && id->get_ref<const std::string&>() == collaborator_id;
    // Takes the first account that matches either the invitation's collaborateur_id or its
    // lower-cased identifiant.
    if (same_id || lower_case(text_or_empty(candidate, "identifiant")) == invited) {
      account = &candidate;
      break;
    }
  }
  if (!account) return refusal(404, "Compte collaborateur associé introuvable.");
  if (!account_is_active(*account)) return refusal(403, "Ce compte collaborateur a été révoqué.");

  (*invitation)["statut"] = "reservee";
  state.invitations_changed = true;
  return json_response(200, json{{"ok", true},
                                 {"identifiant", text_or_empty(*account, "identifiant")},
                                 {"nom_complet", text_or_empty(*account, "nom_complet")},
                                 {"role", role_or_reader(*account)},
                                 {"premier_acces", is_true(*account, "premier_acces")},
                                 {"a_mot_de_passe", has_password(*account)},
                                 {"sel_hex", text_or_empty(*account, "sel_hex")}});
}

Response login_answer(SharingState& state, const json& body, const RouteContext& context) {
  // Normalised the same way as in login_route, so the throttle target and the account lookup
  // agree.
  const std::string identifiant = lower_case(trim(text_or_empty(body, "identifiant")));
  const std::string pin_hash = text_or_empty(body, "pin_hash_hex");
  const std::string password_hash = text_or_empty(body, "mot_de_passe_hash_hex");
  const std::string invitation_code(trim(text_or_empty(body, "code_invite")));
  const std::string new_salt = text_or_empty(body, "nouveau_sel_hex");
  const std::string new_pin = text_or_empty(body, "nouveau_pin_hash_hex");
  const std::string new_password = text_or_empty(body, "nouveau_mdp_hash_hex");
  const std::string device_label = text_or_empty(body, "device_label");

  json* account = account_by_identifiant(state.accounts, identifiant);
  if (!account) return refusal(401, "Identifiant introuvable sur l'appareil maître.");
  if (!account_is_active(*account)) return refusal(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");

  const std::int64_t now = context.now_ms();
  // Compares, in constant time, the hashes the phone sent with the stored ones.
  if (!constant_time_equal(pin_hash, text_or_empty(*account, "pin_hash_hex")))
    return refusal(401, "Code PIN incorrect.");
  const std::string stored_password = text_or_empty(*account, "mot_de_passe_hash_hex");
  // The password is checked only when the account has one stored.
  if (!stored_password.empty() && !constant_time_equal(password_hash, stored_password)) {
    return refusal(401, "Mot de passe incorrect.");
  }

  if (is_true(*account, "premier_acces")) {
    // A first access must bring a new salt, PIN hash and password hash. The 400 here is not
    // counted as a guess.
    if (new_salt.empty() || new_pin.empty() || new_password.empty()) {
      return refusal(400,
                     "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et "
                     "votre nouveau PIN à 6 chiffres.");
    }
  }

  // Everything that can refuse has run: from here on the sign-in changes the state.
  auto token = context.new_token();
  // Token creation is the last step that can refuse, so a failure leaves accounts, invitations and
  // sessions untouched.
  if (!token) return refusal(500, "Impossible de créer la session : source aléatoire du système indisponible.");

  // First access replaces all three secrets at once and clears the flag, so the next sign-in
  // checks the new ones.
  if (is_true(*account, "premier_acces")) {
    (*account)["sel_hex"] = new_salt;
    (*account)["pin_hash_hex"] = new_pin;
    (*account)["mot_de_passe_hash_hex"] = new_password;
    (*account)["premier_acces"] = false;
    state.accounts_changed = true;
  }

  if (!invitation_code.empty()) {
    bool consumed = false;
    // Every invitation carrying the code is marked consumed, whatever its status. An unknown code
    // changes nothing and does not refuse the sign-in.
    for (json& invitation : state.invitations) {
      const json* code = member(invitation, "code");
      if (code && code->is_string() && code->get_ref<const std::string&>() == invitation_code) {
        invitation["statut"] = "consommee";
        consumed = true;
      }
    }
    if (consumed) state.invitations_changed = true;
  }

  SessionRecord session;
  // The raw token leaves the server only in the answer below.
  session.token = token_digest(*token);
  session.compte_id = text_or_empty(*account, "id");
  session.identifiant = text_or_empty(*account, "identifiant");
  session.nom_complet = text_or_empty(*account, "nom_complet");
  session.role = role_or_reader(*account);
  session.device_label =
      device_label.empty() ? "Appareil collaborateur" : first_characters(device_label, kDeviceLabelLength);
  session.cree_le_ms = now;
  session.derniere_activite_ms = now;
  // The session expires 86,400,000 ms (24 hours) after creation, whatever its activity.
  session.expire_le_ms = now + kSessionLifetimeMs;
  state.sessions.push_back(std::move(session));
  // Saved before the token is sent back.
  context.save(state);

  // The answer carries the account without its secret fields, plus the current structure and
  // revision.
  return json_response(200, json{{"ok", true},
                                 {"token", *token},
                                 {"compte", public_account(*account)},
                                 {"structure", state.structure},
                                 {"revision", state.revision}});
}

}  // namespace

std::string identifiant_from_query(std::string_view query) {
  std::size_t pos = 0;
  // Walks the `&`-separated pairs. Because of `<=`, an empty query or a trailing `&` yields one
  // last empty pair, which matches nothing.
  while (pos <= query.size()) {
    std::size_t amp = query.find('&', pos);
    std::string_view pair = query.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos);
    std::size_t eq = pair.find('=');
    std::string_view key = pair.substr(0, eq);
    // Only the first `identifiant` key counts. A key with no `=`, as in `x=1&identifiant`, yields
    // an empty value, and a query without the key also returns empty.
    if (key == "identifiant") {
      std::string value = eq == std::string_view::npos ? std::string() : decode_form_value(pair.substr(eq + 1));
      return lower_case(trim(value));
    }
    if (amp == std::string_view::npos) break;
    pos = amp + 1;
  }
  return {};
}

json public_account(const json& account) {
  json copy = account;
  // Non-objects come back unchanged; objects lose the salt and both secret hashes.
  if (copy.is_object()) {
    copy.erase("sel_hex");
    copy.erase("pin_hash_hex");
    copy.erase("mot_de_passe_hash_hex");
  }
  return copy;
}

Response salt_route(SharingState& state, std::string_view query, const RouteContext& context,
                    const std::string& client) {
  const std::string wanted = identifiant_from_query(query);
  // The throttle target is the normalised identifiant, so one name shares a pause whether the
  // client asks for its salt or tries to sign in.
  return throttled(state, context, client, "identifiant:" + wanted, kIdentifiantPaused,
                   [&] { return salt_answer(state, wanted); });
}

Response join_route(SharingState& state, const json& body, const RouteContext& context, const std::string& client) {
  const std::string code(trim(text_or_empty(body, "code")));
  // The trimmed code keys the throttle, so padded forms of one code share a single target.
  return throttled(state, context, client, "code:" + code, kCodePaused,
                   [&] { return join_answer(state, code, context.now_ms()); });
}

Response login_route(SharingState& state, const json& body, const RouteContext& context, const std::string& client) {
  const std::string identifiant = lower_case(trim(text_or_empty(body, "identifiant")));
  // A first access refused for its missing new secrets was given the right ones: not a guess.
  return throttled(state, context, client, "identifiant:" + identifiant, kIdentifiantPaused,
                   [&] { return login_answer(state, body, context); }, {400});
}

Response logout_route(SharingState& state, std::string_view bearer, const RouteContext& context) {
  // An empty or unknown token revokes nothing; the state is saved and ok is returned either way.
  if (!bearer.empty()) revoke_sessions_by_digest(state, token_digest(bearer));
  context.save(state);
  return json_response(200, json{{"ok", true}});
}

}  // namespace vontar::sharing
