#pragma once
// Random writes applied to one model in memory and, one by one, to the bytes parsed
// afresh each time, as separate writes to a file would be: both must leave the same bytes
// and read alike, through the model and through ReadOnce.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "profile/profile_file.h"

namespace runtimelang::profile {

/// The names and values that random writes draw from; reads check every name pair.
struct WriteChoices {
  std::span<const std::u16string_view> sections, keys, values;
};

/// Twelve random writes on a model of `seed`; `label` names the run in a failure.
inline void ExpectWritesInMemoryMatchReparsing(const std::string& seed, const WriteChoices& choices,
                                               std::mt19937& random, const std::string& label) {
  ProfileFile live = ProfileFile::Parse(seed);
  std::string bytes = seed;
  for (int step = 0; step < 12; ++step) {
    const std::u16string_view section = choices.sections[random() % choices.sections.size()];
    const std::u16string_view key = choices.keys[random() % choices.keys.size()];
    std::optional<std::u16string> value;
    if (random() % 3 != 0) value = std::u16string(choices.values[random() % choices.values.size()]);

    ProfileFile fresh = ProfileFile::Parse(bytes);
    const Result<bool> fresh_written = fresh.Write(section, key, value);
    const bool fresh_changed = fresh_written.ok() && *fresh_written;
    bytes = fresh.Bytes();
    const Result<bool> live_written = live.Write(section, key, value);
    ASSERT_EQ(live_written.ok() && *live_written, fresh_changed) << label;
    ASSERT_EQ(live.Bytes(), bytes) << label << ", step " << step;

    const ProfileFile reparsed = ProfileFile::Parse(bytes);
    for (const std::u16string_view s : choices.sections) {
      for (const std::u16string_view k : choices.keys) {
        ASSERT_EQ(ProfileFile::ReadOnce(bytes, s, k), reparsed.Read(s, k)) << label;
        ASSERT_EQ(live.Read(s, k), reparsed.Read(s, k)) << label << ", step " << step;
      }
    }
  }
}

}  // namespace runtimelang::profile
