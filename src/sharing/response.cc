// Answer helpers: reasons, the header block and JSON bodies.
#include "sharing/response.h"

namespace vontar::sharing {

// Any code missing here still keeps its number on the status line: 503 is sent as "HTTP/1.1 503
// Internal Server Error".
std::string_view reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 421: return "Misdirected Request";
    case 429: return "Too Many Requests";
    default: return "Internal Server Error";
  }
}

std::string response_head(const Response& response) {
  std::string head;
  // 160 bytes covers the fixed header text plus the numbers; only the content type varies in
  // length.
  head.reserve(160 + response.content_type.size());
  head += "HTTP/1.1 ";
  head += std::to_string(response.status);
  head += ' ';
  head += reason_phrase(response.status);
  head += "\r\nContent-Type: ";
  head += response.content_type;
  head += "\r\nContent-Length: ";
  // The length counts body, tail and trailer together, so it matches what is sent even though the
  // tail is never copied into `body`.
  head += std::to_string(response.body_size());
  head += "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  // Sent only when the body really is a gzip stream.
  if (response.gzip) head += "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\n";
  head += "\r\n";
  return head;
}

// An indent of -1 gives compact output, and ensure_ascii false keeps non-ASCII text as raw UTF-8.
// nlohmann's default object type sorts members by name.
std::string to_json_text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

Response json_response(int status, const json& value) {
  // No shared tail: the whole answer sits in `body`.
  return Response{status, std::string(kJsonType), to_json_text(value), nullptr};
}

Response refusal(int status, std::string_view text) {
  return json_response(status, json{{"ok", false}, {"erreur", std::string(text)}});
}

Response plain_text(int status, std::string body) {
  return Response{status, std::string(kPlainType), std::move(body), nullptr};
}

}  // namespace vontar::sharing
