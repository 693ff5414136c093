#pragma once
// Password hashing (argon2id through libsodium) and random secrets.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mizanet::backend {

// Must be called once before any other function here.
bool crypto_ready();

std::optional<std::string> password_hash(std::string_view password);
bool password_matches(const std::string& stored_hash, std::string_view password);

// `bytes` random bytes as lower-case hexadecimal.
std::string random_hex(std::size_t bytes);
// A random number with exactly `digits` decimal digits (leading zeros allowed).
std::string random_digits(std::size_t digits);
// SHA-256 as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);
// SHA-256 of the text, base64url without padding (PKCE S256).
std::string sha256_base64url(std::string_view bytes);

}  // namespace mizanet::backend
