/*
 * Turns a settings file into its root JSON object. A missing file or blank text gives an empty
 * object, and comments are stripped first. Parse failures, excess nesting and a non-object root
 * become user-facing errors.
 */
#include "mcp_kurulum/json_config.h"

#include "mcp_kurulum/json_comments.h"
#include "mcp_kurulum/json_parse_error.h"
#include "mcp_kurulum/text_file.h"
#include "mcp_kurulum/utf8.h"

namespace mcp_kurulum {

using nlohmann::json;

mizanet::Result<json> parse_json_config(std::string_view text) {
  if (trim_unicode_space(text).empty()) return json::object();
  const std::string stripped = strip_json_comments(text);
  const auto unparsed = [](const std::string& reason) {
    return mizanet::fail("Ayar dosyası çözümlenemedi, elle kontrol edin: " + reason);
  };
  json root = json::parse(stripped, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return unparsed(describe_json_parse_failure(stripped));
  // Nesting is checked only after a successful parse, as json_nesting_failure expects a text the
  // parser accepts; both reports count positions in the comment-free text.
  if (auto too_deep = json_nesting_failure(stripped)) return unparsed(*too_deep);
  if (!root.is_object()) {
    return mizanet::fail("Ayar dosyası beklenen biçimde değil (kökte nesne yok).");
  }
  return root;
}

mizanet::Result<json> read_json_config(const std::filesystem::path& path) {
  if (!metadata_readable(path)) return json::object();
  auto text = read_utf8_file(path);
  if (!text) return mizanet::fail("Dosya okunamadı: " + text.error());
  return parse_json_config(text.value());
}

}  // namespace mcp_kurulum
