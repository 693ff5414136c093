/*
 * Builds Settings from the optional JSON settings text and an environment lookup. Each plain value
 * comes from the environment when its variable is set, otherwise from the file, and an empty
 * result leaves the struct's default in place. The two secrets are read only from the environment,
 * and their keys in the file are refused. The port goes through resolve_port, and both flags
 * become true only for the text "1".
 */
#include "launch/settings.h"

#include <nlohmann/json.hpp>

#include "launch/data_folder.h"

namespace mizanet::backend {
namespace {

// The file's value for `key`, replaced by the environment's when that is set.
Result<std::optional<std::string>> pick(const nlohmann::json& file, const char* key, const EnvLookup& env,
                                        const char* variable) {
  // The environment wins even when its value is empty; the caller then keeps the default because
  // it skips empty strings.
  if (auto v = env(variable)) return std::optional<std::string>(*v);
  if (!file.contains(key)) return std::optional<std::string>();
  const auto& value = file[key];
  if (value.is_string()) return std::optional<std::string>(value.get<std::string>());
  // Numbers and booleans are turned into text so every key follows one string path: a file "port":
  // 8080 yields "8080", and true yields "1".
  if (value.is_number_integer()) return std::optional<std::string>(std::to_string(value.get<long long>()));
  if (value.is_boolean()) return std::optional<std::string>(value.get<bool>() ? "1" : "0");
  return fail(std::string("Ayar dosyasında '") + key + "' değeri metin, sayı ya da true/false olmalı.");
}

}  // namespace

Result<Settings> read_settings(const std::string& file_text, const EnvLookup& env) {
  nlohmann::json file = nlohmann::json::object();
  if (!file_text.empty()) {
    // With exceptions off, bad JSON parses to a discarded value, which is not an object, so this
    // one check rejects both malformed text and a top-level array or number.
    file = nlohmann::json::parse(file_text, nullptr, false);
    if (!file.is_object()) return fail("Ayar dosyası (ayarlar.json) geçerli bir JSON nesnesi değil.");
  }
  Settings s;
  struct Text {
    const char* key;
    const char* variable;
    std::string* target;
  };
  for (const Text& t : {Text{"smtp_url", "MIZANET_SMTP_URL", &s.smtp.url},
                        Text{"smtp_user", "MIZANET_SMTP_USER", &s.smtp.user},
                        Text{"smtp_from", "MIZANET_SMTP_FROM", &s.smtp.from},
                        Text{"support_email", "MIZANET_SUPPORT_EMAIL", &s.support_email},
                        Text{"site_url", "MIZANET_SITE_URL", &s.site_url},
                        Text{"captcha_url", "MIZANET_CAPTCHA_URL", &s.captcha.verify_url}}) {
    auto v = pick(file, t.key, env, t.variable);
    if (!v) return fail(v.error());
    // Only a present, non-empty value overwrites the default target, so an empty override keeps
    // the default.
    if (v.value() && !v.value()->empty()) *t.target = *v.value();
  }
  // Checked after the loop, so a bad value type in an earlier key is reported before this refusal.
  if (file.contains("smtp_password")) {
    return fail("SMTP parolası dosyaya yazılmaz; MIZANET_SMTP_PASSWORD ortam değişkeniyle verin.");
  }
  s.smtp.password = env("MIZANET_SMTP_PASSWORD").value_or("");
  if (file.contains("captcha_secret")) {
    return fail("Captcha sırrı dosyaya yazılmaz; MIZANET_CAPTCHA_SECRET ortam değişkeniyle verin.");
  }
  s.captcha.secret = env("MIZANET_CAPTCHA_SECRET").value_or("");
  auto port = pick(file, "port", env, "MIZANET_PORT");
  if (!port) return fail(port.error());
  auto resolved = resolve_port(port.value());
  if (!resolved) return fail(resolved.error());
  s.port = resolved.value();
  auto autoconfirm = pick(file, "autoconfirm", env, "MIZANET_AUTOCONFIRM");
  if (!autoconfirm) return fail(autoconfirm.error());
  // A missing key and any text other than "1" both give false; a file value of true arrives here
  // as "1".
  s.autoconfirm = autoconfirm.value().value_or("") == "1";
  s.test_functions = env("MIZANET_TEST_FUNCTIONS").value_or("") == "1";
  return s;
}

}  // namespace mizanet::backend
