// Writers of one file at once, in processes and in threads: every entry that a write
// reported written is in the final file, and a reader meanwhile never sees an entry
// that was written vanish again. Nothing is left beside the file.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "profile/file_system.h"
#include "profile/profile_batch.h"
#include "testing/fault_child_process.h"
#include "testing/scratch_directory.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

using namespace std::chrono_literals;
using runtimelang::testing::ChildProcess;
using runtimelang::testing::ScratchDirectory;
namespace fs = std::filesystem;

constexpr int kWriters = 8;

std::u16string KeyOf(int writer, int i) {
  return text::FromUtf8("w" + std::to_string(writer) + "k" + std::to_string(i));
}

// The keys of section "s" that the file holds now.
std::set<std::u16string> KeysIn(const fs::path& file) {
  std::set<std::u16string> keys;
  if (const Result<std::string> bytes = ReadFileBytes(file)) {
    for (const ProfileEntry& entry : ProfileFile::Parse(*bytes).Entries()) {
      if (entry.section == u"s") keys.insert(entry.key);
    }
  }
  return keys;
}

// Writes kWrites distinct keys of `writer`; the exit status is the number that failed.
int WriteKeys(const fs::path& file, int writer, int writes) {
  int failed = 0;
  for (int i = 0; i < writes; ++i) {
    if (WriteProfileString(file, u"s", KeyOf(writer, i), u"v") != WriteStatus::Written) ++failed;
  }
  return failed;
}

TEST(ConcurrentWriters, ProcessesWritingDistinctKeysLoseNoneAndAReaderSeesNoneVanish) {
  constexpr int kWrites = 60;
  for (int round = 0; round < 3; ++round) {
    ScratchDirectory dir;
    const fs::path file = dir / "x.lng";
    if (round == 2) dir.Write("x.lng", "[s]\r\nfirst=1\r\n");  // else the writers create it
    std::vector<std::unique_ptr<ChildProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.push_back(
          std::make_unique<ChildProcess>([&, w] { return WriteKeys(file, w, kWrites); }));
    }
    // The reader: once seen, a key must stay.
    std::set<std::u16string> seen;
    std::size_t vanished = 0;
    const auto all_ended = [&] {
      bool ended = true;
      for (auto& writer : writers) ended = writer->Ended() && ended;
      return ended;
    };
    for (bool last = false; !last;) {
      last = all_ended();
      const std::set<std::u16string> now = KeysIn(file);
      for (const auto& key : seen) vanished += now.count(key) == 0 ? 1 : 0;
      seen.insert(now.begin(), now.end());
    }
    const std::set<std::u16string> final_keys = KeysIn(file);
    for (int w = 0; w < kWriters; ++w) {
      EXPECT_EQ(writers[w]->exit_code(), 0) << "writes of writer " << w << " failed";
      for (int i = 0; i < kWrites; ++i) EXPECT_EQ(final_keys.count(KeyOf(w, i)), 1u);
    }
    EXPECT_EQ(vanished, 0u) << "keys seen once were missing from a later read";
    EXPECT_EQ(final_keys.size(), kWriters * kWrites + (round == 2 ? 1u : 0u));
    EXPECT_EQ(dir.Snapshot().size(), 1u) << "something was left beside the file";
  }
}

TEST(ConcurrentWriters, ThreadsOfOneProcessExcludeEachOther) {
  constexpr int kWrites = 40;
  ScratchDirectory dir;
  const fs::path file = dir / "x.lng";
  std::vector<int> failed(kWriters + 1, 0);
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w) {
    threads.emplace_back([&, w] { failed[w] = WriteKeys(file, w, kWrites); });
  }
  // And one that writes as SaveLang does: many keys in a batch, committed at once.
  threads.emplace_back([&] {
    for (int round = 0; round < 5; ++round) {
      ProfileBatch batch;
      for (int i = 0; i < kWrites; ++i) {
        batch.Write(file, u"s", KeyOf(kWriters, round * kWrites + i), u"v");
      }
      if (batch.Commit() != WriteStatus::Written) ++failed[kWriters];
    }
  });
  for (std::thread& thread : threads) thread.join();
  const std::set<std::u16string> keys = KeysIn(file);
  for (int w = 0; w < kWriters; ++w) {
    EXPECT_EQ(failed[w], 0) << "writer " << w;
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(keys.count(KeyOf(w, i)), 1u);
  }
  EXPECT_EQ(failed[kWriters], 0) << "batch";
  for (int i = 0; i < 5 * kWrites; ++i) EXPECT_EQ(keys.count(KeyOf(kWriters, i)), 1u);
  EXPECT_EQ(dir.Snapshot().size(), 1u);
}

// The holder replaces the file while another writer waits for the lock on the old one:
// that writer must lock the new file and start from its bytes.
TEST(ConcurrentWriters, AWriterThatWaitedStartsFromTheFileThatReplacedTheOne) {
  ScratchDirectory dir;
  dir.Write("x.lng", "[a]\r\n");
  std::optional<WriteLock> holder(std::in_place, dir / "x.lng");
  std::optional<Result<WriteStatus>> waited;
  std::thread writer([&] { waited = WriteProfileString(dir / "x.lng", u"a", u"b", u"2"); });
  std::this_thread::sleep_for(100ms);  // the writer is waiting by now
  ASSERT_EQ(
      ReplaceLockedFile(*holder, [](ByteSink& sink) { return sink.Append("[a]\r\na=1\r\n"); }),
      WriteStatus::Written);
  holder.reset();
  writer.join();
  ASSERT_TRUE(waited);
  EXPECT_EQ(*waited, WriteStatus::Written);
  EXPECT_EQ(dir.Read("x.lng"), "[a]\r\na=1\r\nb=2\r\n");
}

}  // namespace
}  // namespace runtimelang::profile
