#pragma once
// The backend's settings: the optional file `ayarlar.json` in the data folder, each value
// overridden by its environment variable. Secrets (the SMTP password) come only from the
// environment and are never written anywhere.
#include <functional>
#include <optional>
#include <string>

#include "common/result.h"

namespace mizanet::backend {

struct SmtpSettings {
  std::string url;  // smtp://host:port or smtps://host:port; empty: no server, mail goes to the outbox
  std::string user;
  std::string password;
  std::string from = "noreply@mizanet.local";
};

// Captcha tokens on sign-up, sign-in and mailed codes are checked only when a secret is set.
struct CaptchaSettings {
  std::string secret;
  std::string verify_url = "https://challenges.cloudflare.com/turnstile/v0/siteverify";
};

struct Settings {
  int port = 54321;
  bool autoconfirm = false;
  SmtpSettings smtp;
  std::string support_email = "destek@mizanet.local";
  std::string site_url = "http://localhost:14199";  // where invitation links point
  bool test_functions = false;
  CaptchaSettings captcha;
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// `file_text` is the settings file's content (empty when there is none).
Result<Settings> read_settings(const std::string& file_text, const EnvLookup& env);

}  // namespace mizanet::backend
