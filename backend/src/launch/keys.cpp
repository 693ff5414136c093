/*
 * Loads the token secret and its issue time from the keys file, or creates and writes both on
 * first start. It then signs the anon and service-role tokens from them. The tokens are never
 * stored; each start rebuilds them from the saved secret and issue time.
 */
#include "launch/keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/jwt.h"
#include "core/password.h"

namespace mizanet::backend {
namespace {

// 3650 days in seconds, 315,360,000, with no leap days counted.
constexpr std::int64_t kTenYears = 10LL * 365 * 24 * 3600;

// The issue time comes from the keys file, not from the current clock, so expiry stays fixed at
// issued_at plus ten years.
std::string role_key(const std::string& role, const Keys& keys) {
  return jwt_sign({{"iss", "mizanet"},
                   {"ref", "mizanet-yerel-arka-uc"},
                   {"role", role},
                   {"iat", keys.issued_at},
                   {"exp", keys.issued_at + kTenYears}},
                  keys.jwt_secret);
}

Result<void> write_new(const std::filesystem::path& file, const Keys& keys) {
  const std::string text =
      nlohmann::json{{"jwt_secret", keys.jwt_secret}, {"issued_at", keys.issued_at}}.dump(2);
  // O_EXCL makes the open fail if the file already exists, so an existing secret is never
  // overwritten. Mode 0600 applies from creation.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return fail("Anahtar dosyası yazılamadı: " + std::string(std::strerror(errno)));
  // A single write must take the whole text; a short write counts as failure. The data is fsynced
  // before the file is reported as written.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!written || !synced) return fail("Anahtar dosyası yazılamadı: " + file.string());
  return {};
}

}  // namespace

Result<Keys> load_or_create_keys(const std::filesystem::path& file) {
  Keys keys;
  if (!std::filesystem::exists(file)) {
    keys.jwt_secret = random_hex(32);
    keys.issued_at = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    auto written = write_new(file, keys);
    if (!written) return fail(written.error());
  } else {
    // The secret must stay private even if someone widened the mode by hand.
    ::chmod(file.c_str(), 0600);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing with exceptions off yields a discarded value on bad JSON, which fails the is_object
    // test below.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    // Refused unless jwt_secret is a string of at least 32 characters and issued_at is an integer.
    if (!json.is_object() || !json.contains("jwt_secret") || !json["jwt_secret"].is_string() ||
        json["jwt_secret"].get<std::string>().size() < 32 || !json.contains("issued_at") ||
        !json["issued_at"].is_number_integer()) {
      return fail("Anahtar dosyası bozuk: " + file.string());
    }
    keys.jwt_secret = json["jwt_secret"].get<std::string>();
    keys.issued_at = json["issued_at"].get<std::int64_t>();
  }
  keys.anon_key = role_key("anon", keys);
  keys.service_key = role_key("service_role", keys);
  return keys;
}

}  // namespace mizanet::backend
