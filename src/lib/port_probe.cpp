#include "lib/port_probe.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace mizanet {
namespace {

bool can_listen(unsigned short port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (getaddrinfo("127.0.0.1", std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool ok = false;
  for (addrinfo* at = found; at != nullptr && !ok; at = at->ai_next) {
    const int fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (fd < 0) continue;
    // Same option as the server: a port left in TIME_WAIT by our own last run is free, so a
    // restart keeps its origin (and with it the page's stored session).
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ok = bind(fd, at->ai_addr, at->ai_addrlen) == 0 && listen(fd, 1) == 0;
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

}  // namespace

unsigned short choose_port(std::span<const unsigned short> candidates) {
  for (unsigned short port : candidates) {
    if (can_listen(port)) return port;
  }
  return candidates.empty() ? 0 : candidates.front();
}

}  // namespace mizanet
