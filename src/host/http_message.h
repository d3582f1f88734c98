// Just enough HTTP/1.1 for browser mode: one request per connection (every answer closes it).
// Limits: the request line and headers together at most 16 KiB, arriving within 10 seconds; a
// body only with Content-Length (no chunked bodies), at most 64 MiB on the one path that takes
// large bodies (which covers a large PDF in base64) and 64 KiB on any other.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/tcp.h"

namespace vontar::host {

struct HttpRequest {
  std::string method;
  std::string path;                            // the target without its query or fragment
  std::map<std::string, std::string> headers;  // names in lower case; a repeated header: the last
  std::string body;

  std::string header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? std::string() : it->second;
  }
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::map<std::string, std::string> headers;
  std::string body;
  bool head_only = false;  // HEAD: the headers of the answer, no body
};

// The request read from `connection`, or the status to answer with (400, 408, 411, 413, 431)
// when it cannot be read.
struct HttpReadResult {
  std::optional<HttpRequest> request;
  int error_status = 0;
};
struct HttpReadLimits {
  int head_deadline_ms = 10000;      // the whole request line and headers
  std::string large_body_path;       // the path allowed bodies of up to 64 MiB
};
HttpReadResult read_http_request(platform::TcpConnection& connection, const HttpReadLimits& limits);

std::string serialize_http_response(const HttpResponse& response);

}  // namespace vontar::host
