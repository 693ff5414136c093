#pragma once
// One running copy per user: the first start holds a lock in the runtime folder and listens
// on a Unix socket there; later starts hand their arguments over and end.
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace mizanet {

class SingleInstance {
 public:
  using Handler = std::function<void(std::vector<std::string> args)>;

  explicit SingleInstance(std::string runtime_dir);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process is the first copy; `on_second` then runs (on a thread of this
  // class) for every later start. False after the arguments were handed to the first copy.
  bool claim(const std::vector<std::string>& args, Handler on_second);
  // Releases the lock and the socket so a relaunched copy can claim them.
  void release();

  static std::string default_runtime_dir();

 private:
  std::string dir_;
  int lock_fd_ = -1;
  int listen_fd_ = -1;
  std::thread acceptor_;
};

}  // namespace mizanet
