#pragma once
// The connector installer's three bridge commands.
#include <string>

#include <nlohmann/json.hpp>

#include "common/result.h"

namespace mcp_kurulum {

// Every catalogue client whose paths can be built, in catalogue order, as
// {id, ad, bulundu, kurulu, yol, not} objects; ordered_json keeps that key order.
mizanet::Result<nlohmann::ordered_json> mcp_istemcileri();

// Writes (or replaces) the connector entry pointing at `url` into the client's
// settings file, after backing the file up.
mizanet::Result<void> mcp_kur(const std::string& id, const std::string& url);

// Takes the connector entry out again; a missing file is left missing.
mizanet::Result<void> mcp_kaldir(const std::string& id);

}  // namespace mcp_kurulum
