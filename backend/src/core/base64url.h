#pragma once
// Base64url without padding, as tokens carry it.
#include <optional>
#include <string>
#include <string_view>

namespace mizanet::backend {

std::string base64url_encode(std::string_view bytes);
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace mizanet::backend
