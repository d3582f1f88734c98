// Limits a request must respect: its header block (request line and headers, up to the blank
// line) holds at most 65535 bytes and arrives within 10 seconds; its body is cut to the declared
// content-length, itself capped at 4 MiB (4194304 bytes), and arrives within 30 seconds after it.
// One request per connection; a malformed head gets no answer at all. The bytes are read by the
// host's one request parser (http/request_reader.h) in its lenient dialect, which old phones need.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/request_reader.h"

namespace vontar::sharing {

inline constexpr std::size_t kMaxHeadBytes = 65535;
inline constexpr std::size_t kMaxBodyBytes = 4194304;

// The parser's rules for this server.
const http::RequestRules& request_rules();

// A request as the routes see it.
struct Request {
  std::string method;  // upper-cased (ASCII)
  std::string path;    // decoded like a form value, valid UTF-8
  std::string query;   // raw text after the first "?"
  std::string bearer;  // from the last usable `authorization` header; empty when none
  std::size_t content_length = 0;
  std::string body;
  bool accepts_gzip = false;       // every `accept-encoding` header together takes gzip
  std::string client;              // the address the connection came from, e.g. "192.168.1.20"
  std::vector<std::string> hosts;  // the value of each `host` header, in order
};

// The routes' view of a parsed request; the body is moved out of it.
Request from_http(http::Request&& parsed);

// Offset just past the first CR LF CR LF in `buffer`, searching from `from`; nothing when absent.
std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from = 0);

// Parses a header block (the bytes before CR LF CR LF). Nothing when the request line has fewer
// than two words. The body is left empty.
std::optional<Request> parse_head(std::string_view head);

// `content-length` value: decimal digits with an optional leading "+", capped at 4194304;
// anything else is 0.
std::size_t parse_content_length(std::string_view value);

// `authorization` value: the token after "Bearer " or "bearer ", trimmed; nothing when the value
// is not of that form.
std::optional<std::string> parse_bearer(std::string_view value);

// Parses everything that arrived on a connection that has ended: the head, then the body cut to
// its declared length. Nothing when the head is incomplete or malformed.
std::optional<Request> parse_request(std::string_view received);

}  // namespace vontar::sharing
