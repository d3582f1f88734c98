// An answer of the sharing server: status, content type and body. On the wire it is one header
// block (status line, Content-Type, Content-Length, Cache-Control: no-store, Connection: close,
// and for a gzip-coded answer Content-Encoding: gzip and Vary: Accept-Encoding) followed by the
// body; no other header is ever sent. JSON answers are compact, with the members
// of every object in ascending name order.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace vontar::sharing {

using json = nlohmann::json;

inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";
inline constexpr std::string_view kPlainType = "text/plain";
inline constexpr std::string_view kHtmlType = "text/html; charset=utf-8";

struct Response {
  int status = 200;
  std::string content_type;
  // The body is `body`, then `*tail` when set, then `trailer`; the tail lets large answers share
  // bytes built once (the snapshot tables) instead of copying them per request.
  std::string body;
  std::shared_ptr<const std::string> tail;
  bool gzip = false;  // the body is a gzip stream, sent with Content-Encoding: gzip
  std::string trailer{};
  // When set, the answer reports a change that must be on the disk first: called after the lock
  // is released, it waits for that; false (the write failed) turns the answer into an error.
  std::function<bool()> durable{};

  std::size_t body_size() const { return body.size() + (tail ? tail->size() : 0) + trailer.size(); }
  std::string body_text() const { return (tail ? body + *tail : body) + trailer; }
};

// "OK", "No Content", ...; any code without a reason of its own is "Internal Server Error".
std::string_view reason_phrase(int status);

// The status line and headers, up to and including the empty line.
std::string response_head(const Response& response);

// Compact JSON; invalid UTF-8 in a text is written as U+FFFD rather than failing.
std::string to_json_text(const json& value);

Response json_response(int status, const json& value);
// A refusal: {"erreur": text, "ok": false} with its status.
Response refusal(int status, std::string_view text);
Response plain_text(int status, std::string body);

}  // namespace vontar::sharing
