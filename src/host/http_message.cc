// Browser mode's requests and answers.
#include "host/http_message.h"

namespace vontar::host {

namespace {

constexpr std::size_t kMaxHead = 16 * 1024;
// The bridge carries whole files: an encrypted backup of a 20,000-record wedding is about 80 MB
// of base64 (its format writes one byte value per line).
constexpr std::size_t kMaxBody = 256 * 1024 * 1024;
// Only the bridge takes documents; anything else would let one request hold 256 MiB for nothing.
constexpr std::size_t kMaxSmallBody = 64 * 1024;

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 421: return "Misdirected Request";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
  }
  return "Status";
}

}  // namespace

http::RequestRules browser_request_rules(const std::string& large_body_path) {
  return http::RequestRules{true, kMaxHead, kMaxSmallBody, large_body_path, kMaxBody};
}

HttpRequest from_parsed(http::Request&& parsed) {
  HttpRequest request;
  request.method = std::move(parsed.method);
  request.path = std::string(parsed.path());
  for (http::Header& header : parsed.headers) request.headers[header.name] = std::move(header.value);
  request.body = std::move(parsed.body);
  return request;
}

HttpResponse refusal_response(int status) {
  HttpResponse refusal;
  refusal.status = status;
  refusal.body = "Requête refusée.";
  return refusal;
}

std::string serialize_http_response(const HttpResponse& response) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) + "\r\n";
  out += "Content-Type: " + response.content_type + "\r\n";
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  out += "\r\n";
  if (!response.head_only) out += response.body;
  return out;
}

}  // namespace vontar::host
