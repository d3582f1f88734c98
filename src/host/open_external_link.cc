/*
 * Checks the link against two case-sensitive prefixes and only then hands it to the platform
 * opener, turning the opener's error text into the French failure reply.
 */
#include "host/open_external_link.h"

#include "platform/opener.h"

namespace vontar::host {

bool is_allowed_link(const std::string& url) {
  return url.starts_with("https://wa.me/") || url.starts_with("https://www.vontar.example/");
}

CommandReply open_external_link(const std::string& url) {
  if (!is_allowed_link(url)) return CommandReply::failure(kLinkRefusal);
  if (auto error = platform::open_with_default_application(url)) {
    return CommandReply::failure("Ouverture externe impossible : " + *error);
  }
  return CommandReply::success();
}

}  // namespace vontar::host
