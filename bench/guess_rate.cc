// How many invitation codes a guesser gets checked, from one address and from many.
//   guess_rate simulate              one hour of a tireless guesser through the real join route,
//                                    with a simulated clock: it retries each address as soon as
//                                    the throttle lets it (every wait taken from the throttle)
//   guess_rate measure <port> <seconds> <addresses>
//                                    wrong codes sent over loopback sockets to a running sharing
//                                    server (sharing_bench_server of any build) from <addresses>
//                                    local addresses in turn, one connection each; prints the codes
//                                    checked (404) and refused (429) and the checked rate per hour
// Run `measure` inside `unshare -n` (bench/guess_rate.sh does).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

#include "platform/tcp.h"
#include "sharing/exchange.h"
#include "sharing/route_context.h"
#include "sharing/sign_in.h"

using namespace vontar::sharing;

namespace {

std::string address(int i) { return "127.0." + std::to_string(1 + i / 250) + "." + std::to_string(1 + i % 250); }

std::string code(long i) {
  char text[8];
  std::snprintf(text, sizeof text, "%06ld", 100000 + i % 900000);
  return text;
}

// Codes checked in `hours` by `addresses` addresses, each retrying the moment it may.
long simulate(int addresses, int hours) {
  SharingState state;
  std::int64_t now = 1'767'225'600'000;
  RouteContext context;
  context.now_ms = [&now] { return now; };
  const std::int64_t end = now + hours * 3'600'000LL;
  using Turn = std::pair<std::int64_t, int>;  // when, which address
  std::priority_queue<Turn, std::vector<Turn>, std::greater<>> turns;
  for (int i = 0; i < addresses; ++i) turns.push({now, i});
  long checked = 0, sent = 0;
  while (!turns.empty()) {
    auto [at, who] = turns.top();
    turns.pop();
    if (at >= end) break;
    now = at;
    const std::string client = address(who), guess = code(sent++);
    Response r = join_route(state, json{{"code", guess}}, context, client);
    if (r.status == 404) {
      ++checked;
      turns.push({now + 1, who});  // a fast phone: one try a millisecond
    } else {
      turns.push({now + state.throttle.wait(client, "code:" + code(sent), now).value_or(ThrottleWait{1}).ms, who});
    }
  }
  return checked;
}

int measure(int port, double seconds, int addresses) {
  const std::string body_start = "{\"code\":\"", body_end = "\"}";
  long checked = 0, refused = 0, other = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0;; ++i) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed >= seconds) break;
    const std::string from = address(static_cast<int>(i % addresses));
    auto connection = vontar::platform::connect_loopback(static_cast<std::uint16_t>(port), from.c_str());
    if (!connection) {
      ++other;
      continue;
    }
    const std::string body = body_start + code(i) + body_end;
    connection->write_all("POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n" + body);
    std::string answer;
    while (connection->read_some(answer, 4096) > 0) {
    }
    const std::string status = answer.size() > 12 ? answer.substr(9, 3) : "";
    if (status == "404") {
      ++checked;
    } else if (status == "429") {
      ++refused;
    } else {
      ++other;
    }
  }
  std::printf(
      "%d address(es), %.0f s: %ld codes checked, %ld refused (429), %ld other; %.0f checked per hour at this rate\n",
      addresses, seconds, checked, refused, other, checked * 3600.0 / seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "simulate") {
    for (int addresses : {1, 250}) {
      std::printf("%3d address(es): %ld codes checked in the first hour, %ld in ten hours\n", addresses,
                  simulate(addresses, 1), simulate(addresses, 10));
    }
    return 0;
  }
  if (mode == "measure" && argc == 5) return measure(std::atoi(argv[2]), std::atof(argv[3]), std::atoi(argv[4]));
  std::fprintf(stderr, "usage: %s simulate | measure <port> <seconds> <addresses>\n", argv[0]);
  return 2;
}
