/*
 * Reads a whole file with POSIX calls and checks its bytes as UTF-8. metadata_readable only calls
 * stat, and add_toml_table uses it to treat a missing file as empty text.
 */
#include "mcp_kurulum/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "mcp_kurulum/system_error.h"
#include "mcp_kurulum/utf8.h"

namespace mcp_kurulum {

bool metadata_readable(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

mizanet::Result<std::string> read_utf8_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return mizanet::fail(system_error_text(errno));
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0) {
      // An interrupted read is retried, not reported.
      if (errno == EINTR) continue;
      // errno is saved before close, which may overwrite it.
      const int error_number = errno;
      ::close(fd);
      return mizanet::fail(system_error_text(error_number));
    }
    if (count == 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  // Validation runs once on the joined text, so a sequence split across two 16 KiB reads is judged
  // whole.
  if (!is_valid_utf8(text)) return mizanet::fail(system_error_text(EILSEQ));
  return text;
}

}  // namespace mcp_kurulum
