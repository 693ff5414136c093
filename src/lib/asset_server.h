#pragma once
// Serves the stored front end on the loopback interface, from a thread of its own.
#include <memory>
#include <string>

#include "common/result.h"

namespace mizanet {

class AssetServer {
 public:
  AssetServer(unsigned short port, std::string csp);
  ~AssetServer();
  AssetServer(const AssetServer&) = delete;
  AssetServer& operator=(const AssetServer&) = delete;

  // Binds every loopback address of "localhost" and starts answering.
  Result<void> start();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mizanet
