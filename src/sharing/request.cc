// Request parsing: header block, request line, target decoding, the two headers used, body.
#include "sharing/request.h"

#include "sharing/text.h"

namespace vontar::sharing {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Next line of `text` from `pos` (LF ends a line; a CR just before it is dropped).
std::string_view next_line(std::string_view text, std::size_t& pos) {
  std::size_t end = text.find('\n', pos);
  std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
  pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::optional<std::size_t> find_head_end(std::string_view buffer, std::size_t from) {
  std::size_t at = buffer.find("\r\n\r\n", from);
  if (at == std::string_view::npos) return std::nullopt;
  return at + 4;
}

std::size_t parse_content_length(std::string_view value) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  if (value.empty()) return 0;
  std::size_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    if (n <= kMaxBodyBytes) n = n * 10 + static_cast<std::size_t>(c - '0');
  }
  return n > kMaxBodyBytes ? kMaxBodyBytes : n;
}

std::optional<std::string> parse_bearer(std::string_view value) {
  if (value.size() <= 6) return std::nullopt;
  if (value.substr(0, 7) != "Bearer " && value.substr(0, 7) != "bearer ") return std::nullopt;
  return std::string(trim_ascii(value.substr(7)));
}

std::optional<Request> parse_head(std::string_view head) {
  std::size_t pos = 0;
  std::string_view line = next_line(head, pos);
  std::string_view words[2];
  std::size_t count = 0, i = 0;
  while (count < 2 && i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) words[count++] = line.substr(start, i - start);
  }
  if (count < 2) return std::nullopt;

  Request request;
  request.method = ascii_upper(words[0]);
  std::string_view target = words[1];
  std::size_t question = target.find('?');
  if (question != std::string_view::npos) {
    request.query = std::string(target.substr(question + 1));
    target = target.substr(0, question);
  }
  request.path = decode_form_value(target);

  while (pos <= head.size()) {
    std::string_view header = next_line(head, pos);
    if (header.empty()) break;
    std::size_t colon = header.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = ascii_lower(trim_ascii(header.substr(0, colon)));
    std::string_view value = trim_ascii(header.substr(colon + 1));
    if (name == "authorization") {
      if (auto bearer = parse_bearer(value)) request.bearer = std::move(*bearer);
    } else if (name == "content-length") {
      request.content_length = parse_content_length(value);
    }
  }
  return request;
}

std::optional<Request> parse_request(std::string_view received) {
  auto end = find_head_end(received);
  if (!end) return std::nullopt;
  auto request = parse_head(received.substr(0, *end - 4));
  if (!request) return std::nullopt;
  std::string_view body = received.substr(*end);
  request->body = std::string(body.substr(0, request->content_length));
  return request;
}

}  // namespace vontar::sharing
