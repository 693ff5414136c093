#include "auth/mail.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "core/password.h"

namespace mizanet::backend {

Result<std::filesystem::path> deliver_to_outbox(const std::filesystem::path& outbox,
                                                const Mail& mail) {
  std::error_code ec;
  std::filesystem::create_directories(outbox, ec);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const auto file = outbox / (std::to_string(millis) + "-" + random_hex(4) + ".eml");
  // Header lines never carry caller text with line breaks.
  auto clean = [](std::string text) {
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
  };
  const std::string text = "To: " + clean(mail.to) + "\r\nSubject: " + clean(mail.subject) +
                           "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("E-posta giden kutusuna yazılamadı: " + file.string());
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!ok) return fail("E-posta giden kutusuna yazılamadı: " + file.string());
  return file;
}

}  // namespace mizanet::backend
