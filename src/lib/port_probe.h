#pragma once
#include <span>

namespace mizanet {
// The first candidate on which 127.0.0.1 accepts a listening socket, else the first candidate.
unsigned short choose_port(std::span<const unsigned short> candidates);
}  // namespace mizanet
