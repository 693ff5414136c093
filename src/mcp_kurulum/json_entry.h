#pragma once
// Adding and removing the connector entry in a JSON settings file.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "common/result.h"

namespace mcp_kurulum {

// `root` with entry set as member "mizanet" of its server-key object, which
// is created when missing; fails when that member is not an object.
mizanet::Result<nlohmann::json> with_json_entry(nlohmann::json root,
                                                const std::string& server_key,
                                                const nlohmann::json& entry);

// `root` without the "mizanet" member of its server-key object; everything
// else, the server key itself included, stays.
nlohmann::json without_json_entry(nlohmann::json root, const std::string& server_key);

// The file versions: read, change, write back in the normalised layout.
mizanet::Result<void> add_json_entry(const std::filesystem::path& path,
                                     const std::string& server_key,
                                     const nlohmann::json& entry);
mizanet::Result<void> remove_json_entry(const std::filesystem::path& path,
                                        const std::string& server_key);

}  // namespace mcp_kurulum
