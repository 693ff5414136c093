#pragma once
// HS256 tokens: signing the claims the gateway issues and checking the ones it receives.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/api_error.h"

namespace mizanet::backend {

std::string jwt_sign(const nlohmann::json& claims, std::string_view secret);

// Checks the header (HS256 only), the signature (constant time) and `exp` against `now`.
// Refusals carry PGRST301 (malformed or wrongly signed) or PGRST303 (expired).
Checked<nlohmann::json> jwt_verify(std::string_view token, std::string_view secret,
                                   std::int64_t now);

}  // namespace mizanet::backend
