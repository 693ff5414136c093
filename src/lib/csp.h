#pragma once
#include <string>

namespace mizanet {
// The content-security policy sent with every HTML page, from the build's host settings.
std::string content_security_policy();
}  // namespace mizanet
