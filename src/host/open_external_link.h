// ouvrir_url_externe: opens a link in the default browser or the WhatsApp application, only
// when it begins, exactly and case-sensitively, with an allowed prefix:
//   "https://wa.me/"                 WhatsApp's click-to-chat links
//   "https://www.vontar.example/"    the maker's web site
// A link equal to a prefix is accepted. Anything else is refused with kLinkRefusal and
// nothing is started. Success: null. Failure to start the opener:
// "Ouverture externe impossible : <system>".
#pragma once

#include <string>

#include "host/command_reply.h"

namespace vontar::host {

inline constexpr const char* kLinkRefusal = "Seule l'ouverture volontaire de WhatsApp est autorisée.";

bool is_allowed_link(const std::string& url);
CommandReply open_external_link(const std::string& url);

}  // namespace vontar::host
