#include "host/http_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

namespace vontar::host {

namespace {

constexpr std::size_t kMaxHead = 16 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;
// Only the bridge takes documents; anything else would let one request hold 64 MiB for nothing.
constexpr std::size_t kMaxSmallBody = 64 * 1024;

std::string trim(std::string s) {
  auto space = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && space(s[i])) ++i;
  return s.substr(i);
}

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
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
  }
  return "Status";
}

}  // namespace

HttpReadResult read_http_request(platform::TcpConnection& connection, const HttpReadLimits& limits) {
  using Clock = std::chrono::steady_clock;
  // Each read has its own time-out; this one keeps a client sending a byte now and then from
  // holding the connection for ever.
  const auto deadline = Clock::now() + std::chrono::milliseconds(limits.head_deadline_ms);
  std::string data;
  std::size_t head_end;
  while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHead) return {std::nullopt, 431};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {std::nullopt, data.empty() ? 0 : 408};
    long n = connection.read_some(data, kMaxHead + 4 - data.size() + 1, static_cast<int>(left));
    if (n == 0) return {std::nullopt, data.empty() ? 0 : 400};
    if (n < 0) return {std::nullopt, data.empty() ? 0 : 408};
  }
  if (head_end > kMaxHead) return {std::nullopt, 431};

  HttpRequest request;
  std::size_t line_end = data.find("\r\n");
  const std::string line = data.substr(0, line_end);
  std::size_t sp1 = line.find(' '), sp2 = line.rfind(' ');
  if (sp1 == std::string::npos || sp2 == sp1) return {std::nullopt, 400};
  request.method = line.substr(0, sp1);
  std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  if (!line.substr(sp2 + 1).starts_with("HTTP/1.") || target.empty() || target[0] != '/') {
    return {std::nullopt, 400};
  }
  request.path = target.substr(0, target.find_first_of("?#"));

  for (std::size_t pos = line_end + 2; pos < head_end;) {
    std::size_t end = data.find("\r\n", pos);
    std::string header = data.substr(pos, end - pos);
    pos = end + 2;
    std::size_t colon = header.find(':');
    if (colon == std::string::npos || colon == 0) return {std::nullopt, 400};
    std::string name = header.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    request.headers[name] = trim(header.substr(colon + 1));
  }

  if (request.headers.count("transfer-encoding")) return {std::nullopt, 411};
  std::size_t length = 0;
  if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
    const std::string& text = it->second;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
    if (ec != std::errc() || ptr != text.data() + text.size()) return {std::nullopt, 400};
    if (length > (request.path == limits.large_body_path ? kMaxBody : kMaxSmallBody)) return {std::nullopt, 413};
  }
  request.body = data.substr(head_end + 4);
  while (request.body.size() < length) {
    long n = connection.read_some(request.body, length - request.body.size());
    if (n <= 0) return {std::nullopt, n == 0 ? 400 : 408};
  }
  request.body.resize(length);
  return {std::move(request), 0};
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
