// The bridge's wire form: reading a call, running its command, writing the answer.
#include "host/bridge_message.h"

#include <exception>

namespace vontar::host {

std::string encode_reply(const CommandReply& reply) {
  nlohmann::json answer = reply.ok ? nlohmann::json{{"ok", true}, {"valeur", reply.value}}
                                   : nlohmann::json{{"ok", false}, {"erreur", reply.error}};
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

std::string answer_call(const CommandTable& commands, std::string_view message) {
  nlohmann::json call = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (!call.is_object() || !call.contains("commande") || !call["commande"].is_string()) {
    return encode_reply(CommandReply::failure("Appel au pont invalide : le nom de la commande manque."));
  }
  auto arguments = call.find("arguments");
  return encode_reply(
      commands.invoke(call["commande"].get<std::string>(), arguments == call.end() ? nlohmann::json() : *arguments));
}

}  // namespace

std::string answer_bridge_message(const CommandTable& commands, std::string_view message) {
  // Every call from the window and from browser mode comes through here; a command that throws
  // must fail on its own and leave the host running.
  try {
    return answer_call(commands, message);
  } catch (const std::exception& error) {
    return encode_reply(CommandReply::failure(std::string("Commande impossible : ") + error.what()));
  } catch (...) {
    return encode_reply(CommandReply::failure("Commande impossible : erreur inattendue dans l'application."));
  }
}

}  // namespace vontar::host
