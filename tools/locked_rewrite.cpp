#include "tools/locked_rewrite.h"

#include "profile/profile_batch.h"
#include "tools/command.h"
#include "tools/failure.h"

namespace runtimelang::lngtool {

LockedRewrite::LockedRewrite(std::string_view name, const Change& change, Missing missing)
    : name_(name) {
  // A file that is not there is made only when the command may make it; any other
  // reason it cannot be read stops the command before it takes the lock.
  if (const std::error_code unreadable = WhyUnreadable(name_)) {
    if (unreadable != std::errc::no_such_file_or_directory || missing == Missing::Refused) {
      read_error_ = unreadable;
      return;
    }
  }
  replaced_ = profile::UpdateFile(
      name_, [&](const std::optional<std::string>& bytes) -> std::optional<std::string> {
        ran_ = bytes.has_value() || missing == Missing::Made;
        if (!ran_) return std::nullopt;
        return change(bytes);
      });
}

namespace {

class SizeSink final : public profile::ByteSink {
 public:
  bool Append(std::string_view bytes) override {
    size += bytes.size();
    return true;
  }
  std::size_t size = 0;
};

}  // namespace

std::string BytesOf(const profile::ProfileFile& file) {
  SizeSink size;
  file.WriteTo(size);
  profile::StringSink sink;
  sink.bytes.reserve(size.size);
  file.WriteTo(sink);
  return std::move(sink.bytes);
}

int LockedRewrite::Failure() const {
  if (read_error_) return CannotRead(name_, read_error_);
  if (!replaced_) return CannotWrite(name_, replaced_.error());
  if (!ran_) {  // removed since it was looked at
    return CannotRead(name_, std::make_error_code(std::errc::no_such_file_or_directory));
  }
  return kOk;
}

}  // namespace runtimelang::lngtool
