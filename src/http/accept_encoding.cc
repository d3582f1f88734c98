// Reading Accept-Encoding.
#include "http/accept_encoding.h"

#include <algorithm>
#include <optional>

namespace vontar::http {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool same_ascii_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A qvalue in thousandths: "0", "0.5", "0.125", "1", "1.000"; nothing when it is not one.
std::optional<int> thousandths(std::string_view text) {
  if (text.empty() || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  int value = (text[0] - '0') * 1000;
  if (text.size() == 1) return value;
  if (text[1] != '.' || text.size() > 5) return std::nullopt;
  int scale = 100;
  for (char c : text.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    value += (c - '0') * scale;
    scale /= 10;
  }
  if (value > 1000) return std::nullopt;
  return value;
}

// The weight of one list element ("gzip;q=0.5" without its coding): 1000 without a q parameter,
// 0 when the q parameter is unreadable. Other parameters are not part of the header; ignored.
int weight(std::string_view parameters) {
  int q = 1000;
  while (!parameters.empty()) {
    std::size_t semicolon = parameters.find(';');
    std::string_view parameter = parameters.substr(0, semicolon);
    parameters = semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
    std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos || !same_ascii_letters(trim(parameter.substr(0, equals)), "q")) continue;
    // Spaces around "=" are not allowed, but a client that wrote "q = 0" still meant a refusal.
    q = thousandths(trim(parameter.substr(equals + 1))).value_or(0);
  }
  return q;
}

}  // namespace

bool accepts_gzip(std::string_view value) {
  std::optional<int> gzip, any;  // the lowest weight given to each
  auto keep_lowest = [](std::optional<int>& slot, int q) { slot = slot ? std::min(*slot, q) : q; };
  while (!value.empty()) {
    std::size_t comma = value.find(',');
    std::string_view element = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    std::size_t semicolon = element.find(';');
    std::string_view coding = trim(element.substr(0, semicolon));
    std::string_view parameters =
        semicolon == std::string_view::npos ? std::string_view() : element.substr(semicolon + 1);
    if (same_ascii_letters(coding, "gzip") || same_ascii_letters(coding, "x-gzip")) {
      keep_lowest(gzip, weight(parameters));
    } else if (coding == "*") {
      keep_lowest(any, weight(parameters));
    }
  }
  // A named gzip wins over "*", whichever comes first.
  if (gzip) return *gzip > 0;
  return any && *any > 0;
}

std::string joined_header(const Request& request, std::string_view lower_name) {
  std::string joined;
  for (const Header& header : request.headers) {
    if (header.name != lower_name) continue;
    if (!joined.empty()) joined += ", ";
    joined += header.value;
  }
  return joined;
}

}  // namespace vontar::http
