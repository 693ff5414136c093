#pragma once
// Outgoing mail: to the SMTP server when one is configured (MIZANET_SMTP_URL), else — and
// whenever sending fails, so nothing is lost — as a file in the outbox folder.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "launch/settings.h"

namespace mizanet::backend {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

// Once at start, before any thread sends mail.
void mail_init();

// The message as sent: headers (line breaks in caller text removed) and the body.
std::string format_mail(const Mail& mail, const std::string& from);

// Sends through SMTP when configured; otherwise, or on failure, writes to the outbox.
Result<void> send_mail(const SmtpSettings& smtp, const std::filesystem::path& outbox, const Mail& mail);

}  // namespace mizanet::backend
