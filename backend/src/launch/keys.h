#pragma once
// The token secret, made on first start and kept in the data folder (mode 0600), and the
// public key derived from it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/result.h"

namespace mizanet::backend {

struct Keys {
  std::string jwt_secret;
  std::int64_t issued_at = 0;
  std::string anon_key;     // public: role anon
  std::string service_key;  // private: role service_role, never printed
};

Result<Keys> load_or_create_keys(const std::filesystem::path& file);

}  // namespace mizanet::backend
