// Reads of profile models from several threads: each thread remembers the section and
// key it found last, and that memory never serves another thread or another model.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "profile/codecs.h"
#include "profile/profile_codec.h"
#include "profile/profile_file.h"
#include <runtimelang/text.h>

namespace runtimelang::profile {
namespace {

constexpr int kSections = 6;
constexpr int kKeys = 40;

std::u16string Number(int n) { return text::FromUtf8(std::to_string(n)); }
std::u16string SectionName(int s) { return u"Окно" + Number(s); }
std::u16string KeyName(int k) { return u"cmd" + Number(k); }
std::u16string ValueOf(int s, int k) { return u"Кнопка " + Number(s) + u"." + Number(k); }

// Every section holds the same key names, so that only the section sets the values apart.
std::string Stored(TextEncoding encoding) {
  std::u16string text;
  for (int s = 0; s < kSections; ++s) {
    text += u"[" + SectionName(s) + u"]\r\n";
    for (int k = 0; k < kKeys; ++k) text += KeyName(k) + u"=" + ValueOf(s, k) + u"\r\n";
  }
  const ProfileCodec& codec = CodecFor(encoding);
  return std::string(codec.Mark()) + codec.Encode(text);
}

// Reads every key of `file`, a section at a time in an order of this thread's own, mostly
// in file order as LoadLang does and now and then one out of turn; returns how many reads
// were wrong.
int WrongReads(const ProfileFile& file, std::mt19937& random) {
  int wrong = 0;
  std::vector<int> order(kSections);
  for (int s = 0; s < kSections; ++s) order[s] = s;
  std::shuffle(order.begin(), order.end(), random);
  for (const int s : order) {
    for (int k = 0; k < kKeys; ++k) {
      const int key = random() % 8 == 0 ? static_cast<int>(random() % kKeys) : k;
      if (file.Read(SectionName(s), KeyName(key)) != ValueOf(s, key)) ++wrong;
    }
    if (!file.Read(SectionName(s), u"missing").empty()) ++wrong;
  }
  return wrong;
}

TEST(ConcurrentLookup, ThreadsReadingOneModelEachGetTheirValues) {
  for (const TextEncoding encoding : {TextEncoding::Windows1251, TextEncoding::Utf16LE}) {
    const ProfileFile shared = ProfileFile::Parse(Stored(encoding));
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < wrong.size(); ++t) {
      readers.emplace_back([&shared, &wrong, t] {
        std::mt19937 random(static_cast<unsigned>(t));
        for (int round = 0; round < 10; ++round) wrong[t] += WrongReads(shared, random);
      });
    }
    for (std::thread& reader : readers) reader.join();
    for (std::size_t t = 0; t < wrong.size(); ++t) {
      EXPECT_EQ(wrong[t], 0) << "thread " << t << ", " << EncodingName(encoding);
    }
  }
}

// A thread that writes to a model of its own between reads of the shared one finds
// neither model answering with what it remembered of the other.
TEST(ConcurrentLookup, AThreadsOwnWritesAndTheSharedModelKeepApart) {
  const ProfileFile shared = ProfileFile::Parse(Stored(TextEncoding::Windows1251));
  std::vector<int> wrong(6, 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&shared, &wrong, t] {
      std::mt19937 random(static_cast<unsigned>(100 + t));
      ProfileFile own = ProfileFile::Parse(Stored(TextEncoding::Windows1251));
      for (int round = 0; round < 10; ++round) {
        const int s = static_cast<int>(random() % kSections);
        const int k = static_cast<int>(random() % kKeys);
        const std::u16string mine = u"thread " + Number(static_cast<int>(t));
        EXPECT_TRUE(own.Write(SectionName(s), KeyName(k), mine).ok());
        if (shared.Read(SectionName(s), KeyName(k)) != ValueOf(s, k)) ++wrong[t];
        if (own.Read(SectionName(s), KeyName(k)) != mine) ++wrong[t];
        EXPECT_TRUE(own.Write(SectionName(s), KeyName(k), ValueOf(s, k)).ok());
        wrong[t] += WrongReads(own, random) + WrongReads(shared, random);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < wrong.size(); ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// Writes and reads in turns on one model, as LoadLang and SaveLang make them, so that
// what reads remember of the last section and key they found is in play; each value
// is held against the model's bytes parsed afresh on a thread of its own, whose reads
// leave this thread's memory of them alone.
TEST(ConcurrentLookup, AModelWrittenAndReadInTurnsReadsAsItsBytesParsedAgain) {
  const std::string_view seeds[] = {
      "[a]\r\nk=1\r\nj=2\r\nK=3\r\n; c\r\nm=4\r\n[b]\r\nk=5\r\n[A]\r\nj=6\r\n",
      "k=0\r\n[a]\r\nj=1\r\n\r\nk=2\r\n[b]\r\n",
  };
  const std::u16string_view sections[] = {u"a", u"A", u"b", u"", u"c"};
  const std::u16string_view keys[] = {u"k", u"K", u"j", u"m", u"n"};
  const std::u16string_view values[] = {u"1", u"x", u"", u"long value"};
  const auto alone = [](const std::string& bytes, std::u16string_view section,
                        std::u16string_view key) {
    std::u16string answer;
    std::thread([&] { answer = ProfileFile::Parse(bytes).Read(section, key); }).join();
    return answer;
  };
  std::mt19937 random(4);
  for (int run = 0; run < 60; ++run) {
    ProfileFile live = ProfileFile::Parse(std::string(seeds[run % std::size(seeds)]));
    for (int step = 0; step < 40; ++step) {
      const std::u16string_view section = sections[random() % std::size(sections)];
      const std::u16string_view key = keys[random() % std::size(keys)];
      if (random() % 3 == 0) {
        std::optional<std::u16string> value;
        if (random() % 3 != 0) value = std::u16string(values[random() % std::size(values)]);
        EXPECT_TRUE(live.Write(section, key, value).ok());
      } else {
        ASSERT_EQ(live.Read(section, key), alone(live.Bytes(), section, key))
            << "run " << run << ", step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace runtimelang::profile
