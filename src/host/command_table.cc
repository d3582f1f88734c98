/*
 * Holds the commands the page can call by name, each built at construction with its argument specs
 * and handler. invoke() finds the command, checks that the arguments are an object, checks each
 * declared argument in order, and only then runs the handler with the whole object. The sharing
 * commands are added only when a runtime is given, and their handlers keep its raw pointer.
 */
#include "host/command_table.h"

#include "host/open_external_link.h"
#include "host/save_local_file.h"

namespace vontar::host {

namespace {

// A port must be a JSON integer from 0 to 65535: 80 passes, but 80.0 (a float), -1 and 65536 are
// refused.
bool matches(const nlohmann::json& value, ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::text: return value.is_string();
    case ArgumentKind::boolean: return value.is_boolean();
    case ArgumentKind::port:
      return value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= 65535;
  }
  return false;
}

// The wording of what was expected, placed in the refusal text.
const char* expected(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::text: return "un texte";
    case ArgumentKind::boolean: return "un booléen (true ou false)";
    case ArgumentKind::port: return "un nombre entier de 0 à 65535";
  }
  return "";
}

std::string guillemets(std::string_view name) { return "« " + std::string(name) + " »"; }

// The JSON texts the sharing runtime produces reach the page as texts, which it parses.
CommandReply from_outcome(const Outcome& outcome) {
  return outcome.ok ? CommandReply::success(outcome.text) : CommandReply::failure(outcome.text);
}

}  // namespace

CommandTable::CommandTable(SharingRuntime* sharing) {
  add("enregistrer_fichier_local",
      {{"dossierApp", ArgumentKind::text},
       {"nomFichier", ArgumentKind::text},
       {"contenuBase64", ArgumentKind::text},
       {"ouvrirApres", ArgumentKind::boolean}},
      [](const nlohmann::json& a) {
        return save_local_file({a["dossierApp"].get<std::string>(), a["nomFichier"].get<std::string>(),
                                a["contenuBase64"].get<std::string>(), a["ouvrirApres"].get<bool>()});
      });
  add("ouvrir_url_externe", {{"url", ArgumentKind::text}},
      [](const nlohmann::json& a) { return open_external_link(a["url"].get<std::string>()); });

  if (sharing == nullptr) return;
  add("demarrer_serveur_wifi", {{"port", ArgumentKind::port}, {"snapshotJson", ArgumentKind::text}},
      [sharing](const nlohmann::json& a) {
        return from_outcome(sharing->start(a["port"].get<int>(), a["snapshotJson"].get<std::string>()));
      });
  add("arreter_serveur_wifi", {}, [sharing](const nlohmann::json&) {
    sharing->stop();
    return CommandReply::success();
  });
  add("etat_serveur_wifi", {}, [sharing](const nlohmann::json&) { return CommandReply::success(sharing->status()); });
  add("maj_snapshot_wifi", {{"snapshotJson", ArgumentKind::text}}, [sharing](const nlohmann::json& a) {
    return from_outcome(sharing->update_snapshot(a["snapshotJson"].get<std::string>()));
  });
  // `acquittes` is optional: an owner that sends it gets again what it has not confirmed.
  add("tirer_mutations_wifi", {}, [sharing](const nlohmann::json& a) {
    auto acknowledged = a.find("acquittes");
    if (acknowledged == a.end()) return CommandReply::success(sharing->pull());
    std::vector<std::string> ids;
    if (acknowledged->is_array()) {
      for (const nlohmann::json& id : *acknowledged) {
        if (!id.is_string()) break;
        ids.push_back(id.get<std::string>());
      }
    }
    if (!acknowledged->is_array() || ids.size() != acknowledged->size()) {
      return CommandReply::failure(
          "L'argument « acquittes » de la commande « tirer_mutations_wifi » doit être une "
          "liste de textes.");
    }
    return CommandReply::success(sharing->pull_acknowledging(ids));
  });
  add("revoquer_session_wifi", {{"token", ArgumentKind::text}}, [sharing](const nlohmann::json& a) {
    sharing->revoke(a["token"].get<std::string>());
    return CommandReply::success();
  });
}

// emplace keeps an existing entry, so adding a name twice leaves the first command.
void CommandTable::add(std::string name, std::vector<ArgumentSpec> arguments, Handler handler) {
  commands_.emplace(std::move(name), Command{std::move(arguments), std::move(handler)});
}

// The map keeps names sorted, so they come back in alphabetical order.
std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  for (const auto& [name, command] : commands_) out.push_back(name);
  return out;
}

// The transparent comparator lets find take the string_view directly. The checks run in order:
// unknown name, non-object arguments, then each spec in declaration order, reporting the first
// failure.
CommandReply CommandTable::invoke(std::string_view name, const nlohmann::json& arguments) const {
  auto it = commands_.find(name);
  if (it == commands_.end()) return CommandReply::failure("Commande inconnue : " + guillemets(name) + ".");
  if (!arguments.is_null() && !arguments.is_object()) {
    return CommandReply::failure("Les arguments de la commande " + guillemets(name) + " doivent former un objet JSON.");
  }
  // null is treated as this shared empty object, so a command with no specs runs, while one with
  // specs reports its first argument as missing.
  static const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& args = arguments.is_null() ? empty : arguments;
  for (const ArgumentSpec& spec : it->second.arguments) {
    auto member = args.find(spec.name);
    if (member == args.end() || !matches(*member, spec.kind)) {
      return CommandReply::failure("L'argument " + guillemets(spec.name) + " de la commande " + guillemets(name) +
                                   " manque ou n'est pas " + expected(spec.kind) + ".");
    }
  }
  // The handler gets the whole object, extra members included.
  return it->second.handler(args);
}

}  // namespace vontar::host
