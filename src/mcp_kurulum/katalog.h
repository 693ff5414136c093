#pragma once
// The AI clients the connector can be installed into, in the order they are
// listed to the user.
#include <optional>
#include <span>
#include <string_view>

namespace mcp_kurulum {

// The shape of the connector entry a client needs.
enum class EntryForm { UrlOnly, TypeAndUrl, NpxCommand, TomlTable };

struct AiClient {
  std::string_view id;
  std::string_view ad;  // display name
  EntryForm form;
  std::string_view server_key;  // JSON member or TOML table holding the servers
  std::optional<std::string_view> note;
};

// The Cline extension's marketplace identifier; VS Code names its storage
// folder after it.
inline constexpr std::string_view kClineExtensionId = "saoudrizwan.claude-dev";

std::span<const AiClient> katalog();

// Exact, case-sensitive match on the identifier.
const AiClient* find_client(std::string_view id);

}  // namespace mcp_kurulum
