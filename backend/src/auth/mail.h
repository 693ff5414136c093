#pragma once
// Outgoing mail: to the SMTP server when one is configured (MIZANET_SMTP_URL), else — and
// whenever sending fails, so nothing is lost — as a file in the outbox folder.
#include <filesystem>
#include <string>

#include "common/result.h"

namespace mizanet::backend {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

struct SmtpSettings {
  std::string url;       // smtp://host:port or smtps://host:port; empty: no server
  std::string user;
  std::string password;  // from the environment only, never written anywhere
  std::string from;
};

SmtpSettings smtp_from_environment();

// The message as sent: headers (line breaks in caller text removed) and the body.
std::string format_mail(const Mail& mail, const std::string& from);

// Sends through SMTP when configured; otherwise, or on failure, writes to the outbox.
Result<void> send_mail(const SmtpSettings& smtp, const std::filesystem::path& outbox, const Mail& mail);

}  // namespace mizanet::backend
