// Benchmark driver for the sharing server: starts it with a generated snapshot of N guest records
// and one account ("bench", PIN hash of 64 "1", role gestionnaire), prints the server status, then
// serves until killed. The state file goes under the folder given as third argument.
// While it serves it reads lines on its standard input, as an owner device's pulls: "tirer" pulls
// the pending mutations (tirer_mutations_wifi), "tirer" followed by a JSON list of op_uuid pulls
// with that acknowledgement; each answer is printed on one line.
// Usage: sharing_bench_server <first port> <records> <state folder>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "sharing/response.h"
#include "sharing/runtime.h"

using namespace vontar::sharing;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <first port> <records> <state folder>\n", argv[0]);
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int records = std::atoi(argv[2]);
  const std::string folder = argv[3];

  json guests = json::array();
  for (int i = 0; i < records; ++i) {
    guests.push_back({{"id", "a3f1c2d4-0000-4000-8000-" + std::to_string(100000000000 + i)},
                      {"nom", "Mbemba"},
                      {"prenom", "Invité " + std::to_string(i)},
                      {"telephone", "+242 06 123 45 67"},
                      {"categorie", "Famille de la mariée"},
                      {"confirmation", i % 3 == 0 ? "Confirmé" : "En attente"},
                      {"table_numero", i % 40},
                      {"notes", "Arrive la veille, hébergé chez l'oncle."},
                      {"version_enregistrement", 1 + i % 5},
                      {"op_uuid", "0b7e4f6a-1111-4222-8333-" + std::to_string(200000000000 + i)},
                      {"cree_le", "2026-01-01T10:00:00.000Z"},
                      {"modifie_le", "2026-01-02T10:00:00.000Z"},
                      {"est_exemple", false},
                      {"est_formation", false}});
  }
  json snapshot = {
      {"app_nom", "VONTAR Orvanel Pro"},
      {"app_version", "1.0.1"},
      {"identifiant_paquet", "com.vontar.orvanel"},
      {"structure", {{"nomOrganisme", "Famille Mbemba"}, {"pays", "Congo"}}},
      {"comptes", json::array({{{"id", "c-bench"},
                                {"identifiant", "bench"},
                                {"actif", true},
                                {"role", "gestionnaire"},
                                {"pin_hash_hex", std::string(64, '1')},
                                {"premier_acces", false}}})},
      {"invitations", json::array()},
      {"tables", {{"invites", guests}, {"prestataires", json::array()}, {"ceremonies_mariage", json::array()}}},
      {"tombstones", json::array()}};

  RuntimeOptions options;
  options.environment = [folder](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "LOCALAPPDATA") return folder;
    return std::nullopt;
  };
  auto runtime = make_sharing_runtime(std::move(options));
  auto started = runtime->start(port, to_json_text(snapshot));
  if (!started.ok) {
    std::fprintf(stderr, "%s\n", started.text.c_str());
    return 1;
  }
  std::printf("%s\n", started.text.c_str());
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("tirer", 0) != 0) continue;
    std::string answer;
    if (line.size() <= 6) {
      answer = runtime->pull();
    } else {
      std::vector<std::string> acknowledged;
      json list = json::parse(line.substr(6), nullptr, false);
      if (list.is_array()) {
        for (const json& id : list) {
          if (id.is_string()) acknowledged.push_back(id.get<std::string>());
        }
      }
      answer = runtime->pull_acknowledging(acknowledged);
    }
    std::printf("%s\n", answer.c_str());
    std::fflush(stdout);
  }
  while (true) std::this_thread::sleep_for(std::chrono::hours(1));
}
