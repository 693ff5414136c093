#pragma once
#include <string>
#include <vector>

namespace mizanet {

// Exit code reserved for "end the loop, then start again" (largest signed 32-bit integer).
inline constexpr int kRestartExitCode = 2147483647;

// The running executable's path, read at start-up so a replaced file is found at its place.
std::string own_executable();
// Starts the executable again in a session of its own; false when it could not be started.
bool start_again(const std::string& executable, const std::vector<std::string>& args);

}  // namespace mizanet
