#include "mcp_kurulum/write_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "mcp_kurulum/system_error.h"

namespace mcp_kurulum {
namespace {

namespace fs = std::filesystem;

// Symbolic links are common for these files (dotfile repositories); the
// rename must land on the file they point at, not replace the link.
fs::path resolve_links(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

mizanet::Result<void> write_failed(int error_number) {
  return mizanet::fail("Dosya yazılamadı: " + system_error_text(error_number));
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A fresh, exclusively created file in the target's folder. Permissions:
// 0600 while a copy of an existing file is written (fixed up afterwards),
// 0666 less the file-creation mask for a new file, as creating it in place
// would give.
int create_temporary(const fs::path& target, bool target_exists, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const mode_t mode = target_exists ? 0600 : 0666;
  for (;;) {
    temporary = target;
    temporary += ".mizanet-gecici-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1));
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace

mizanet::Result<void> write_config(const fs::path& path, std::string_view text) {
  if (path.has_parent_path()) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) return mizanet::fail("Klasör açılamadı: " + system_error_text(error.value()));
  }

  const fs::path target = resolve_links(path);
  struct stat existing {};
  const bool target_exists = ::stat(target.c_str(), &existing) == 0;
  if (target_exists) {
    // Refused as writing in place would be: a rename alone would replace a
    // file its owner made read-only.
    if (S_ISDIR(existing.st_mode)) return write_failed(EISDIR);
    if (::access(target.c_str(), W_OK) != 0) return write_failed(errno);
  }

  fs::path temporary;
  const int fd = create_temporary(target, target_exists, temporary);
  if (fd < 0) return write_failed(errno);

  int error_number = 0;
  if (!write_all(fd, text)) {
    error_number = errno;
  } else if (target_exists) {
    // Best effort: only root may give a file back to its old owner.
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    if (::fchmod(fd, existing.st_mode & 07777) != 0) error_number = errno;
  }
  if (error_number == 0 && ::fsync(fd) != 0) error_number = errno;
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error_number = errno;
  if (error_number == 0) return {};

  ::unlink(temporary.c_str());
  return write_failed(error_number);
}

}  // namespace mcp_kurulum
