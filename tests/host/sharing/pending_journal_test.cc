// The journal of accepted changes and the state store: frames that survive a torn tail, several
// changes in one write, and a restore that brings back the pending list from the file and the
// journal, including from state files written before the pending list was kept.
#include "sharing/pending_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "sharing/exchange.h"
#include "sharing/response.h"
#include "sharing/sign_in.h"
#include "sharing/state_store.h"
#include "test_support.h"

namespace vontar::sharing {
namespace {

using testing::body_of;
using testing::Fixture;
using testing::TempDir;

// Reads the whole file as raw bytes, so frames and an emptied journal can be compared byte for
// byte.
std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers only LOCALAPPDATA, with the temporary folder, and reports every other variable as unset.
// This is why the store's files land under dir.path / "VONTAR" / "com.vontar.orvanel".
EnvLookup data_folder(const TempDir& dir) {
  return [folder = dir.path.string()](const char* name) -> std::optional<std::string> {
    if (std::string(name) == "LOCALAPPDATA") return folder;
    return std::nullopt;
  };
}

// A minimal upsert on invites_tables whose record carries nothing but its id.
json upsert(const std::string& op_uuid, const std::string& id) {
  return json{{"op_uuid", op_uuid}, {"type", "upsert"}, {"table", "invites_tables"}, {"record", {{"id", id}}}};
}

// Frames are read in order, and reading stops at the first frame that is cut short or fails its
// check. whole_bytes is the length of the good prefix, which is where a later writer can safely go
// on. The empty middle frame still counts, so "{\"b\":2}" is payload 2.
TEST(PendingJournal, ReadsEveryWholeFrameBeforeATornOrDamagedTail) {
  const std::string whole = journal_frame("{\"a\":1}") + journal_frame("") + journal_frame("{\"b\":2}");
  const std::string next = journal_frame("{\"c\":3}");
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t frames;
  };
  std::string flipped = whole + next;
  flipped[whole.size() + 9] ^= 0x20;  // a byte of the last payload: its CRC no longer matches
  // The header claims far more payload than the eight bytes that follow it, so the frame can never
  // be completed.
  std::string huge = whole + std::string("\xff\xff\xff\x7f", 4) + std::string(8, 'x');
  const Case cases[] = {
      {"intact", whole + next, 4},
      {"cut in the last header", whole + next.substr(0, 5), 3},
      {"cut in the last payload", whole + next.substr(0, next.size() - 1), 3},
      {"last payload damaged", flipped, 3},
      {"impossible length", huge, 3},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    JournalFrames read = read_journal_frames(c.bytes);
    EXPECT_EQ(read.payloads.size(), c.frames) << c.name;
    // Four frames means every byte is good, three means the damaged tail is left out, and none
    // means zero bytes.
    EXPECT_EQ(read.whole_bytes, c.frames == 4 ? c.bytes.size() : c.frames == 3 ? whole.size() : 0u) << c.name;
    if (c.frames >= 3) {
      EXPECT_EQ(read.payloads[0], "{\"a\":1}") << c.name;
      EXPECT_EQ(read.payloads[2], "{\"b\":2}") << c.name;
    }
  }
}

// Each add returns a ticket. wait_durable writes everything queued so far in one write unless the
// entry is already on disk, and writes() counts those writes. Waiting on ticket 1, the first
// entry, flushes all three.
TEST(PendingJournal, WritesEveryEntryQueuedSoFarInOneWrite) {
  TempDir dir;
  const auto path = dir.path / "j" / "wifi_state.journal";
  PendingJournal journal(path, 0);
  journal.add("{\"n\":1}");
  journal.add("{\"n\":2}");
  const std::uint64_t third = journal.add("{\"n\":3}");
  ASSERT_TRUE(journal.wait_durable(1));
  EXPECT_EQ(journal.writes(), 1u) << "the first waiter wrote the three entries";
  EXPECT_TRUE(journal.wait_durable(third));
  EXPECT_EQ(journal.writes(), 1u) << "the others were already on the disk";
  EXPECT_EQ(read_journal_file(path).payloads, (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}));

  // Threads that add and wait at once: every entry is written once and in order of its ticket.
  std::mutex order;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        std::uint64_t ticket;
        {
          // Holding the lock across add keeps each thread's tickets in the order of its i. The
          // wait runs outside the lock so that threads wait at once and their entries can share a
          // write.
          std::lock_guard<std::mutex> guard(order);
          ticket = journal.add(std::to_string(t * 100 + i));
        }
        EXPECT_TRUE(journal.wait_durable(ticket));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const auto frames = read_journal_file(path).payloads;
  // The three earlier entries plus 8 threads × 40 entries.
  ASSERT_EQ(frames.size(), 3u + 320u);
  std::vector<int> last(8, -1);
  for (std::size_t i = 3; i < frames.size(); ++i) {
    // n / 100 is the thread and n % 100 its step, so each thread's steps must rise along the file.
    const int n = std::stoi(frames[i]);
    EXPECT_GT(n % 100, last[n / 100]) << "a thread's entries keep their order";
    last[n / 100] = n % 100;
  }
  // At most one write per entry plus the first; batching may make far fewer.
  EXPECT_LE(journal.writes(), 1u + 320u);
}

// fold is given the function that writes the state file. If it returns false, the journal and its
// queued entries are kept and still written. If it returns true, the journal is cut to zero bytes,
// and an entry added before the fold still counts as durable.
TEST(PendingJournal, FoldingEmptiesItAndAFailedStateFileKeepsIt) {
  TempDir dir;
  const auto path = dir.path / "wifi_state.journal";
  PendingJournal journal(path, 0);
  ASSERT_TRUE(journal.wait_durable(journal.add("{\"n\":1}")));
  const std::uint64_t queued = journal.add("{\"n\":2}");
  EXPECT_FALSE(journal.fold([] { return false; }));
  EXPECT_TRUE(journal.wait_durable(queued)) << "still written after a failed fold";
  EXPECT_EQ(read_journal_file(path).payloads.size(), 2u);
  const std::uint64_t folded = journal.add("{\"n\":3}");
  EXPECT_TRUE(journal.fold([] { return true; }));
  EXPECT_TRUE(journal.wait_durable(folded)) << "the state file holds it";
  EXPECT_EQ(read_bytes(path), "");
}

TEST(StateStore, AcceptedChangesComeBackAfterARestartFromTheFileAndTheJournal) {
  TempDir dir;
  Fixture f;
  f.load_sample();
  StateStore store(data_folder(dir));
  // The route context is wired to the store. log returns a callable that waits for the disk and
  // reports success, which the routes hand back as Response::durable.
  f.context.log_change = [&](const SharingState& s, const json& entry) { return store.log(s, entry); };
  f.context.all_logged = [&](const SharingState& s) { return store.all_logged(s); };
  f.context.save_state = [&](const SharingState& s) { store.save(s); };
  const std::string token = f.sign_in("awa");  // a sign-in writes the state file
  f.now += 1000;
  Response first = mutate_route(f.state, token, upsert("op-1", "r-1"), f.context);
  ASSERT_EQ(first.status, 200);
  ASSERT_TRUE(first.durable) << "the answer waits for the disk";
  EXPECT_TRUE(first.durable());
  Response second =
      mutate_route(f.state, token,
                   json{{"op_uuid", "op-2"}, {"type", "delete"}, {"table", "invites_tables"}, {"id", "x"}}, f.context);
  ASSERT_TRUE(second.durable && second.durable());
  // Replaying op-1 is answered as idempotent and still carries a durable wait, yet it adds no
  // journal entry: only two are on disk.
  Response repeat = mutate_route(f.state, token, upsert("op-1", "r-1"), f.context);
  EXPECT_EQ(body_of(repeat)["idempotent"], true);
  ASSERT_TRUE(repeat.durable && repeat.durable());

  const auto folder = dir.path / "VONTAR" / "com.vontar.orvanel";
  EXPECT_EQ(read_journal_file(folder / "wifi_state.journal").payloads.size(), 2u);
  EXPECT_EQ(json::parse(read_bytes(folder / "wifi_state.json")).count("pending_mutations"), 0u)
      << "not in the state file yet";

  // A new process: the snapshot first, then the file and the journal.
  Fixture g;
  g.load_sample();
  StateStore again(data_folder(dir));
  // Restore runs over the freshly loaded snapshot and brings back pending changes, applied ids,
  // revision and session activity from the file and the journal.
  again.restore(g.state, g.now + 2000);
  ASSERT_EQ(g.state.pending.size(), 2u);
  EXPECT_EQ(g.state.pending[0]["op_uuid"], "op-1");
  EXPECT_EQ(g.state.pending[0]["record"]["version_enregistrement"], 1);
  EXPECT_EQ(g.state.pending[1]["type"], "delete");
  EXPECT_TRUE(g.state.applied.contains("op-1"));
  EXPECT_EQ(g.state.revision, f.state.revision);
  ASSERT_EQ(g.state.sessions.size(), 1u);
  // The session's last activity is f.now at the time of the changes, 1000 ms after the sign-in.
  EXPECT_EQ(g.state.sessions[0].derniere_activite_ms.value_or(0), f.now) << "the activity of the last change";
  // The restore wrote one state file with everything and emptied the journal.
  EXPECT_EQ(json::parse(read_bytes(folder / "wifi_state.json"))["pending_mutations"].size(), 2u);
  EXPECT_EQ(read_bytes(folder / "wifi_state.journal"), "");

  // The owner takes op-1 only: after another restart op-2 alone is pending.
  std::vector<std::string> removed;
  // Pulling with op-1 acknowledged drops it from the pending list and reports it in removed.
  pull(g.state, g.now, std::vector<std::string>{"op-1"}, &removed);
  EXPECT_EQ(removed, std::vector<std::string>{"op-1"});
  // Every journal entry carries the next seq, so the counter is raised before the removal is
  // logged by hand.
  ++g.state.journal_seq;
  ASSERT_TRUE(again.log(g.state, removal_entry(g.state, removed))());
  Fixture h;
  h.load_sample();
  StateStore third(data_folder(dir));
  third.restore(h.state, h.now);
  ASSERT_EQ(h.state.pending.size(), 1u);
  EXPECT_EQ(h.state.pending[0]["op_uuid"], "op-2");
}

// The file predates the pending list. Frame 1 adds op-1, frame 2 repeats op-0, which is already
// applied, and frame 3 is torn. The expected outcome is one pending change, revision 42 (40 + seq
// 2) and seq 2. So the repeated entry still advances revision and seq without adding a pending
// change, and the torn frame counts for nothing.
TEST(StateStore, RestoresATornJournalOverAnOlderStateFile) {
  TempDir dir;
  const auto folder = dir.path / "VONTAR" / "com.vontar.orvanel";
  std::filesystem::create_directories(folder);
  // A state file as written before the pending list was kept: three members.
  std::ofstream(folder / "wifi_state.json") << "{\"applied_op_uuids\":[\"op-0\"],\"revision\":40,\"sessions\":[]}";
  auto entry = [](std::uint64_t seq, const json& mutation) {
    return journal_frame(to_json_text(json{{"mutation", mutation}, {"revision", 40 + seq}, {"seq", seq}}));
  };
  const std::string third = entry(3, upsert("op-3", "r-3"));
  std::ofstream(folder / "wifi_state.journal", std::ios::binary)
      << entry(1, upsert("op-1", "r-1")) << entry(2, upsert("op-0", "r-0"))  // op-0 was already applied
      << third.substr(0, third.size() - 3);                                  // torn by the crash

  Fixture f;
  f.load_sample();
  StateStore store(data_folder(dir));
  store.restore(f.state, f.now);
  ASSERT_EQ(f.state.pending.size(), 1u);
  EXPECT_EQ(f.state.pending[0]["op_uuid"], "op-1");
  EXPECT_EQ(f.state.applied.list(), (std::deque<std::string>{"op-0", "op-1"}));
  EXPECT_EQ(f.state.revision, 42u);
  EXPECT_EQ(f.state.journal_seq, 2u);

  // A later change starts a clean journal: the torn tail is gone, the new entry readable.
  const std::string token = f.sign_in("awa");
  // The new entry is logged by hand with seq 3. The journal then holds that one readable frame and
  // no leftover bytes, since whole_bytes equals the file size.
  ASSERT_TRUE(mutate_route(f.state, token, upsert("op-4", "r-4"), f.context).status == 200);
  ++f.state.journal_seq;
  ASSERT_TRUE(store.log(f.state, change_entry(f.state, f.state.pending.back(), nullptr))());
  const auto frames = read_journal_file(folder / "wifi_state.journal");
  ASSERT_EQ(frames.payloads.size(), 1u);
  EXPECT_EQ(json::parse(frames.payloads[0])["seq"], 3);
  EXPECT_EQ(frames.whole_bytes, std::filesystem::file_size(folder / "wifi_state.journal"));
}

}  // namespace
}  // namespace vontar::sharing
