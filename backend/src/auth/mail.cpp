/*
 * Builds plain-text mail and delivers it either to an SMTP server through libcurl or as an .eml
 * file in an outbox folder. `send_mail` tries SMTP only when a URL is set; if that fails it logs
 * the error and falls back to the outbox, so the message is kept. `format_mail` produces the full
 * SMTP headers, while outbox files carry only To, Subject and Content-Type. Header values pass
 * through `one_line` so caller text cannot add header lines. `mail_init` runs libcurl's global
 * setup and must come before any sending thread.
 */
#include "auth/mail.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <iostream>

#include "core/password.h"

namespace mizanet::backend {
namespace {

// Turns CR and LF into spaces so text placed in a header cannot end that line and start a new
// header.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// Holds a reference, so the text must outlive the transfer; `at` counts the bytes already handed
// to curl.
struct Upload {
  const std::string& text;
  std::size_t at = 0;
};

// libcurl read callback: copies up to size*count bytes from where the last call stopped, and
// returns 0 at the end to finish the upload. A 100-byte text read through a 64-byte buffer gives
// 64, then 36, then 0.
std::size_t read_upload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const std::size_t n = std::min(size * count, upload->text.size() - upload->at);
  std::memcpy(buffer, upload->text.data() + upload->at, n);
  upload->at += n;
  return n;
}

Result<void> send_smtp(const SmtpSettings& smtp, const Mail& mail) {
  CURL* curl = curl_easy_init();
  if (!curl) return fail("SMTP bağlantısı kurulamadı.");
  // `text` is declared before `upload`, which refers to it, and both live until curl_easy_perform
  // returns.
  const std::string text = format_mail(mail, smtp.from);
  Upload upload{text};
  // SMTP takes addresses in angle brackets; the list stays allocated until after the transfer and
  // is freed right after it.
  curl_slist* recipients = curl_slist_append(nullptr, ("<" + one_line(mail.to) + ">").c_str());
  curl_easy_setopt(curl, CURLOPT_URL, smtp.url.c_str());
  // libcurl copies string options, so this temporary need not outlive the call.
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + smtp.from + ">").c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 15L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Plain smtp:// upgrades with STARTTLS when the server offers it.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
  // Credentials are set only when a user is configured; otherwise the server is used without
  // login.
  if (!smtp.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, smtp.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, smtp.password.c_str());
  }
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) return fail(std::string("E-posta gönderilemedi: ") + curl_easy_strerror(code));
  return {};
}

// The file is named by milliseconds plus 8 hex digits from 4 random bytes, e.g.
// "12345-0f3a9c2e.eml". An error from create_directories is not checked here; a missing folder
// surfaces as an open failure.
Result<std::filesystem::path> deliver_to_outbox(const std::filesystem::path& outbox, const Mail& mail) {
  std::error_code ec;
  std::filesystem::create_directories(outbox, ec);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const auto file = outbox / (std::to_string(millis) + "-" + random_hex(4) + ".eml");
  const std::string text = "To: " + one_line(mail.to) + "\r\nSubject: " + one_line(mail.subject) +
                           "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + mail.body;
  // O_EXCL fails instead of overwriting a file of the same name, mode 0600 leaves it readable only
  // by the owner, and O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("E-posta giden kutusuna yazılamadı: " + file.string());
  // The file is written in a single call, and a short write counts as failure.
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  if (!ok) return fail("E-posta giden kutusuna yazılamadı: " + file.string());
  return file;
}

}  // namespace

void mail_init() { curl_global_init(CURL_GLOBAL_DEFAULT); }

std::string format_mail(const Mail& mail, const std::string& from) {
  return "From: " + one_line(from) + "\r\nTo: " + one_line(mail.to) + "\r\nSubject: " +
         one_line(mail.subject) + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" +
         mail.body;
}

// Succeeds if either SMTP or the outbox write succeeds; only an outbox failure reaches the caller,
// carrying the outbox message.
Result<void> send_mail(const SmtpSettings& smtp, const std::filesystem::path& outbox, const Mail& mail) {
  if (!smtp.url.empty()) {
    auto sent = send_smtp(smtp, mail);
    if (sent) return sent;
    std::cerr << "[posta] " << sent.error() << " (giden kutusuna yazıldı)\n";
  }
  auto written = deliver_to_outbox(outbox, mail);
  if (!written) return fail(written.error());
  return {};
}

}  // namespace mizanet::backend
