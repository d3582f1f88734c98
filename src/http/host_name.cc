// Address literals, localhost and the names a setting adds.
#include "http/host_name.h"

#include <algorithm>

namespace vontar::http {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string lower(std::string_view text) {
  std::string out(text);
  // ASCII-only lower-casing: bytes outside A–Z, including UTF-8, are left as they are.
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return out;
}

bool is_port(std::string_view text) {
  // One to five digits, so "99999" passes; the value is not compared with 65535.
  return !text.empty() && text.size() <= 5 && std::all_of(text.begin(), text.end(), is_digit);
}

// Splits "name:port" (a port made of digits); the name alone when there is no such port.
std::string_view without_port(std::string_view host) {
  // The last colon splits, so "localhost:8080" gives "localhost", while "a:b" keeps the whole host
  // because "b" is not digits.
  const std::size_t colon = host.rfind(':');
  if (colon == std::string_view::npos || !is_port(host.substr(colon + 1))) return host;
  return host.substr(0, colon);
}

bool is_ipv4(std::string_view text) {
  int parts = 0;
  while (true) {
    std::size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), is_digit)) return false;
    // A part has at most three digits, so stoi cannot overflow; "256" is refused and "010" reads
    // as 10.
    if (std::stoi(std::string(part)) > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  // Exactly four parts are needed, so "1.2.3" and "1.2.3.4.5" fail; an empty part, as in "1..2.3"
  // or after a trailing dot, fails the size check.
  return parts == 4;
}

// Hexadecimal groups and colons (an IPv4 tail allowed), as written between brackets. No DNS name
// holds a colon, which is all this has to tell apart.
bool is_ipv6(std::string_view text) {
  // At least two colons are required, so "name:port" never passes; only hex digits, colons and
  // dots are checked, not the number of groups.
  if (text.size() < 2 || text.size() > 45 || std::count(text.begin(), text.end(), ':') < 2) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return is_hex(c) || c == ':' || c == '.'; });
}

}  // namespace

bool is_address_host(std::string_view host) {
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    std::string_view after = host.substr(close + 1);
    // After "]" only nothing or ":" plus digits may follow, so "[::1]:8080" passes and "[::1]x"
    // fails.
    if (!after.empty() && !(after.front() == ':' && is_port(after.substr(1)))) return false;
    return is_ipv6(host.substr(1, close - 1));
  }
  const std::string_view name = without_port(host);
  return is_ipv4(name) || lower(name) == "localhost";
}

bool is_allowed_host(std::string_view host, const std::vector<std::string>& extra_names) {
  if (is_address_host(host)) return true;
  const std::string name = lower(without_port(host));
  // Entries are compared as stored, and host_names_from_setting stores them lower-cased to match
  // the lower-cased host; a Host such as ":80" leaves an empty name, which never matches.
  return !name.empty() && std::find(extra_names.begin(), extra_names.end(), name) != extra_names.end();
}

std::vector<std::string> host_names_from_setting(std::string_view setting) {
  std::vector<std::string> names;
  while (!setting.empty()) {
    const std::size_t comma = setting.find(',');
    std::string_view name = setting.substr(0, comma);
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    // Example: " A.example, ,b" gives "a.example" and "b"; the blank middle entry is dropped.
    if (!name.empty()) names.push_back(lower(name));
    if (comma == std::string_view::npos) break;
    setting.remove_prefix(comma + 1);
  }
  return names;
}

}  // namespace vontar::http
