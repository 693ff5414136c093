/*
 * Builds the status row the installer page lists for each client: whether its detection folder
 * exists and whether its settings file already holds the connector entry. TOML clients are checked
 * by searching the file text for the table header. JSON clients are checked by parsing the file
 * and looking for the connector under the client's server key. Any read or parse failure only
 * counts as not installed.
 */
#include "mcp_kurulum/client_status.h"

#include "mcp_kurulum/entry_forms.h"
#include "mcp_kurulum/json_config.h"
#include "mcp_kurulum/paths.h"
#include "mcp_kurulum/text_file.h"
#include "mcp_kurulum/toml_table.h"

namespace mcp_kurulum {
namespace {

bool connector_installed(const AiClient& client, const std::filesystem::path& file) {
  if (!metadata_readable(file)) return false;
  if (client.form == EntryForm::TomlTable) {
    // A plain substring test: a commented-out header counts too.
    const auto text = read_utf8_file(file);
    return text && text.value().find(kTomlHeader) != std::string::npos;
  }
  const auto root = read_json_config(file);
  if (!root) return false;
  const auto servers = root.value().find(client.server_key);
  return servers != root.value().end() && servers->is_object() &&
         servers->contains(kConnectorName);
}

}  // namespace

std::optional<ClientStatus> client_status(const AiClient& client) {
  const auto paths = config_paths(client.id);
  if (!paths) return std::nullopt;
  ClientStatus status;
  status.id = client.id;
  status.ad = client.ad;
  status.bulundu = metadata_readable(paths->detection_folder);
  // Installation is checked only when the client was found, so a settings file left behind with no
  // detection folder reads as not installed.
  status.kurulu = status.bulundu && connector_installed(client, paths->config_file);
  status.yol = paths->config_file.string();
  if (client.note) status.note = std::string(*client.note);
  return status;
}

nlohmann::ordered_json to_json(const ClientStatus& status) {
  nlohmann::ordered_json out;
  out["id"] = status.id;
  out["ad"] = status.ad;
  out["bulundu"] = status.bulundu;
  out["kurulu"] = status.kurulu;
  out["yol"] = status.yol;
  out["not"] = status.note ? nlohmann::ordered_json(*status.note) : nullptr;
  return out;
}

}  // namespace mcp_kurulum
