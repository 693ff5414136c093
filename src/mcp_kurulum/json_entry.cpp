/*
 * Edits the connector entry inside a JSON settings file. The with/without functions change a root
 * object in memory. The file functions wrap them in a read, the change, and a write of the whole
 * file in the pretty layout with a trailing line feed. A read or shape error stops the change
 * before anything is written.
 */
#include "mcp_kurulum/json_entry.h"

#include "mcp_kurulum/entry_forms.h"
#include "mcp_kurulum/json_config.h"
#include "mcp_kurulum/pretty_json.h"
#include "mcp_kurulum/write_config.h"

namespace mcp_kurulum {

using nlohmann::json;

mizanet::Result<json> with_json_entry(json root, const std::string& server_key,
                                      const json& entry) {
  // Creating the server object first guarantees the reference below exists; an existing non-object
  // value is kept and refused just after.
  if (!root.contains(server_key)) root[server_key] = json::object();
  json& servers = root[server_key];
  if (!servers.is_object()) {
    return mizanet::fail("Ayar dosyasında \"" + server_key + "\" nesne değil, elle kontrol edin.");
  }
  servers[kConnectorName] = entry;
  return root;
}

json without_json_entry(json root, const std::string& server_key) {
  const auto servers = root.find(server_key);
  // A missing or non-object server value is left untouched, so removal never fails on the file's
  // shape.
  if (servers != root.end() && servers->is_object()) servers->erase(kConnectorName);
  return root;
}

namespace {

mizanet::Result<void> write_json(const std::filesystem::path& path, const json& root) {
  return write_config(path, to_pretty_json(root) + "\n");
}

}  // namespace

mizanet::Result<void> add_json_entry(const std::filesystem::path& path,
                                     const std::string& server_key, const json& entry) {
  auto root = read_json_config(path);
  if (!root) return mizanet::fail(root.error());
  auto changed = with_json_entry(std::move(root.value()), server_key, entry);
  if (!changed) return mizanet::fail(changed.error());
  return write_json(path, changed.value());
}

mizanet::Result<void> remove_json_entry(const std::filesystem::path& path,
                                        const std::string& server_key) {
  auto root = read_json_config(path);
  if (!root) return mizanet::fail(root.error());
  return write_json(path, without_json_entry(std::move(root.value()), server_key));
}

}  // namespace mcp_kurulum
