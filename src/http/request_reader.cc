// The request parser of both servers: header block, request line, headers, body.
#include "http/request_reader.h"

#include <charconv>

namespace vontar::http {
namespace {

// Lenient parsing splits and trims on any ASCII white space, CR and LF included.
bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view text, bool (*space)(char)) {
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Strict header values are trimmed of space and tab only.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Next line of `text` from `pos` (LF ends a line; a CR just before it is dropped).
std::string_view next_line(std::string_view text, std::size_t& pos) {
  std::size_t end = text.find('\n', pos);
  std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
  // With no LF left, pos goes one past the end, so the caller's `pos <= head.size()` loop stops
  // after this last line.
  pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::optional<Request> parse_lenient_head(std::string_view head, const RequestRules& rules) {
  std::size_t pos = 0;
  std::string_view line = next_line(head, pos);
  std::string_view words[2];
  std::size_t count = 0, i = 0;
  // Only the first two words are taken, whatever white space separates them; no version is read,
  // so "GET /" alone is accepted.
  while (count < 2 && i < line.size()) {
    while (i < line.size() && is_ascii_space(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_ascii_space(line[i])) ++i;
    if (i > start) words[count++] = line.substr(start, i - start);
  }
  if (count < 2) return std::nullopt;

  Request request;
  request.method = std::string(words[0]);
  request.target = std::string(words[1]);
  while (pos <= head.size()) {
    std::string_view header = next_line(head, pos);
    if (header.empty()) break;
    std::size_t colon = header.find(':');
    if (colon == std::string_view::npos) continue;
    Header h{lower(trim(header.substr(0, colon), is_ascii_space)),
             std::string(trim(header.substr(colon + 1), is_ascii_space))};
    // Each content-length header overwrites the last one read, and its value is capped at
    // max_body_bytes, since the large-body path is strict only.
    if (h.name == "content-length") request.content_length = lenient_content_length(h.value, rules.max_body_bytes);
    request.headers.push_back(std::move(h));
  }
  return request;
}

std::optional<Request> parse_strict_head(std::string_view head, const RequestRules& rules, int& status) {
  status = 400;
  // Strict lines end only at CR LF; a bare LF stays inside the line's text.
  std::size_t line_end = head.find("\r\n");
  std::string_view line = head.substr(0, line_end);
  // The first and last spaces split the line, so the version is the last word; "GET /" has one
  // space and is refused with 400.
  std::size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
  if (sp1 == std::string_view::npos || sp2 == sp1) return std::nullopt;
  Request request;
  request.method = std::string(line.substr(0, sp1));
  request.target = std::string(line.substr(sp1 + 1, sp2 - sp1 - 1));
  if (!line.substr(sp2 + 1).starts_with("HTTP/1.") || request.target.empty() || request.target[0] != '/') {
    return std::nullopt;
  }
  if (line_end != std::string_view::npos) {
    std::string_view rest = head.substr(line_end + 2);
    while (!rest.empty()) {
      std::size_t end = rest.find("\r\n");
      std::string_view header = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      std::size_t colon = header.find(':');
      // A header line without a colon, or with an empty name, refuses the whole request with 400.
      if (colon == std::string_view::npos || colon == 0) return std::nullopt;
      request.headers.push_back(
          {lower(header.substr(0, colon)), std::string(trim(header.substr(colon + 1), is_blank))});
    }
  }

  for (const Header& h : request.headers) {
    // Any Transfer-Encoding, whatever its value, gives 411 before Content-Length is looked at.
    if (h.name == "transfer-encoding") {
      status = 411;
      return std::nullopt;
    }
  }
  for (const Header& h : request.headers) {
    if (h.name != "content-length") continue;
    std::size_t length = 0;
    const std::string& text = h.value;
    // from_chars takes plain digits only: "+5", " 5" and "5x" give 400, as does a value beyond
    // size_t. With several Content-Length headers, any unreadable one refuses, and otherwise the
    // last one counts.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    request.content_length = length;
  }
  // The path is compared, not the target, so the large path with a query still gets the large
  // limit.
  const bool large = !rules.large_body_path.empty() && request.path() == rules.large_body_path;
  if (request.content_length > (large ? rules.max_large_body_bytes : rules.max_body_bytes)) {
    status = 413;
    return std::nullopt;
  }
  status = 0;
  return request;
}

}  // namespace

std::string_view Request::header(std::string_view lower_name) const {
  // Searching from the end returns the last header with that name.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    if (it->name == lower_name) return it->value;
  }
  return {};
}

std::string_view Request::path() const {
  std::string_view t = target;
  // When neither "?" nor "#" appears, substr(0, npos) keeps the whole target.
  return t.substr(0, t.find_first_of("?#"));
}

std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from) {
  std::size_t at = buffer.find("\r\n\r\n", from);
  if (at == std::string_view::npos) return std::nullopt;
  // Example: "GET / HTTP/1.1\r\n\r\n" finds the terminator at 14 and returns 18.
  return at + 4;
}

std::size_t lenient_content_length(std::string_view value, std::size_t cap) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  if (value.empty()) return 0;
  std::size_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    // Once n passes cap it stops growing. With cap 65536, "999999" stops at 99999, and the
    // function returns 65536.
    if (n <= cap) n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n > cap ? cap : n;
}

std::optional<Request> parse_head(std::string_view head, const RequestRules& rules, int* status) {
  int refused = 0;
  std::optional<Request> request =
      rules.strict ? parse_strict_head(head, rules, refused) : parse_lenient_head(head, rules);
  // On success the status is 0; the lenient dialect always leaves refused at 0.
  if (status) *status = request ? 0 : refused;
  return request;
}

RequestReader::Stage RequestReader::refuse(int status) {
  // Lenient refusals always keep 0, which means the connection is closed without an answer.
  refusal_ = rules_.strict ? status : 0;
  buffer_.clear();
  return stage_ = Stage::refused;
}

RequestReader::Stage RequestReader::feed(std::string_view bytes) {
  if (stage_ == Stage::head) {
    // The terminator may straddle two arrivals, so the search backs up three bytes.
    const std::size_t scanned = buffer_.size() >= 3 ? buffer_.size() - 3 : 0;
    buffer_.append(bytes);
    std::optional<std::size_t> end = find_head_end(buffer_, scanned);
    if (!end) {
      // The +3 lets the terminator's first three bytes sit past the limit before the rest arrives.
      if (buffer_.size() > rules_.max_head_bytes + 3) return refuse(431);
      return stage_;
    }
    // *end - 4 is the header block's length without its terminator.
    if (*end - 4 > rules_.max_head_bytes) return refuse(431);
    int status = 0;
    std::optional<Request> head = parse_head(std::string_view(buffer_).substr(0, *end - 4), rules_, &status);
    if (!head) return refuse(status);
    request_ = std::move(*head);
    std::string_view rest = std::string_view(buffer_).substr(*end);
    // Bytes that arrived with the head start the body, cut to content_length; anything past it is
    // dropped.
    request_.body.assign(rest.substr(0, request_.content_length));
    buffer_.clear();
    buffer_.shrink_to_fit();
    stage_ = Stage::body;
  } else if (stage_ == Stage::body) {
    // This cannot underflow, because the stage turns complete as soon as the body reaches
    // content_length.
    request_.body.append(bytes.substr(0, request_.content_length - request_.body.size()));
  }
  // A content_length of 0 completes right after the head.
  if (stage_ == Stage::body && request_.body.size() >= request_.content_length) stage_ = Stage::complete;
  return stage_;
}

RequestReader::Stage RequestReader::end(bool timed_out) {
  // If nothing at all arrived, the status is 0 and the connection closes without an answer, even
  // in strict mode; a partial head gives 408 on timeout and 400 when the peer finished.
  if (stage_ == Stage::head) return refuse(buffer_.empty() ? 0 : timed_out ? 408 : 400);
  if (stage_ == Stage::body) {
    // In strict mode a short body is refused; lenient mode keeps what came and treats it as
    // complete.
    if (rules_.strict) return refuse(timed_out ? 408 : 400);
    stage_ = Stage::complete;
  }
  return stage_;
}

std::optional<Request> parse_request(std::string_view received, const RequestRules& rules) {
  RequestReader reader(rules);
  reader.feed(received);
  // end(false) is used, so a partial head here gives 400 and never 408.
  if (reader.end(false) != RequestReader::Stage::complete) return std::nullopt;
  return std::move(reader.request());
}

}  // namespace vontar::http
