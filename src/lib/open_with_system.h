#pragma once
#include <string>
#include <string_view>

#include "common/result.h"

namespace mizanet {
// Only addresses that match the build's allow pattern may be handed to the system.
bool may_open_with_system(std::string_view address);
// Hands the address to the desktop's opener (xdg-open), never through a shell.
Result<void> open_with_system(const std::string& address);
}  // namespace mizanet
