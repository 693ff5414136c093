/*
 * Signs and checks HS256 JWTs with libsodium's HMAC-SHA256. `jwt_sign` encodes a fixed header and
 * the claims, then MACs the "header.body" text. `jwt_verify` needs exactly three dot-separated
 * parts that all decode and an `alg` of HS256. It then recomputes the MAC over the received first
 * two parts and compares it in constant time. Only after that does it parse the claims and test
 * `exp`.
 */
#include "core/jwt.h"

#include <sodium.h>

#include "core/base64url.h"

namespace mizanet::backend {
namespace {

// Streaming HMAC that accepts a key of any length and returns the 32 raw MAC bytes.
std::string hmac_sha256(std::string_view key, std::string_view message) {
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                              key.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                message.size());
  crypto_auth_hmacsha256_final(&state, mac);
  return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

// Structural and signature refusals share PGRST301; only the text after the prefix differs.
ApiError refused(const std::string& why) {
  return api_error("PGRST301", "Oturum anahtarı geçersiz: " + why);
}

}  // namespace

std::string jwt_sign(const nlohmann::json& claims, std::string_view secret) {
  const std::string header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
  // The signature covers these exact encoded bytes, so verification uses the received text and
  // never re-serializes the claims.
  const std::string body = base64url_encode(claims.dump());
  const std::string signing_input = header + "." + body;
  return signing_input + "." + base64url_encode(hmac_sha256(secret, signing_input));
}

Checked<nlohmann::json> jwt_verify(std::string_view token, std::string_view secret,
                                   std::int64_t now) {
  const auto first = token.find('.');
  // With no first dot, `second` stays npos, so one test covers both missing dots; a third dot is
  // also refused, so "a.b.c.d" fails.
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
    return refused("üç parçalı olmalı");
  }
  const auto header_text = base64url_decode(token.substr(0, first));
  const auto body_text = base64url_decode(token.substr(first + 1, second - first - 1));
  const auto signature = base64url_decode(token.substr(second + 1));
  if (!header_text || !body_text || !signature) return refused("kodlama bozuk");

  const auto header = nlohmann::json::parse(*header_text, nullptr, false);
  // The algorithm is fixed before any check, so a header naming "none" or another algorithm cannot
  // pick a weaker test.
  if (!header.is_object() || !header.contains("alg") || header["alg"] != "HS256") {
    return refused("yalnızca HS256 kabul edilir");
  }
  const std::string expected = hmac_sha256(secret, token.substr(0, second));
  // The sizes are compared first because sodium_memcmp compares only the given length.
  if (signature->size() != expected.size() ||
      sodium_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
    return refused("imza tutmuyor");
  }
  // The claims are parsed only after the signature matches.
  auto claims = nlohmann::json::parse(*body_text, nullptr, false);
  if (!claims.is_object()) return refused("içerik bir nesne değil");
  // `exp` is optional, so a token without it never expires here. When `exp` equals `now` the token
  // is already expired: exp 1000 at now 1000 gives PGRST303.
  if (claims.contains("exp")) {
    if (!claims["exp"].is_number()) return refused("süre alanı sayı değil");
    if (claims["exp"].get<double>() <= static_cast<double>(now)) {
      return api_error("PGRST303", "Oturum anahtarının süresi dolmuş (JWT expired)");
    }
  }
  return claims;
}

}  // namespace mizanet::backend
