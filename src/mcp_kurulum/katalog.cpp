/*
 * Holds the fixed client catalogue as a compile-time array, returned whole as a span and searched
 * in order by identifier.
 */
#include "mcp_kurulum/katalog.h"

#include <array>

namespace mcp_kurulum {
namespace {

// The middle of the note comes from the MIZANET_CLAUDE_WEB_UYGULAMASI macro and is joined to the
// neighbouring literals at compile time.
constexpr std::string_view kClaudeDesktopNote =
    "Claude'un masaüstü uygulaması yalnız yerel köprü kabul eder; bilgisayarda Node.js "
    "kurulu olmalı. Node yoksa " MIZANET_CLAUDE_WEB_UYGULAMASI
    " üzerinden bağlayıcı eklemek daha kolay.";

// Each identifier must also appear in the location table in paths, or config_paths returns
// nothing, and the client is left out of the list and refused by install and remove.
constexpr std::array<AiClient, 8> kClients{{
    {"claude-desktop", "Claude Desktop", EntryForm::NpxCommand, "mcpServers", kClaudeDesktopNote},
    {"claude-code", "Claude Code", EntryForm::UrlOnly, "mcpServers", std::nullopt},
    {"cursor", "Cursor", EntryForm::UrlOnly, "mcpServers", std::nullopt},
    {"vscode", "VS Code", EntryForm::TypeAndUrl, "servers", std::nullopt},
    {"cline", "Cline", EntryForm::UrlOnly, "mcpServers", std::nullopt},
    {"windsurf", "Windsurf", EntryForm::UrlOnly, "mcpServers", std::nullopt},
    {"gemini-cli", "Gemini CLI", EntryForm::UrlOnly, "mcpServers", std::nullopt},
    {"codex", "Codex", EntryForm::TomlTable, "mcp_servers", std::nullopt},
}};

}  // namespace

std::span<const AiClient> katalog() { return kClients; }

const AiClient* find_client(std::string_view id) {
  for (const AiClient& client : kClients) {
    if (client.id == id) return &client;
  }
  return nullptr;
}

}  // namespace mcp_kurulum
