// adlix-veri-paketi: the caller's stored documents for the personal-data package, each with
// a signed download address, its case file's name and its file name. The package itself is
// assembled on the device.
#include <chrono>
#include <iostream>

#include "functions/builtin.h"
#include "storage/object_path.h"

namespace mizanet::backend {
namespace {

// Long enough to download a few hundred megabytes one file after another.
constexpr std::int64_t kLinkSeconds = 3600;

std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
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
    const std::string url =
        signed_link(call.gw.site_url, "case-docs/" + *row[0], now_seconds(), kLinkSeconds, call.gw.keys.jwt_secret);
    belgeler.push_back({{"url", url}, {"dosya", *row[1]}, {"ad", *row[2]}});
  }
  return {200, {{"belgeler", belgeler}}};
}

}  // namespace mizanet::backend
