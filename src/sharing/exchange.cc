// Snapshot application, pull, status and the data routes.
#include "sharing/exchange.h"

#include <unordered_set>

#include "sharing/json_read.h"
#include "sharing/record_shape.h"
#include "sharing/role_rights.h"
#include "sharing/sessions.h"
#include "sharing/sign_in.h"
#include "sharing/state_file.h"
#include "sharing/text.h"
#include "sharing/token.h"

namespace vontar::sharing {
namespace {

// Only a string id equal to the given one matches; a record whose id is a number or missing never
// does.
bool has_id(const json& record, const std::string& id) {
  const json* value = member(record, "id");
  return value && value->is_string() && value->get_ref<const std::string&>() == id;
}

// Applies one pending mutation to a tables object (the replay of a snapshot).
void replay(json& tables, const json& mutation) {
  const std::string table = text_or_empty(mutation, "table");
  // A table missing from the object is created, and one held as anything but a list becomes an
  // empty list, before the mutation applies.
  json& list = tables[table];
  if (!list.is_array()) list = json::array();
  // Every type other than "upsert" is replayed as a delete.
  if (text_or_empty(mutation, "type") == "upsert") {
    const json* record = member(mutation, "record");
    if (!record) return;
    const std::string id = text_or_empty(*record, "id");
    // The first record with the same id is replaced where it stands, keeping the list's order; a
    // new id is appended.
    for (json& existing : list) {
      if (has_id(existing, id)) {
        existing = *record;
        return;
      }
    }
    list.push_back(*record);
  } else {
    const std::string id = text_or_empty(mutation, "id");
    // A delete drops every record with that id, not only the first.
    json kept = json::array();
    for (json& existing : list) {
      if (!has_id(existing, id)) kept.push_back(std::move(existing));
    }
    list = std::move(kept);
  }
}

// Drops every tombstone of that table and id, so a caller can then push exactly one fresh
// tombstone or none; a value that is not an array becomes an empty one.
void remove_tombstones(json& tombstones, const std::string& table, const std::string& id) {
  if (!tombstones.is_array()) {
    tombstones = json::array();
    return;
  }
  json kept = json::array();
  for (json& t : tombstones) {
    if (!(text_or_empty(t, "table") == table && has_id(t, id))) kept.push_back(std::move(t));
  }
  tombstones = std::move(kept);
}

// Every data change drops the serialised snapshot, which shared_snapshot_part rebuilds on its next
// call.
void data_changed(SharingState& state) { state.snapshot_cache.reset(); }

const SessionRecord* session_of(const SharingState& state, std::string_view bearer) {
  // Sessions keep only the token's digest, so the bearer is hashed and compared in constant time;
  // nullptr when no session matches.
  const std::string digest = token_digest(bearer);
  for (const SessionRecord& s : state.sessions) {
    if (constant_time_equal(s.token, digest)) return &s;
  }
  return nullptr;
}

// Keeps the change just accepted (the last pending mutation): its journal entry, which the answer
// waits for, or without a journal the state file written whole.
std::function<bool()> keep_change(SharingState& state, const RouteContext& context, std::string_view bearer) {
  // Callers push the mutation onto pending first, since the journal entry is built from
  // pending.back(). Without a journal the whole state is saved now and an empty function returned;
  // with one the sequence advances and the returned function tells when the entry is durable.
  if (!context.log_change) {
    context.save(state);
    return {};
  }
  ++state.journal_seq;
  return context.log_change(state, change_entry(state, state.pending.back(), session_of(state, bearer)));
}

// `"structure":…,"tables":…,"tombstones":…}`: the part of the snapshot answer that is the same
// for every collaborator, serialised once per revision.
std::shared_ptr<const std::string> shared_snapshot_part(SharingState& state) {
  // Rebuilt when there is no cache or it belongs to another revision; otherwise every
  // collaborator's answer shares the same text.
  if (!state.snapshot_cache || state.snapshot_cache_revision != state.revision) {
    std::string text;
    text += "\"structure\":";
    text += to_json_text(state.structure);
    text += ",\"tables\":";
    text += to_json_text(state.tables);
    text += ",\"tombstones\":";
    text += to_json_text(state.tombstones);
    // This brace ends the object whose first members snapshot_route writes in front.
    text += '}';
    // Held by shared pointer so answers already built keep their text after the cache is replaced.
    state.snapshot_cache = std::make_shared<const std::string>(std::move(text));
    state.snapshot_cache_revision = state.revision;
  }
  return state.snapshot_cache;
}

}  // namespace

// Each member is taken only when present with the expected JSON type; accounts and invitations
// changed here and not yet pulled by the owner are kept rather than overwritten.
void apply_snapshot(SharingState& state, const json& snapshot) {
  if (const json* v = member(snapshot, "app_nom"); v && v->is_string()) state.app_name = v->get<std::string>();
  if (const json* v = member(snapshot, "app_version"); v && v->is_string()) state.app_version = v->get<std::string>();
  if (const json* v = member(snapshot, "identifiant_paquet"); v && v->is_string())
    state.package_id = v->get<std::string>();
  if (const json* v = member(snapshot, "structure"); v && v->is_object()) state.structure = *v;
  if (const json* v = member(snapshot, "comptes"); v && v->is_array() && !state.accounts_changed) {
    state.accounts = *v;
    // With new accounts, sessions of accounts no longer active are revoked.
    revoke_sessions_without_active_account(state);
  }
  if (const json* v = member(snapshot, "invitations"); v && v->is_array() && !state.invitations_changed) {
    state.invitations = *v;
  }
  if (const json* v = member(snapshot, "tables"); v && v->is_object()) {
    // Collaborator mutations not yet pulled are replayed on the owner's tables, so they stay
    // visible until the owner takes them.
    json tables = *v;
    for (const json& mutation : state.pending) replay(tables, mutation);
    state.tables = std::move(tables);
  }
  if (const json* v = member(snapshot, "tombstones"); v && v->is_array()) state.tombstones = *v;
  data_changed(state);
  ++state.revision;
}

// Replays the pending list on whatever the tables hold; unlike apply_snapshot the revision stays
// as it is.
void replay_pending(SharingState& state) {
  if (!state.tables.is_object()) state.tables = json::object();
  for (const json& mutation : state.pending) replay(state.tables, mutation);
  data_changed(state);
}

json pull(SharingState& state, std::int64_t now, const std::optional<std::vector<std::string>>& acknowledged,
          std::vector<std::string>* removed) {
  json mutations = json::array();
  if (!acknowledged) {
    // An owner that does not acknowledge takes each mutation once.
    for (json& m : state.pending) {
      // removed, when given, receives the op_uuid of each mutation leaving the list.
      if (removed) removed->push_back(text_or_empty(m, "op_uuid"));
      mutations.push_back(std::move(m));
    }
    state.pending.clear();
  } else {
    // Only what the owner confirmed it keeps leaves the list; the rest is handed over again.
    const std::unordered_set<std::string> done(acknowledged->begin(), acknowledged->end());
    std::vector<json> kept;
    for (json& m : state.pending) {
      std::string op_uuid = text_or_empty(m, "op_uuid");
      if (done.count(op_uuid) != 0) {
        if (removed) removed->push_back(std::move(op_uuid));
        continue;
      }
      mutations.push_back(m);
      kept.push_back(std::move(m));
    }
    state.pending = std::move(kept);
  }
  json result = {{"mutations", std::move(mutations)},
                 {"comptes_maj", nullptr},
                 {"invitations_maj", nullptr},
                 {"sessions", active_sessions(state, now)},
                 {"revision", state.revision}};
  // Each account or invitation change is handed out once: the flag clears as the list goes out,
  // and null means nothing changed.
  if (state.accounts_changed) {
    result["comptes_maj"] = state.accounts;
    state.accounts_changed = false;
  }
  if (state.invitations_changed) {
    result["invitations_maj"] = state.invitations;
    state.invitations_changed = false;
  }
  return result;
}

json server_status(const SharingState& state, bool running, std::int64_t now) {
  // url_base is only built while the server runs; stopped, it is empty.
  return json{{"actif", running},
              {"ip", state.lan_address},
              {"port", state.port},
              {"url_base", running ? "http://" + state.lan_address + ":" + std::to_string(state.port) : std::string()},
              {"sessions", active_sessions(state, now)},
              {"revision", state.revision}};
}

Response info_route(const SharingState& state) {
  // A missing or non-string organisation name falls back to a fixed default.
  const json* name = member(state.structure, "nomOrganisme");
  return json_response(200,
                       json{{"mode_principal", true},
                            {"app_nom", state.app_name},
                            {"app_version", state.app_version},
                            {"structure_nom", name && name->is_string() ? name->get<std::string>() : "Mon Entreprise"},
                            {"revision", state.revision}});
}

Response snapshot_route(SharingState& state, std::string_view bearer, const RouteContext& context) {
  SessionCheck check = check_session(state, bearer, context.now_ms());
  if (!check.accepted) return refusal(401, check.error);
  // Members in name order: compte, ok, revision, then the shared part.
  Response response{200, std::string(kJsonType), {}, shared_snapshot_part(state)};
  // Only this prefix differs per collaborator; with revision 7 it reads
  // {"compte":…,"ok":true,"revision":7, and the shared part completes the object.
  response.body = "{\"compte\":" + to_json_text(public_account(check.account)) +
                  ",\"ok\":true,\"revision\":" + std::to_string(state.revision) + ",";
  return response;
}

Response mutate_route(SharingState& state, std::string_view bearer, const json& body, const RouteContext& context) {
  // One clock reading serves the session check and every timestamp of this mutation.
  const std::int64_t clock = context.now_ms();
  SessionCheck check = check_session(state, bearer, clock);
  if (!check.accepted) return refusal(401, check.error);

  const RoleRights rights = rights_of(text_or_empty(check.account, "role"));
  std::string author = text_or_empty(check.account, "identifiant");
  if (author.empty()) author = "collab";
  const std::string type = text_or_empty(body, "type");
  const std::string table = text_or_empty(body, "table");
  const std::string op_uuid = text_or_empty(body, "op_uuid");
  const bool force = is_true(body, "force");

  // Rights are checked before the parameters, so a reader gets 403 even with a malformed body.
  if (!rights.upsert) return refusal(403, "Rôle Lecteur : accès strictement en lecture seule.");
  if (type == "delete" && !rights.remove) {
    return refusal(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  }
  if (table.empty() || op_uuid.empty()) return refusal(400, "Paramètres de mutation incomplets (table/op_uuid).");
  // A repeated op_uuid is answered as success without applying it again.
  if (state.applied.contains(op_uuid)) {
    Response repeat = json_response(200, json{{"ok", true}, {"idempotent", true}, {"revision", state.revision}});
    // The first delivery may still be on its way to the disk: this answer must not overtake it.
    if (context.all_logged) repeat.durable = context.all_logged(state);
    return repeat;
  }
  const std::string now = iso_utc_ms(clock);

  if (type == "delete") {
    const std::string id = text_or_empty(body, "id");
    if (id.empty()) return refusal(400, "Identifiant à supprimer manquant.");
    // Deleting from an absent table or an absent record still records the tombstone and the
    // pending entry.
    if (auto it = state.tables.find(table); it != state.tables.end() && it->is_array()) {
      json kept = json::array();
      for (json& record : *it) {
        if (!has_id(record, id)) kept.push_back(std::move(record));
      }
      *it = std::move(kept);
    }
    // After this pair exactly one tombstone names the table and id.
    remove_tombstones(state.tombstones, table, id);
    state.tombstones.push_back(json{{"table", table}, {"id", id}, {"deleted_at", now}, {"deleted_by", author}});
    state.applied.append(op_uuid);
    state.pending.push_back(
        json{{"op_uuid", op_uuid}, {"type", "delete"}, {"table", table}, {"id", id}, {"utilisateur", author}});
    data_changed(state);
    ++state.revision;
    Response accepted = json_response(200, json{{"ok", true}, {"revision", state.revision}});
    accepted.durable = keep_change(state, context, bearer);
    return accepted;
  }

  if (type != "upsert") return refusal(400, "Type de mutation inconnu.");

  const json* sent = member(body, "record");
  if (!sent || !sent->is_object()) return refusal(400, "Enregistrement manquant.");
  const std::string id = text_or_empty(*sent, "id");
  if (id.empty()) return refusal(400, "Identifiant d'enregistrement manquant.");
  if (auto error = record_shape_error(*sent)) return refusal(400, *error);
  // base_version is optional; without it no conflict can be detected.
  const std::optional<std::uint64_t> base_version = whole_number(body, "base_version");

  json& list = state.tables[table];
  // A table the snapshot gave in another form than a list is only the server's copy: the owner's
  // next snapshot brings it back.
  if (!list.is_array()) list = json::array();
  json* existing = nullptr;
  for (json& record : list) {
    if (has_id(record, id)) {
      existing = &record;
      break;
    }
  }

  std::uint64_t version = 1;
  std::string created = now;
  if (existing) {
    // A stored record without a readable version counts as version 1.
    const std::uint64_t current = whole_number(*existing, "version_enregistrement").value_or(1);
    // E.g. stored version 5, sent base 3 and no force: 409 carrying the stored record; with force
    // or without a base the upsert goes on.
    if (base_version && !force && *base_version < current) {
      return json_response(409, json{{"ok", false},
                                     {"conflit", true},
                                     {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                     {"current", *existing},
                                     {"revision", state.revision}});
    }
    // The new version is one above the larger of stored and base, e.g. 5 and 3 give 6, 5 and 8
    // give 9; it stays at UINT64_MAX instead of wrapping.
    std::uint64_t highest = base_version ? std::max(current, *base_version) : current;
    version = highest == UINT64_MAX ? highest : highest + 1;
    if (const json* c = member(*existing, "cree_le"); c && c->is_string()) created = c->get<std::string>();
  }

  json record = *sent;
  // Version, op_uuid, dates and the training flag are set here over whatever the client sent.
  record["version_enregistrement"] = version;
  record["op_uuid"] = op_uuid;
  record["cree_le"] = created;
  record["modifie_le"] = now;
  record["est_formation"] = false;
  // Only the owner's own device writes samples; a collaborator's record is always a real one, so
  // that removing the samples never removes it. A record without the flag is already not a sample.
  if (record.contains("est_exemple")) record["est_exemple"] = false;
  // existing still points into list, which has not changed since the search.
  if (existing)
    *existing = record;
  else
    list.push_back(record);

  // An upsert revives a deleted id by removing its tombstone.
  remove_tombstones(state.tombstones, table, id);
  state.applied.append(op_uuid);
  state.applied.keep_newest(kAppliedOperationsKept);
  // The pending entry carries the stamped record, which is what the owner pulls.
  state.pending.push_back(
      json{{"op_uuid", op_uuid}, {"type", "upsert"}, {"table", table}, {"record", record}, {"utilisateur", author}});
  data_changed(state);
  ++state.revision;
  Response accepted =
      json_response(200, json{{"ok", true}, {"record", std::move(record)}, {"revision", state.revision}});
  // The answer's durability comes from keep_change: an empty function when the state was saved
  // whole.
  accepted.durable = keep_change(state, context, bearer);
  return accepted;
}

}  // namespace vontar::sharing
