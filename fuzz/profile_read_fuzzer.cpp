// The profile reader on arbitrary bytes: every read returns at most 254 characters,
// the answer the reading rules give; parsing keeps every byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/codepage.h"
#include "engine/profile_file.h"
#include "fuzz_check.h"
#include "queries.h"
#include "reference_profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const engine::ProfileFile file = engine::ProfileFile::Parse(bytes);
  FUZZ_CHECK(file.Bytes() == bytes);
  FUZZ_CHECK(engine::EncodeWindows1251(engine::DecodeWindows1251(bytes)) == bytes);

  const fuzz::ReferenceProfile reference(bytes);
  for (const fuzz::Query& query : fuzz::QueriesOf(reference, 16)) {
    const std::u16string value = file.Read(query.section, query.key);
    FUZZ_CHECK(fuzz::CharacterCount(value) <= engine::kMaxValueLength);
    const auto expected = reference.Find(query.section, query.key);
    FUZZ_CHECK(value == (expected ? expected->value : u""));
  }
  return 0;
}
