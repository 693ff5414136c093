/*
 * Builds the content-security policy string from fixed directives and the host settings in config,
 * one "name source source" directive per entry, joined in order.
 */
#include "lib/csp.h"

#include <initializer_list>
#include <string_view>

#include "config.h"

namespace mizanet {
namespace {

// Empty sources are skipped, so directive("img-src", {"'self'", "", "data:"}) gives "img-src
// 'self' data:" without a double space.
std::string directive(std::string_view name, std::initializer_list<std::string_view> sources) {
  std::string out(name);
  for (std::string_view source : sources) {
    if (source.empty()) continue;
    out += ' ';
    out += source;
  }
  return out;
}

}  // namespace

std::string content_security_policy() {
  using namespace config;
  const std::string parts[] = {
      directive("default-src", {"'self'"}),
      directive("img-src", {"'self'", "data:", "https:"}),
      directive("style-src", {"'self'", "'unsafe-inline'", kGoogleSignInHost}),
      directive("font-src", {"'self'", "data:"}),
      directive("connect-src", {"'self'", kGoogleUserContentHost, kCaptchaHost, kSiteHost, kBackendHosts, kRateHost,
                                kSignatureAgent, kDevSockets, kGoogleApiHosts, kGoogleSignInHost}),
      directive("script-src", {"'self'", kCaptchaHost, kGoogleSignInHost, kGoogleScriptHosts}),
      directive("frame-src", {kCaptchaHost, kGoogleSignInHost, kGoogleFrameHosts}),
  };
  // The parts are joined as "default-src 'self'; img-src 'self' data: https:; ...", with no
  // trailing separator.
  std::string policy;
  for (const auto& part : parts) {
    if (!policy.empty()) policy += "; ";
    policy += part;
  }
  return policy;
}

}  // namespace mizanet
