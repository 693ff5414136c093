#pragma once
// One backend per data folder: an exclusive lock held for the life of the process.
#include <filesystem>

#include "common/result.h"

namespace mizanet::backend {

class FolderLock {
 public:
  static Result<FolderLock> take(const std::filesystem::path& lock_file);
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mizanet::backend
