// The Host names both servers answer to: an IPv4 address (four decimal numbers of 0 to 255), an
// IPv6 address in brackets, or "localhost", each with or without ":port". A name that DNS resolves
// can be made to resolve to this machine by any web page (DNS rebinding), which would let that
// page's scripts read and call this machine's routes from a visitor's browser; such a Host is
// refused before any route runs. A request without a Host header is not refused: browsers
// always send one, so it does not come from a web page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vontar::http {

// True for an address literal or localhost, with or without a port.
bool is_address_host(std::string_view host);

// True when `host` is an address host, or one of `extra_names` (compared without case, with or
// without a port).
bool is_allowed_host(std::string_view host, const std::vector<std::string>& extra_names = {});

// The names of a comma-separated setting, trimmed and lower-cased, empty ones dropped.
std::vector<std::string> host_names_from_setting(std::string_view setting);

}  // namespace vontar::http
