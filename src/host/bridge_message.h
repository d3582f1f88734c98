// The bridge's wire form, the same for the window's script messages and for browser mode's
// HTTP calls:
//   call:   {"commande": "<name>", "arguments": {...}}
//   answer: {"ok": true, "valeur": <value or null>}  or  {"ok": false, "erreur": "<texte>"}
// Answers are compact JSON; invalid UTF-8 in a value is replaced, never an error.
#pragma once

#include <string>
#include <string_view>

#include "host/command_table.h"

namespace vontar::host {

// Never throws: a command that throws is answered {"ok": false, "erreur": "Commande impossible : ..."}.
std::string answer_bridge_message(const CommandTable& commands, std::string_view message);
std::string encode_reply(const CommandReply& reply);

}  // namespace vontar::host
