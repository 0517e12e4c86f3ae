/*
 * Reads, parses and replaces a file with plain POSIX calls and no copies of the parsed text. The
 * string Slurp returns must outlive the Sections that Parse makes from it, as names, keys and
 * values are views into it.
 */
#include "bench/floor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace runtimelang::bench {

std::string Slurp(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0) std::abort();
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  // read may deliver less than asked, hence the loop. A result of 0 means the file shrank after
  // fstat, and going on would never end.
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got <= 0) std::abort();
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return bytes;
}

Sections Parse(std::string_view bytes) {
  Sections sections;
  Keys* keys = &sections[""];
  while (!bytes.empty()) {
    // Without a final newline find gives npos, and min turns that into the rest of the bytes.
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      keys = &sections[line.substr(1, line.find(']') - 1)];
    } else if (const std::size_t equals = line.find('='); equals != line.npos) {
      // Splits at the first equals sign, so "a=b=c" gives key "a" and value "b=c". emplace keeps
      // the first value of a repeated key.
      keys->emplace(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return sections;
}

bool WriteCrashSafely(const std::string& target, std::string_view bytes) {
  const std::string temp = target + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (std::string_view rest = bytes; ok && !rest.empty();) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    ok = written > 0;
    if (ok) rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // The call stands before "&& ok" so that it runs after a failed write too; likewise close, which
  // must release the descriptor. The rename happens only when all of them succeeded.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace runtimelang::bench
