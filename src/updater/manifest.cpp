#include "updater/manifest.h"

namespace mizanet::updater {
namespace {

using Json = nlohmann::json;

Error shape_error(const std::string& detail) {
  return fail("Güncelleme bilgisi beklenen biçimde değil: " + detail);
}

// An optional field must still be a string when present.
Result<std::string> optional_string(const Json& object, const char* key) {
  // A missing or null field gives an empty string; any other non-string fails.
  if (!object.contains(key) || object[key].is_null()) return std::string();
  if (!object[key].is_string()) return shape_error(std::string("\"") + key + "\" metin değil.");
  return object[key].get<std::string>();
}

Result<ArchiveRef> archive_in(const Json& object, const std::string& where) {
  for (const char* key : {"url", "signature"}) {
    // An empty string counts as missing.
    if (!object.contains(key) || !object[key].is_string() || object[key].get<std::string>().empty()) {
      return shape_error(where + "\"" + key + "\" eksik.");
    }
  }
  ArchiveRef ref{object["url"].get<std::string>(), object["signature"].get<std::string>()};
  if (ref.url.rfind("https://", 0) != 0) return fail("Güncelleme arşivinin adresi https değil: " + ref.url);
  return ref;
}

}  // namespace

Result<Manifest> parse_manifest(std::string_view text) {
  Json raw;
  try {
    raw = Json::parse(text);
  } catch (const Json::exception& e) {  // also a number too large for a double
    return fail(std::string("Güncelleme bilgisi çözümlenemedi: ") + e.what());
  }
  if (!raw.is_object()) return shape_error("kökte nesne yok.");
  if (!raw.contains("version") || !raw["version"].is_string()) return shape_error("\"version\" eksik.");
  Manifest manifest;
  manifest.version_text = raw["version"].get<std::string>();
  // The text is kept as given alongside the parsed version.
  const auto version = parse_version(manifest.version_text);
  if (!version) return shape_error("\"version\" geçerli bir sürüm değil: " + manifest.version_text);
  manifest.version = *version;
  auto notes = optional_string(raw, "notes");
  if (!notes) return Error{notes.error()};
  auto date = optional_string(raw, "pub_date");
  if (!date) return Error{date.error()};
  manifest.notes = notes.value();
  manifest.pub_date = date.value();
  // Here platforms is only checked to be an object; archive_for checks the entry for one target.
  if (raw.contains("platforms") && !raw["platforms"].is_object()) return shape_error("\"platforms\" nesne değil.");
  manifest.raw = std::move(raw);
  return manifest;
}

Result<ArchiveRef> archive_for(const Manifest& manifest, std::string_view target) {
  const Json& raw = manifest.raw;
  // Without platforms, the top level itself must carry url and signature.
  if (!raw.contains("platforms")) return archive_in(raw, "");
  const std::string key(target);
  const Json& platforms = raw["platforms"];
  // A missing target, or a non-object entry for it, fails with the target named.
  if (!platforms.contains(key) || !platforms[key].is_object()) {
    return fail("Bu sürüm bu platform için yayımlanmamış: " + key);
  }
  // The lead-in names the target, so a shape error points to its entry.
  return archive_in(platforms[key], "\"" + key + "\" içinde ");
}

}  // namespace mizanet::updater
