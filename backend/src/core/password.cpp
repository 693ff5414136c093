/*
 * Wraps libsodium for password hashes, random values and SHA-256 digests. `crypto_ready` runs
 * sodium_init and must come first. Hashes are argon2id strings that embed their salt and limits,
 * so `password_matches` needs only the stored string.
 */
#include "core/password.h"

#include <sodium.h>

#include "core/base64url.h"

namespace mizanet::backend {

bool crypto_ready() { return sodium_init() >= 0; }

// The output is a NUL-terminated string holding algorithm, limits, salt and hash; nullopt when
// libsodium reports it could not hash.
std::optional<std::string> password_hash(std::string_view password) {
  char out[crypto_pwhash_STRBYTES];
  // crypto_pwhash_str uses argon2id in this libsodium.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return std::nullopt;
  }
  return std::string(out);
}

// Verification reads its parameters from the stored string; a wrong password or a malformed hash
// both give false.
bool password_matches(const std::string& stored_hash, std::string_view password) {
  return crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
}

std::string random_hex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex writes a terminating NUL, so the buffer is one longer and the NUL is popped
  // afterward: 4 bytes give 8 hex digits.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                 raw.size());
  hex.pop_back();
  return hex;
}

std::string random_digits(std::size_t digits) {
  std::string out;
  for (std::size_t i = 0; i < digits; ++i) {
    // randombytes_uniform(10) gives an unbiased digit 0..9, so leading zeros occur, e.g. "007312"
    // for six digits.
    out.push_back(static_cast<char>('0' + randombytes_uniform(10)));
  }
  return out;
}

namespace {
std::string sha256_raw(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}
}  // namespace

std::string sha256_hex(std::string_view bytes) {
  const std::string raw = sha256_raw(bytes);
  std::string hex(raw.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                 raw.size());
  hex.pop_back();
  return hex;
}

// Encodes the raw 32-byte digest directly, giving 43 characters.
std::string sha256_base64url(std::string_view bytes) { return base64url_encode(sha256_raw(bytes)); }

}  // namespace mizanet::backend
