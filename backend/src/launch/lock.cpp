/*
 * Holds an exclusive flock on the lock file for as long as the FolderLock object lives, so a
 * second backend started on the same data folder fails at once.
 */
#include "launch/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mizanet::backend {

Result<FolderLock> FolderLock::take(const std::filesystem::path& lock_file) {
  const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    return fail("Kilit dosyası açılamadı: " + lock_file.string() + ": " + std::strerror(errno));
  }
  // LOCK_NB fails immediately instead of waiting. EWOULDBLOCK means another process holds the
  // lock.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      return fail("Bu veri klasörü başka bir Mizanet arka ucu tarafından kullanılıyor: " +
                  lock_file.parent_path().string() +
                  ". Önce onu kapatın ya da MIZANET_DATA ile başka bir klasör seçin.");
    }
    return fail("Veri klasörü kilitlenemedi: " + std::string(std::strerror(err)));
  }
  return FolderLock(fd);
}

FolderLock::~FolderLock() {
  // Closing the descriptor releases the flock; a moved-from lock has -1 and closes nothing.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace mizanet::backend
