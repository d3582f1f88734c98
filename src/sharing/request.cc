// The sharing server's view of a request: method, decoded path, query and bearer token.
#include "sharing/request.h"

#include "http/accept_encoding.h"
#include "sharing/text.h"

namespace vontar::sharing {

const http::RequestRules& request_rules() {
  // Built once on first use and shared by every reader this server makes, so each connection
  // applies the same caps from request.h: 65535 bytes of head and 4194304 of body.
  static const http::RequestRules rules{false, kMaxHeadBytes, kMaxBodyBytes, {}, 0};
  return rules;
}

Request from_http(http::Request&& parsed) {
  Request request;
  request.method = ascii_upper(parsed.method);
  std::string_view target = parsed.target;
  // The split happens before decoding, at the first raw "?". So "/a%3Fb?x=1&y=2" keeps the path
  // "/a?b" and the raw query "x=1&y=2", and an encoded "?" never starts the query.
  std::size_t question = target.find('?');
  if (question != std::string_view::npos) {
    request.query = std::string(target.substr(question + 1));
    target = target.substr(0, question);
  }
  request.path = decode_form_value(target);
  for (const http::Header& header : parsed.headers) {
    // Every host header is kept, not just the first, so the routes can check each one.
    if (header.name == "host") request.hosts.push_back(header.value);
    if (header.name != "authorization") continue;
    // A later usable header replaces an earlier token, while a malformed one leaves the earlier
    // token in place.
    if (auto bearer = parse_bearer(header.value)) request.bearer = std::move(*bearer);
  }
  // All accept-encoding headers are joined first, so gzip is judged on their combined text.
  request.accepts_gzip = http::accepts_gzip(http::joined_header(parsed, "accept-encoding"));
  request.content_length = parsed.content_length;
  request.body = std::move(parsed.body);
  return request;
}

std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from) {
  return http::find_head_end(buffer, from);
}

std::size_t parse_content_length(std::string_view value) { return http::lenient_content_length(value, kMaxBodyBytes); }

std::optional<std::string> parse_bearer(std::string_view value) {
  // "Bearer " is 7 bytes, so anything 6 bytes or shorter fails here; the exact text "Bearer "
  // passes and yields an empty token.
  if (value.size() <= 6) return std::nullopt;
  if (value.substr(0, 7) != "Bearer " && value.substr(0, 7) != "bearer ") return std::nullopt;
  return std::string(trim_ascii(value.substr(7)));
}

std::optional<Request> parse_head(std::string_view head) {
  std::optional<http::Request> parsed = http::parse_head(head, request_rules());
  if (!parsed) return std::nullopt;
  return from_http(std::move(*parsed));
}

std::optional<Request> parse_request(std::string_view received) {
  std::optional<http::Request> parsed = http::parse_request(received, request_rules());
  if (!parsed) return std::nullopt;
  return from_http(std::move(*parsed));
}

}  // namespace vontar::sharing
