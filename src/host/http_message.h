// Browser mode's requests and answers: one request per connection (every answer closes it), read
// by the host's one request parser (http/request_reader.h) in its strict dialect. Limits: the
// request line and headers together at most 16 KiB, arriving within 10 seconds; a body only with
// Content-Length (no chunked bodies), at most 256 MiB on the one path that takes large bodies
// (which covers a large PDF in base64) and 64 KiB on any other, arriving within 30 seconds.
#pragma once

#include <map>
#include <string>

#include "http/request_reader.h"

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

// The parser's rules for browser mode; `large_body_path` is the one path allowed 256 MiB.
http::RequestRules browser_request_rules(const std::string& large_body_path);

// Browser mode's view of a parsed request; the body is moved out of it.
HttpRequest from_parsed(http::Request&& parsed);

// The answer to a request the parser refused with `status` (400, 408, 411, 413, 431).
HttpResponse refusal_response(int status);

std::string serialize_http_response(const HttpResponse& response);

}  // namespace vontar::host
