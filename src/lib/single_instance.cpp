/*
 * Lets the first process in a runtime folder hold an exclusive flock and listen on a Unix socket
 * beside it. Later processes fail to take the lock, write their arguments as a JSON array to that
 * socket, and report that they are not first. The first process's acceptor thread reads each
 * connection, keeps the array's string items, and calls the handler. release stops and joins that
 * thread before removing the socket file and dropping the lock; the destructor calls release.
 */
#include "lib/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace mizanet {
namespace {

constexpr const char* kLockName = "/mizanet-ai.lock";
constexpr const char* kSocketName = "/mizanet-ai.sock";
// Reading stops once this many bytes have arrived, so one message can hold at most one chunk more.
// A cut-off array fails to parse and yields an empty list.
constexpr std::size_t kMaxMessage = 64 * 1024;

bool socket_address(const std::string& path, sockaddr_un& addr) {
  // sun_path must hold the path plus its terminating NUL, so a path of 108 bytes or more on Linux
  // is refused.
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool hand_over(const std::string& path, const std::vector<std::string>& args) {
  sockaddr_un addr{};
  if (!socket_address(path, addr)) return false;
  // The arguments {"--x", "a b"} are sent as ["--x","a b"].
  const std::string message = nlohmann::json(args).dump();
  // The first copy may still be between taking the lock and listening: try for a while.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      // A single write must carry the whole message; a short write counts as failure.
      const bool sent = write(fd, message.data(), message.size()) == static_cast<ssize_t>(message.size());
      close(fd);
      return sent;
    }
    close(fd);
    usleep(100 * 1000);
  }
  return false;
}

}  // namespace

SingleInstance::SingleInstance(std::string runtime_dir) : dir_(std::move(runtime_dir)) {}

SingleInstance::~SingleInstance() { release(); }

std::string SingleInstance::default_runtime_dir() {
  // An empty XDG_RUNTIME_DIR is treated like an unset one. The mkdir result is ignored, so an
  // existing folder is reused.
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir != nullptr && *dir != '\0') return dir;
  const std::string fallback = "/tmp/mizanet-" + std::to_string(getuid());
  mkdir(fallback.c_str(), 0700);
  return fallback;
}

bool SingleInstance::claim(const std::vector<std::string>& args, Handler on_second) {
  const std::string lock_path = dir_ + kLockName;
  const std::string socket_path = dir_ + kSocketName;
  lock_fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A failed non-blocking flock means another process holds the lock. This process then hands over
  // and returns false, whether or not the hand-over succeeds.
  if (lock_fd_ >= 0 && flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    close(lock_fd_);
    lock_fd_ = -1;
    hand_over(socket_path, args);
    return false;
  }
  // Without a usable lock file there is no way to know of another copy: run alone.
  sockaddr_un addr{};
  // Returns true without a socket, so this copy runs while later starts find nothing to hand over
  // to.
  if (lock_fd_ < 0 || !socket_address(socket_path, addr)) return true;
  // Removes a socket file left by an earlier run; holding the lock means no live copy owns it.
  unlink(socket_path.c_str());
  listen_fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listen_fd_, 8) != 0) {
    if (listen_fd_ >= 0) close(listen_fd_);
    listen_fd_ = -1;
    return true;
  }
  chmod(socket_path.c_str(), 0600);
  // The thread gets its own copy of the descriptor, while listen_fd_ stays for release to shut
  // down.
  acceptor_ = std::thread([fd = listen_fd_, on_second = std::move(on_second)] {
    for (;;) {
      const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) {
        // EINTR is retried; any other accept error ends the thread, which is how the shutdown in
        // release stops it.
        if (errno == EINTR) continue;
        return;  // the listening socket was shut down
      }
      std::string message;
      char chunk[4096];
      ssize_t n = 0;
      while (message.size() < kMaxMessage && (n = read(client, chunk, sizeof chunk)) > 0) message.append(chunk, n);
      close(client);
      std::vector<std::string> received;
      // Malformed JSON, or JSON that is not an array, still calls the handler, with an empty list.
      // Non-string items are dropped.
      const auto parsed = nlohmann::json::parse(message, nullptr, false);
      if (parsed.is_array()) {
        for (const auto& item : parsed) {
          if (item.is_string()) received.push_back(item.get<std::string>());
        }
      }
      on_second(std::move(received));
    }
  });
  return true;
}

void SingleInstance::release() {
  if (listen_fd_ >= 0) {
    // The shutdown wakes the blocked accept, and the join comes before the close, so the thread
    // never uses a closed descriptor.
    shutdown(listen_fd_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    close(listen_fd_);
    listen_fd_ = -1;
    unlink((dir_ + kSocketName).c_str());
  }
  if (lock_fd_ >= 0) {
    // Closing the descriptor releases the flock, so a relaunched copy can claim it.
    close(lock_fd_);
    lock_fd_ = -1;
  }
}

}  // namespace mizanet
