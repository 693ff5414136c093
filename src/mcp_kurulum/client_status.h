#pragma once
// Whether a client is on this computer and whether the connector is in it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mcp_kurulum/katalog.h"

namespace mcp_kurulum {

struct ClientStatus {
  std::string id;
  std::string ad;
  bool bulundu = false;  // the detection folder exists
  bool kurulu = false;   // the connector entry is in the settings file
  std::string yol;       // the settings file's full path
  std::optional<std::string> note;
};

// Nothing when the paths cannot be built (no home folder). Never fails
// otherwise: an unreadable or broken file only means "not installed".
std::optional<ClientStatus> client_status(const AiClient& client);

// {id, ad, bulundu, kurulu, yol, not} in that order, as the page expects.
nlohmann::ordered_json to_json(const ClientStatus& status);

}  // namespace mcp_kurulum
