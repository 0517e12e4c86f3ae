// The profile reader on arbitrary bytes: every read returns at most 254 characters,
// the answer the reading rules give; parsing keeps every byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "profile/profile_file.h"
#include "queries.h"
#include "reference_profile.h"
#include "text/codepage.h"

// Each lookup is answered three ways, by the parsed model, by ReadOnce over the raw bytes and by
// ReferenceProfile's linear scan, and all must agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const runtimelang::profile::ProfileFile file = runtimelang::profile::ProfileFile::Parse(bytes);
  FUZZ_CHECK(file.Bytes() == bytes);
  // The input is arbitrary, so this needs each byte value to decode to something that encodes back
  // to that same byte.
  FUZZ_CHECK(runtimelang::text::EncodeWindows1251(runtimelang::text::DecodeWindows1251(bytes)) ==
             bytes);

  const runtimelang::fuzz::ReferenceProfile reference(bytes);
  for (const runtimelang::fuzz::Query& query : runtimelang::fuzz::QueriesOf(reference, 16)) {
    const std::u16string value = file.Read(query.section, query.key);
    FUZZ_CHECK(runtimelang::profile::ProfileFile::ReadOnce(bytes, query.section, query.key) ==
               value);
    // Only Windows-1251 reads are cut to a length; in the Unicode encodings a longer value is a
    // correct answer.
    if (reference.encoding() == runtimelang::profile::TextEncoding::Windows1251) {
      FUZZ_CHECK(runtimelang::fuzz::CharacterCount(value) <= runtimelang::profile::kMaxValueLength);
    }
    const auto expected = reference.Find(query.section, query.key);
    // An absent entry must read as an empty text.
    FUZZ_CHECK(value == (expected ? expected->value : u""));
  }
  return 0;
}
