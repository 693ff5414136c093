// adlix-veri-paketi: the caller's stored documents for the personal-data package, each with
// a signed download address, its case file's name and its file name. The package itself is
// assembled on the device.
#include <chrono>
#include <iostream>

#include "core/jwt.h"
#include "functions/builtin.h"

namespace mizanet::backend {
namespace {

// Long enough to download a few hundred megabytes one file after another.
constexpr std::int64_t kLinkSeconds = 3600;

// Each path segment percent-encoded; the slashes between them stay.
std::string encode_path(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'%', hex[c >> 4], hex[c & 15]};
    }
  }
  return out;
}

// The same token the storage service's sign route issues, read back by its download route.
std::string signed_address(const Gateway& gw, const std::string& object_name) {
  const std::string key = "case-docs/" + object_name;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const std::string token = jwt_sign({{"url", key}, {"iat", now}, {"exp", now + kLinkSeconds}},
                                     gw.keys.jwt_secret);
  return gw.site_url + "/storage/v1/object/sign/" + encode_path(key) + "?token=" + token;
}

}  // namespace

FunctionReply veri_paketi(const FunctionCall& call) {
  auto r = run_as_caller(
      call, "SELECT nesne, coalesce(dosya, ''), ad FROM public.veri_paketi_belgeleri()", {});
  if (!r.ok) {
    std::cerr << "[veri-paketi] " << r.error.sqlstate << " " << r.error.message << "\n";
    return function_error(500, "internal", "Belgelerin listesi alınamadı.");
  }
  nlohmann::json belgeler = nlohmann::json::array();
  for (const auto& row : r.rows.rows) {
    belgeler.push_back({{"url", signed_address(call.gw, *row[0])}, {"dosya", *row[1]}, {"ad", *row[2]}});
  }
  return {200, {{"belgeler", belgeler}}};
}

}  // namespace mizanet::backend
