// The command table: argument checks before any command runs, the bridge's wire form, and
// the sharing commands present only with a sharing runtime.
#include "host/command_table.h"

#include <gtest/gtest.h>

#include "host/bridge_message.h"
#include "test_support.h"

namespace {

using nlohmann::json;
using vontar::host::CommandTable;
using vontar::host::Outcome;

// The six sharing commands, in sorted order; the table has them only when it is given a runtime.
const std::vector<std::string> kSharingCommands = {"arreter_serveur_wifi",  "demarrer_serveur_wifi",
                                                   "etat_serveur_wifi",     "maj_snapshot_wifi",
                                                   "revoquer_session_wifi", "tirer_mutations_wifi"};

// Records the calls it gets, so that the routing of each command can be checked; the sharing
// server itself is tested in tests/host/sharing.
class RecordingRuntime : public vontar::host::SharingRuntime {
 public:
  // Each call is recorded as one text, in order, so a test can compare the whole sequence.
  std::vector<std::string> calls;
  Outcome start(int port, const std::string& snapshot) override {
    calls.push_back("start " + std::to_string(port) + " " + snapshot);
    // A snapshot of "!" makes start fail with a parse-style message; any other snapshot succeeds.
    return snapshot == "!" ? Outcome::failure("Snapshot JSON invalide : x") : Outcome::success(R"({"actif":true})");
  }
  void stop() override { calls.push_back("stop"); }
  // The comma operator records the call, then returns the JSON text.
  std::string status() override { return calls.push_back("status"), R"({"actif":false})"; }
  Outcome update_snapshot(const std::string& s) override {
    calls.push_back("update " + s);
    return Outcome::success(R"({"ok":true,"revision":3})");
  }
  std::string pull() override { return calls.push_back("pull"), R"({"mutations":[]})"; }
  std::string pull_acknowledging(const std::vector<std::string>& acknowledged) override {
    std::string call = "pull acknowledging";
    for (const std::string& id : acknowledged) call += " " + id;
    return calls.push_back(call), R"({"mutations":[]})";
  }
  void revoke(const std::string& token) override { calls.push_back("revoke " + token); }
};

// Without a runtime, names() gives just the two system commands, sorted, and a sharing command is
// answered as unknown.
TEST(CommandTable, WithoutSharingRuntimeOnlyTheSystemCommandsExist) {
  CommandTable table(nullptr);
  EXPECT_EQ(table.names(), (std::vector<std::string>{"enregistrer_fichier_local", "ouvrir_url_externe"}));
  auto reply = table.invoke("etat_serveur_wifi", json::object());
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "Commande inconnue : « etat_serveur_wifi ».");
}

TEST(CommandTable, RefusesMissingOrMistypedArgumentsBeforeRunning) {
  vontar::testing::TempDir home;
  vontar::testing::ScopedEnv env{{"USERPROFILE", home.path().string()}};
  CommandTable table(nullptr);
  // A complete, valid set of arguments; each case breaks one of them, by removing it or by giving
  // it the wrong type.
  const json good = {{"dossierApp", "V"}, {"nomFichier", "a.pdf"}, {"contenuBase64", "QUJD"}, {"ouvrirApres", false}};
  struct Case {
    const char* remove;
    const char* key;
    json value;
    std::string expected;
  };
  const Case cases[] = {
      {"nomFichier", nullptr, nullptr,
       "L'argument « nomFichier » de la commande « enregistrer_fichier_local » manque ou n'est pas un texte."},
      {nullptr, "contenuBase64", 12,
       "L'argument « contenuBase64 » de la commande « enregistrer_fichier_local » manque ou n'est pas un texte."},
      {nullptr, "ouvrirApres", "true",
       "L'argument « ouvrirApres » de la commande « enregistrer_fichier_local » manque ou n'est pas un booléen "
       "(true ou false)."},
      {nullptr, "dossierApp", nullptr,
       "L'argument « dossierApp » de la commande « enregistrer_fichier_local » manque ou n'est pas un texte."},
  };
  for (const Case& c : cases) {
    json args = good;
    // Each case works on its own copy of good, so one case's change does not leak into the next.
    if (c.remove) args.erase(c.remove);
    if (c.key) args[c.key] = c.value;
    auto reply = table.invoke("enregistrer_fichier_local", args);
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, c.expected);
  }
  // No Documents directory means none of the refused calls wrote anything.
  EXPECT_FALSE(std::filesystem::exists(home.path() / "Documents")) << "a refused call ran";

  // Arguments that are not a JSON object are refused as a whole, before any single argument is
  // read.
  auto not_object = table.invoke("ouvrir_url_externe", json::array({"https://wa.me/"}));
  EXPECT_EQ(not_object.error, "Les arguments de la commande « ouvrir_url_externe » doivent former un objet JSON.");

  // Unknown extra arguments are ignored: the call still succeeds.
  json extra = good;
  extra["inconnu"] = 1;
  EXPECT_TRUE(table.invoke("enregistrer_fichier_local", extra).ok);
}

TEST(CommandTable, RoutesTheSharingCommandsToTheRuntime) {
  RecordingRuntime runtime;
  CommandTable table(&runtime);
  for (const auto& name : kSharingCommands) EXPECT_TRUE(table.has(name)) << name;

  // The runtime's JSON text is passed back as a string value, not parsed into an object.
  auto started = table.invoke("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", "{}"}});
  EXPECT_TRUE(started.ok);
  EXPECT_EQ(started.value, R"({"actif":true})");  // a JSON text, which the page parses
  auto failed = table.invoke("demarrer_serveur_wifi", {{"port", 47820}, {"snapshotJson", "!"}});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.error, "Snapshot JSON invalide : x");
  EXPECT_TRUE(table.invoke("arreter_serveur_wifi", nullptr).value.is_null());
  EXPECT_EQ(table.invoke("etat_serveur_wifi", json::object()).value, R"({"actif":false})");
  EXPECT_EQ(table.invoke("maj_snapshot_wifi", {{"snapshotJson", "{\"a\":1}"}}).value, R"({"ok":true,"revision":3})");
  EXPECT_EQ(table.invoke("tirer_mutations_wifi", nullptr).value, R"({"mutations":[]})");
  EXPECT_TRUE(table.invoke("revoquer_session_wifi", {{"token", "abc"}}).ok);
  // The failed start is recorded too: its arguments were valid, so the runtime ran and the failure
  // came from it.
  EXPECT_EQ(runtime.calls, (std::vector<std::string>{"start 0 {}", "start 47820 !", "stop", "status",
                                                     "update {\"a\":1}", "pull", "revoke abc"}));

  // The port must be a whole number from 0 to 65535: a negative, 65536, a fraction, a text and
  // null are each refused.
  for (json port : {json(-1), json(65536), json(47820.5), json("47820"), json(nullptr)}) {
    auto reply = table.invoke("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", "{}"}});
    EXPECT_EQ(reply.error,
              "L'argument « port » de la commande « demarrer_serveur_wifi » manque ou n'est pas un nombre entier "
              "de 0 à 65535.")
        << port;
  }
  // Still seven calls, so every refused port stopped before the runtime.
  EXPECT_EQ(runtime.calls.size(), 7u) << "a refused call reached the runtime";

  // The owner's acknowledgement is optional, and must be a list of texts when given.
  EXPECT_TRUE(table.invoke("tirer_mutations_wifi", {{"acquittes", json::array()}}).ok);
  EXPECT_TRUE(table.invoke("tirer_mutations_wifi", {{"acquittes", {"op-1", "op-2"}}}).ok);
  // A single text, a list holding a number, and null are refused; null is not treated like an
  // absent argument.
  for (json wrong : {json("op-1"), json({"op-1", 2}), json(nullptr)}) {
    EXPECT_EQ(table.invoke("tirer_mutations_wifi", {{"acquittes", wrong}}).error,
              "L'argument « acquittes » de la commande « tirer_mutations_wifi » doit être une liste de textes.");
  }
  // Only the two accepted acknowledgements reached the runtime, each with its identifiants in
  // order.
  EXPECT_EQ(std::vector<std::string>(runtime.calls.begin() + 7, runtime.calls.end()),
            (std::vector<std::string>{"pull acknowledging", "pull acknowledging op-1 op-2"}));
}

// The reply's keys come out in sorted order, "erreur" before "ok".
TEST(BridgeMessage, AnswersInTheWireForm) {
  CommandTable table(nullptr);
  EXPECT_EQ(
      vontar::host::answer_bridge_message(table, R"({"commande":"ouvrir_url_externe","arguments":{"url":"http://x"}})"),
      R"({"erreur":"Seule l'ouverture volontaire de WhatsApp est autorisée.","ok":false})");
  // Empty text, text that is not JSON, an array, a missing command and a non-text command all get
  // the same refusal.
  for (const char* broken : {"", "not json", "[]", R"({"arguments":{}})", R"({"commande":3})"}) {
    EXPECT_EQ(vontar::host::answer_bridge_message(table, broken),
              R"({"erreur":"Appel au pont invalide : le nom de la commande manque.","ok":false})")
        << broken;
  }
  // A value holding bytes outside UTF-8 (a path, say) is still answered, with replacements.
  EXPECT_EQ(vontar::host::encode_reply(vontar::host::CommandReply::success(std::string("/tmp/a\xff.pdf"))),
            "{\"ok\":true,\"valeur\":\"/tmp/a\xef\xbf\xbd.pdf\"}");
}

// A runtime whose commands throw, as a failing disk or a full memory would make them.
class ThrowingRuntime : public RecordingRuntime {
 public:
  // An exception of a standard type is reported with its message after "Commande impossible : ".
  std::string status() override { throw std::runtime_error("disque illisible"); }
  // Anything else thrown gets a fixed message instead of its value.
  std::string pull() override { throw 42; }
};

TEST(BridgeMessage, AnswersACommandThatThrowsWithAFailure) {
  ThrowingRuntime runtime;
  CommandTable table(&runtime);
  EXPECT_EQ(vontar::host::answer_bridge_message(table, R"({"commande":"etat_serveur_wifi"})"),
            R"({"erreur":"Commande impossible : disque illisible","ok":false})");
  EXPECT_EQ(vontar::host::answer_bridge_message(table, R"({"commande":"tirer_mutations_wifi"})"),
            R"({"erreur":"Commande impossible : erreur inattendue dans l'application.","ok":false})");
}

}  // namespace
