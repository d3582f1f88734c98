/*
 * Builds the Content-Security-Policy text: content from the page's own origin plus data and blob
 * URLs, and connections only to the listed bridge, asset and web origins and to any loopback port.
 */
#include "host/content_policy.h"

namespace vontar::host {

std::string content_security_policy() {
  return "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; "
         "connect-src 'self' https://www.vontar.example https://vontar.example "
         "vontar-pont: http://pont.vontar.localhost https://pont.vontar.localhost "
         "vontar://orvanel http://orvanel.vontar.localhost https://orvanel.vontar.localhost "
         "http://127.0.0.1:* http://localhost:*";
}

}  // namespace vontar::host
