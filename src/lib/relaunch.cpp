/*
 * Reads the running executable's path from /proc and starts a new copy of it with the given
 * arguments in a session of its own, without waiting for it.
 */
#include "lib/relaunch.h"

#include <spawn.h>
#include <unistd.h>

#include <climits>

extern char** environ;

namespace mizanet {

std::string own_executable() {
  char path[PATH_MAX];
  // readlink does not add a terminator, so n is used as the length. One byte is left spare, and a
  // failure gives an empty string.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

bool start_again(const std::string& executable, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = executable;
  argv.push_back(program.data());
  // posix_spawn takes non-const char*, so the strings are copied and must outlive the call, which
  // they do as locals.
  std::vector<std::string> copies(args);
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // Plain posix_spawn uses the path exactly as given, with no PATH search.
  const int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0;
}

}  // namespace mizanet
