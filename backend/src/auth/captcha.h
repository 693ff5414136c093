#pragma once
// Captcha checks on the requests that create accounts, sign in or send mail: the token the
// client library sends in `gotrue_meta_security.captcha_token`, verified with the service.
#include <string>

#include <nlohmann/json.hpp>

#include "launch/settings.h"

namespace mizanet::backend {

// True when checks are off (no secret) or the service accepts the token.
bool captcha_passes(const CaptchaSettings& settings, const nlohmann::json& body);

}  // namespace mizanet::backend
