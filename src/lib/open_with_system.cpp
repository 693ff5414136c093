/*
 * Checks an address against the build's allow pattern, then starts xdg-open with the address as
 * its single argument in a new session. The child process is reaped on a detached thread, so the
 * caller never waits.
 */
#include "lib/open_with_system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <regex>
#include <thread>

#include "config.h"

extern char** environ;

namespace mizanet {

bool may_open_with_system(std::string_view address) {
  // Compiled once on first use; regex_search accepts a match anywhere in the address unless the
  // pattern itself is anchored.
  static const std::regex pattern(config::kOpenAllowPattern, std::regex::ECMAScript);
  return std::regex_search(address.begin(), address.end(), pattern);
}

Result<void> open_with_system(const std::string& address) {
  if (!may_open_with_system(address)) return fail("Bu adres sistemle açılamaz: " + address);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  // posix_spawnp looks the opener up on PATH, and the address goes in argv[1] as it stands.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return fail("Adres sistemle açılamadı: xdg-open bulunamadı.");
  // The opener may stay in the foreground as long as the browser runs: reap it elsewhere.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return {};
}

}  // namespace mizanet
