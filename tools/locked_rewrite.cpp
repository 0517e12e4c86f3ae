#include "tools/locked_rewrite.h"

#include <cerrno>
#include <filesystem>

#include "profile/profile_batch.h"
#include "tools/command.h"
#include "tools/failure.h"

namespace runtimelang::lngtool {

LockedRewrite::LockedRewrite(std::string_view name, const Change& change, Missing missing)
    : name_(name) {
  if (!CanRead(name_)) {
    // A file that is not there is made only when the command may make it; any other
    // reason it cannot be read stops the command before it takes the lock.
    if (errno != ENOENT || missing == Missing::Refused) {
      read_error_ = errno;
      return;
    }
  }
  status_ = profile::UpdateFile(
      name_,
      [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
        ran_ = bytes.has_value() || missing == Missing::Made;
        if (!ran_) return std::nullopt;
        return change(bytes);
      },
      error_);
}

int LockedRewrite::Failure() const {
  if (read_error_ != 0) return CannotRead(name_, read_error_);
  if (status_ == profile::WriteStatus::Failed) return CannotWrite(name_, error_);
  if (!ran_) return CannotRead(name_, ENOENT);  // removed since it was looked at
  return kOk;
}

}  // namespace runtimelang::lngtool
