// HTTP/1.1 requests as both of the host's servers read them: one request per connection, its
// header block (request line and headers, up to the blank line) at most `max_head_bytes`, its body
// sized by Content-Length only (never chunked) and at most `max_body_bytes`, or
// `max_large_body_bytes` on the one path allowed large bodies. The deadlines are the caller's.
//
// Two dialects share this parser. Strict (browser mode): the request line is "METHOD target
// HTTP/1.x" with a target starting with "/", every header line has a name and a colon, the length
// is plain digits; a fault is refused with the status to answer (400, 408, 411, 413, 431), or with
// none when nothing arrived. Lenient (the sharing server, which phones of any age reach): the
// request line is its first two words, lines may end with a bare LF, header lines without a colon
// are skipped, an unreadable length is 0 and a longer one is cut to the cap; a fault closes the
// connection without an answer, and a body cut short (deadline, peer done) is taken as it came.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vontar::http {

struct Header {
  std::string name;   // lower-cased
  std::string value;  // trimmed
};

struct Request {
  std::string method;  // as sent
  std::string target;  // as sent, query included
  std::vector<Header> headers;
  std::size_t content_length = 0;
  std::string body;  // at most content_length bytes

  // The value of the last header named `lower_name`; empty when there is none.
  std::string_view header(std::string_view lower_name) const;
  // The target up to its query ("?") or fragment ("#").
  std::string_view path() const;
};

struct RequestRules {
  bool strict = true;
  std::size_t max_head_bytes = 16 * 1024;
  std::size_t max_body_bytes = 64 * 1024;
  std::string large_body_path;  // strict only: this path takes bodies up to max_large_body_bytes
  std::size_t max_large_body_bytes = 0;
};

// Offset just past the first CR LF CR LF in `buffer`, searching from `from`; nothing when absent.
std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from = 0);

// The lenient Content-Length: decimal digits with an optional leading "+", capped at `cap`;
// anything else is 0.
std::size_t lenient_content_length(std::string_view value, std::size_t cap);

// Parses a header block (the bytes before CR LF CR LF). Nothing when it is malformed; `status`
// (when given) then receives the status a strict server answers with.
std::optional<Request> parse_head(std::string_view head, const RequestRules& rules, int* status = nullptr);

// Reads one request from bytes as they arrive.
class RequestReader {
 public:
  enum class Stage { head, body, complete, refused };

  explicit RequestReader(const RequestRules& rules) : rules_(rules) {}

  // Takes the bytes that arrived and returns the stage reached; bytes past the body are dropped.
  Stage feed(std::string_view bytes);
  // The peer has sent all it will (`timed_out` false), or the stage's deadline passed (true).
  Stage end(bool timed_out);

  Stage stage() const { return stage_; }
  // REQUIRES: stage() is complete.
  Request& request() { return request_; }
  // The request line and headers, once read; the body may still be coming.
  // REQUIRES: stage() is body or complete.
  const Request& head() const { return request_; }
  // When refused: the status to answer with, or 0 to close without an answer.
  int refusal_status() const { return refusal_; }

 private:
  Stage refuse(int status);

  const RequestRules& rules_;
  Stage stage_ = Stage::head;
  std::string buffer_;
  Request request_;
  int refusal_ = 0;
};

// Parses everything that arrived on a connection that has ended: the head, then the body cut to
// its declared length. Nothing when the request was refused.
std::optional<Request> parse_request(std::string_view received, const RequestRules& rules);

}  // namespace vontar::http
