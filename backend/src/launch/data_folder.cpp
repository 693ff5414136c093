/*
 * Resolves the two startup values taken from the environment: the data folder and the listening
 * port, each returned either as a value or as a failure with a message.
 */
#include "launch/data_folder.h"

#include <charconv>

namespace mizanet::backend {

Result<std::filesystem::path> resolve_data_folder(const Environment& env) {
  if (env.mizanet_data && !env.mizanet_data->empty()) {
    // A relative value is made absolute against the working directory and tidied: "./a/../d"
    // becomes "<cwd>/d".
    return std::filesystem::absolute(*env.mizanet_data).lexically_normal();
  }
  if (env.xdg_data_home && !env.xdg_data_home->empty() &&
      std::filesystem::path(*env.xdg_data_home).is_absolute()) {
    return std::filesystem::path(*env.xdg_data_home) / "mizanet";
  }
  if (env.home && !env.home->empty()) {
    return std::filesystem::path(*env.home) / ".local" / "share" / "mizanet";
  }
  return fail("Veri klasörü belirlenemedi: MIZANET_DATA ya da HOME tanımlı olmalı.");
}

Result<int> resolve_port(const std::optional<std::string>& value) {
  // A missing or empty value gives the default.
  if (!value || value->empty()) return 54321;
  int port = 0;
  const auto* end = value->data() + value->size();
  const auto [ptr, ec] = std::from_chars(value->data(), end, port);
  // The whole string must be a number in range: "80x" fails on `ptr`, "+80" and "" fail to parse,
  // "0" and "70000" fail the range, and a too-large value fails with out-of-range.
  if (ec != std::errc() || ptr != end || port < 1 || port > 65535) {
    return fail("MIZANET_PORT geçersiz: " + *value + " (1 ile 65535 arasında bir sayı olmalı).");
  }
  return port;
}

}  // namespace mizanet::backend
