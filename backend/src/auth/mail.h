#pragma once
// Outgoing mail. With no SMTP server configured, each message is a file in the outbox folder.
#include <filesystem>
#include <string>

#include "common/result.h"

namespace mizanet::backend {

struct Mail {
  std::string to;
  std::string subject;
  std::string body;
};

Result<std::filesystem::path> deliver_to_outbox(const std::filesystem::path& outbox, const Mail& mail);

}  // namespace mizanet::backend
