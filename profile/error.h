#pragma once
// Why a call of the store failed: what the system said, or one of the store's own
// reasons, among them a name or value that the file could not hold as itself.

#include <optional>
#include <string>
#include <system_error>

namespace runtimelang::profile {

/// The store's own reasons for a failed write, besides the system's errno values.
enum class StoreError {
  LockTimeout = 1,   // another writer held the file longer than the store waits
  CreatedMeanwhile,  // another writer created the file after this one found none
  NotRegularFile,    // a device, FIFO or socket stands at the file's name
  NotWritable,       // the file has no write permission bit
  Unreadable,        // the file exists but its bytes cannot be read, so they cannot be kept
  UnsafeLink,        // a link in a sticky, world-writable directory that belongs to another user
  NameRefused,       // a section or key that would not read back as itself
  OutOfMemory,
  OwnerNotKept,       // the replacement could not get the file's owner and group
  AttributesNotKept,  // nor its access control list or other extended attributes
};

const std::error_category& StoreCategory();
// The name std::error_code looks for by argument-dependent lookup.
std::error_code make_error_code(StoreError error);  // NOLINT(readability-identifier-naming)

/// A write refused because its section or key would not read back as the same entry,
/// because it would change the encoding the file is read in, or because its value holds
/// a character that the file's encoding cannot hold.
struct WriteRefusal {
  enum class Part { Section, Key, Value };
  enum class Reason {
    LineBreak,      // CR or LF would end the line there
    Nul,            // a reader stops reading the line at a NUL
    Equals,         // a key ends at its first "="
    HeaderBracket,  // a key line beginning with "[" and holding "]" reads as a header
    ByteOrderMark,  // the file would begin with a byte-order mark and change encoding
    NotInEncoding,  // the file's encoding has no such character
  };
  Part part;
  Reason reason;
  char32_t character;  // the character that makes it so
};

/// A plain sentence for `refusal`: the name, the character and why, as
/// "the key holds \"=\" (U+003D), where a key ends".
std::string Describe(const WriteRefusal& refusal);

/// Why a read or write failed, for callers that show the user why.
struct Error {
  std::error_code code;
  std::optional<WriteRefusal> refusal;  // when code is StoreError::NameRefused

  explicit operator bool() const { return static_cast<bool>(code); }
  /// "Permission denied", "another program kept the file locked", a refusal's sentence.
  std::string Message() const;
};

}  // namespace runtimelang::profile

template <>
struct std::is_error_code_enum<runtimelang::profile::StoreError> : std::true_type {};
