#pragma once
#include "lib/bridge.h"

namespace mizanet {
// Registers `mcp_istemcileri`, `mcp_kur` and `mcp_kaldir`, the connector installer's commands.
void add_connector_commands(Bridge& bridge);
}  // namespace mizanet
