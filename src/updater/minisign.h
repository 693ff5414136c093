#pragma once
// minisign public keys and signatures, and checking an archive against them (Ed25519 over the
// data itself, "Ed", or over its BLAKE2b-512 hash, "ED"; the trusted comment is signed too).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/result.h"

namespace mizanet::updater {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false;
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// The key as it is configured: the two-line public-key file, Base64-encoded as one text.
Result<PublicKey> parse_public_key(std::string_view base64_file);
// The signature file's text, or that text Base64-encoded as one line.
Result<Signature> parse_signature(std::string_view text);
Result<void> verify_signature(std::string_view data, const Signature& signature, const PublicKey& key);

// The release tool signs "adlix-desktop VERSION TARGET" as the trusted comment, so an archive
// signed for one release cannot be offered again as another (an old one as "newer").
std::string release_comment(std::string_view program, std::string_view version, std::string_view target);

}  // namespace mizanet::updater
