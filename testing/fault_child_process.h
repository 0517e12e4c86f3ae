#pragma once
// A child process forked from the test, for what must not happen to the test process
// itself: a file-size limit, a SIGKILL in the middle of a write, a second writer.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace runtimelang::testing {

class ChildProcess {
 public:
  /// Runs `body` in a child; its answer is the child's exit status. The child leaves
  /// with _exit, so nothing of the test's own state is torn down twice.
  explicit ChildProcess(const std::function<int()>& body) : pid_(::fork()) {
    if (pid_ == 0) ::_exit(Run(body));
    EXPECT_GT(pid_, 0) << "fork failed";
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (running()) Kill();
  }

  bool running() const { return pid_ > 0 && !status_; }

  /// Whether the child has ended, without waiting for it.
  bool Ended() {
    int status = 0;
    if (running() && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return !running();
  }

  /// Waits for the child to end; its wait status.
  int Wait() {
    if (running()) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = status;
    }
    return status_.value_or(-1);
  }

  /// Kills the child at once, wherever it is.
  int Kill() {
    if (running()) ::kill(pid_, SIGKILL);
    return Wait();
  }

  /// The exit status of a child that ended by itself; -1 when a signal ended it.
  int exit_code() {
    const int status = Wait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  static int Run(const std::function<int()>& body) {
    try {
      return body();
    } catch (...) {
      return 125;  // what the engine must never do: let an exception out
    }
  }

  pid_t pid_;
  std::optional<int> status_;
};

}  // namespace runtimelang::testing
