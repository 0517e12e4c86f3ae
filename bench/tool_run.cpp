/*
 * Builds the argument and environment arrays, spawns the tool with them, then blocks until it ends
 * and turns its wait status and resource usage into a ToolRun.
 */
#include "bench/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace runtimelang::bench {

ToolRun RunLngtool(const std::filesystem::path& directory, std::vector<std::string> args,
                   std::vector<std::string> variables) {
  args.insert(args.begin(), LANG_LNGTOOL_PATH);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The caller's variables stay in front: where a name occurs twice, a getenv that stops at the
  // first match, as glibc's does, finds the caller's value.
  for (char** variable = environ; *variable != nullptr; ++variable) {
    variables.emplace_back(*variable);
  }
  // Pointers are taken only now that the vector is complete, since growing it moves the strings
  // and short ones carry their characters inside themselves.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-1, 0};
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  // A tool ended by a signal gives -1 but still reports its time.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

}  // namespace runtimelang::bench
