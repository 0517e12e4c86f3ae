#pragma once
// A language file read, changed and replaced under its write lock, for the commands
// that change a file (set, unset, update, convert, import): no other writer's change
// falls between the bytes a command saw and those it leaves.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "profile/atomic_file.h"
#include "profile/profile_file.h"
#include "profile/result.h"

namespace runtimelang::lngtool {

class LockedRewrite {
 public:
  /// What a command makes of the file's bytes (nullopt for a file not there yet, only
  /// when a missing file may be made); nullopt leaves the file as it is. It may run
  /// more than once when another writer makes the file meanwhile: each run starts anew.
  using Change = std::function<std::optional<std::string>(const std::optional<std::string>& bytes)>;

  enum class Missing { Refused, Made };

  /// Runs `change` under the lock of `name` and writes what it returns. A file that
  /// is there but cannot be read is not given to `change`; nor, unless `missing` is
  /// Made, a file that is not there.
  LockedRewrite(std::string_view name, const Change& change, Missing missing = Missing::Refused);

  /// Whether `change` saw the file as it was under the lock.
  bool Ran() const { return ran_; }
  /// Whether what `change` returned replaced the file (or needed no writing).
  bool Succeeded() const { return ran_ && replaced_.ok(); }
  /// Whether the file now holds new bytes.
  bool Written() const { return Succeeded() && *replaced_ == profile::WriteStatus::Written; }
  /// When it did not succeed, writes why to standard error and returns the exit status:
  /// a file that cannot be read is a usage error, a failed write problems. kOk when it did.
  int Failure() const;

 private:
  std::string name_;
  bool ran_ = false;
  std::error_code read_error_;  // why the file cannot be read, found before the lock
  profile::Result<profile::WriteStatus> replaced_ = profile::WriteStatus::Unchanged;
};

/// The bytes of `file`, in a string made at their size: a rewrite holds them beside the
/// bytes it read, and a string that grew to them could take half as much again.
std::string BytesOf(const profile::ProfileFile& file);

}  // namespace runtimelang::lngtool
