/*
 * Implements the installer's bridge commands over the catalogue: listing statuses, and installing
 * or removing the connector. The client's entry form picks the TOML or the JSON editor. Each
 * change resolves the client and its paths first, then backs the file up, then edits it.
 */
#include "mcp_kurulum/commands.h"

#include "mcp_kurulum/backup.h"
#include "mcp_kurulum/client_status.h"
#include "mcp_kurulum/entry_forms.h"
#include "mcp_kurulum/json_entry.h"
#include "mcp_kurulum/katalog.h"
#include "mcp_kurulum/paths.h"
#include "mcp_kurulum/text_file.h"
#include "mcp_kurulum/toml_table.h"

namespace mcp_kurulum {
namespace {

mizanet::Error unknown_client(const std::string& id) {
  return mizanet::fail("Bilinmeyen istemci: " + id);
}

mizanet::Error unsupported() { return mizanet::fail("Bu platformda desteklenmiyor."); }

}  // namespace

mizanet::Result<nlohmann::ordered_json> mcp_istemcileri() {
  auto list = nlohmann::ordered_json::array();
  for (const AiClient& client : katalog()) {
    if (const auto status = client_status(client)) list.push_back(to_json(*status));
  }
  return list;
}

mizanet::Result<void> mcp_kur(const std::string& id, const std::string& url) {
  // Only https addresses are accepted, and this runs before any lookup, so a bad address fails
  // even for an unknown client.
  if (!url.starts_with("https://")) return mizanet::fail("Geçersiz bağlantı adresi.");
  const AiClient* client = find_client(id);
  if (!client) return unknown_client(id);
  const auto paths = config_paths(client->id);
  if (!paths) return unsupported();

  backup_config(paths->config_file);
  if (client->form == EntryForm::TomlTable) return add_toml_table(paths->config_file, url);
  return add_json_entry(paths->config_file, std::string(client->server_key),
                        json_entry(client->form, url));
}

mizanet::Result<void> mcp_kaldir(const std::string& id) {
  const AiClient* client = find_client(id);
  if (!client) return unknown_client(id);
  const auto paths = config_paths(client->id);
  if (!paths) return unsupported();
  // With no settings file there is nothing to remove, so this succeeds without creating a file or
  // a backup.
  if (!metadata_readable(paths->config_file)) return {};

  backup_config(paths->config_file);
  if (client->form == EntryForm::TomlTable) return remove_toml_table(paths->config_file);
  return remove_json_entry(paths->config_file, std::string(client->server_key));
}

}  // namespace mcp_kurulum
