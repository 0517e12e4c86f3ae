#include "profile/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>

namespace runtimelang::profile {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40;  // as the kernel allows before ELOOP

// The rule the kernel's protected-symlinks setting enforces: in a sticky directory that
// anyone may write, only links of the caller or of the directory's owner are followed.
bool MayFollow(int directory, const struct stat& link_status) {
  if (link_status.st_uid == ::geteuid()) return true;
  const Result<struct stat> dir_status = StatusOf(directory);
  if (!dir_status) return false;
  const bool shared = (dir_status->st_mode & S_ISVTX) != 0 && (dir_status->st_mode & S_IWOTH) != 0;
  return !shared || link_status.st_uid == dir_status->st_uid;
}

Result<Descriptor> OpenRoot(bool absolute) {
  return OpenAt(AT_FDCWD, absolute ? "/" : ".", O_PATH | O_DIRECTORY);
}

void PushFront(std::deque<std::string>& pending, const fs::path& path) {
  const fs::path parts = path.relative_path();
  std::deque<std::string> front(parts.begin(), parts.end());
  pending.insert(pending.begin(), front.begin(), front.end());
}

}  // namespace

Result<WriteTarget> OpenWriteTarget(const fs::path& path) {
  if (path.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (!path.has_filename()) return std::make_error_code(std::errc::is_a_directory);
  Result<Descriptor> directory = OpenRoot(path.is_absolute());
  if (!directory) return directory.error();
  std::deque<std::string> pending;
  PushFront(pending, path);
  int hops = 0;
  while (!pending.empty()) {
    const std::string part = std::move(pending.front());
    pending.pop_front();
    const bool last = pending.empty();
    if (part.empty() || part == ".") continue;
    // Each component is opened before it is looked at, with O_NOFOLLOW: what is checked
    // is what is used, and a link is followed only by this walk, under the rule.
    Result<Descriptor> entry = OpenAt(directory->get(), part, O_PATH | O_NOFOLLOW);
    if (!entry) {
      if (last && entry.error().code == std::errc::no_such_file_or_directory) {
        return WriteTarget{std::move(*directory), part};  // a file not there yet
      }
      return entry.error();
    }
    const Result<struct stat> status = StatusOf(entry->get());
    if (!status) return status.error();
    if (S_ISLNK(status->st_mode)) {
      if (++hops > kMaxLinkHops) {
        return std::make_error_code(std::errc::too_many_symbolic_link_levels);
      }
      if (!MayFollow(directory->get(), *status)) return make_error_code(StoreError::UnsafeLink);
      const Result<std::string> target = ReadLink(entry->get());
      if (!target) return target.error();
      const fs::path target_path(*target);
      // A link whose target ends in "/" names a directory, as the path itself would.
      if (last && !target_path.has_filename()) {
        return std::make_error_code(std::errc::is_a_directory);
      }
      PushFront(pending, target_path);
      if (target_path.is_absolute()) {
        directory = OpenRoot(true);
        if (!directory) return directory.error();
      }
      continue;
    }
    if (last && part != "..") return WriteTarget{std::move(*directory), part};
    if (!S_ISDIR(status->st_mode)) return std::make_error_code(std::errc::not_a_directory);
    directory = std::move(entry);
  }
  return std::make_error_code(std::errc::is_a_directory);  // "..", "." or "/" at the end
}

}  // namespace runtimelang::profile
