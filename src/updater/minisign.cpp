#include "updater/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace mizanet::updater {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<std::string> from_base64(std::string_view text) {
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    const auto at = text.find('\n');
    std::string_view line = text.substr(0, at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

template <std::size_t N>
void copy_to(std::array<std::uint8_t, N>& target, std::string_view bytes) {
  std::copy_n(bytes.begin(), N, target.begin());
}

Error bad_signature_text(const std::string& detail) { return fail("Güncelleme imzası okunamadı: " + detail); }

}  // namespace

Result<PublicKey> parse_public_key(std::string_view base64_file) {
  const auto file = from_base64(base64_file);
  const auto parts = file ? lines(*file) : std::vector<std::string_view>{};
  const auto key = parts.size() == 2 && parts[0].starts_with(kUntrusted) ? from_base64(parts[1]) : std::nullopt;
  if (!key || key->size() != 42 || key->compare(0, 2, "Ed") != 0) {
    return fail("Güncelleme anahtarı geçersiz: minisign açık anahtarı beklenir.");
  }
  PublicKey result;
  copy_to(result.key_id, std::string_view(*key).substr(2, 8));
  copy_to(result.key, std::string_view(*key).substr(10, 32));
  return result;
}

Result<Signature> parse_signature(std::string_view text) {
  std::string decoded;
  if (!text.starts_with(kUntrusted)) {
    auto plain = from_base64(text);
    if (!plain) return bad_signature_text("metin ne imza dosyası ne de onun Base64 biçimi.");
    decoded = std::move(*plain);
    text = decoded;
  }
  const auto parts = lines(text);
  if (parts.size() != 4 || !parts[0].starts_with(kUntrusted) || !parts[2].starts_with(kTrusted)) {
    return bad_signature_text("dört satır beklenir (açıklama, imza, güvenilir açıklama, genel imza).");
  }
  const auto body = from_base64(parts[1]);
  if (!body || body->size() != 74) return bad_signature_text("imza satırı bozuk.");
  Signature result;
  const std::string_view algorithm = std::string_view(*body).substr(0, 2);
  if (algorithm == "ED") {
    result.prehashed = true;
  } else if (algorithm != "Ed") {
    return bad_signature_text("bilinmeyen imza türü.");
  }
  copy_to(result.key_id, std::string_view(*body).substr(2, 8));
  copy_to(result.signature, std::string_view(*body).substr(10, 64));
  result.trusted_comment = std::string(parts[2].substr(kTrusted.size()));
  const auto global = from_base64(parts[3]);
  if (!global || global->size() != 64) return bad_signature_text("genel imza satırı bozuk.");
  copy_to(result.global_signature, *global);
  return result;
}

Result<void> verify_signature(std::string_view data, const Signature& signature, const PublicKey& key) {
  if (!sodium_ready()) return fail("İmza denetimi başlatılamadı.");
  if (signature.key_id != key.key_id) return fail("Güncelleme imzası tanınmayan bir anahtarla atılmış.");
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  const unsigned char* message = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t length = data.size();
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), message, length, nullptr, 0);
    message = digest.data();
    length = digest.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), message, length, key.key.data()) != 0) {
    return fail("Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk.");
  }
  // The trusted comment is bound to this signature: signature bytes followed by the comment.
  std::string global(signature.signature.begin(), signature.signature.end());
  global += signature.trusted_comment;
  if (crypto_sign_verify_detached(signature.global_signature.data(),
                                  reinterpret_cast<const unsigned char*>(global.data()), global.size(),
                                  key.key.data()) != 0) {
    return fail("Güncelleme imzasının güvenilir açıklaması doğrulanamadı.");
  }
  return {};
}

std::string release_comment(std::string_view program, std::string_view version, std::string_view target) {
  return std::string(program) + " " + std::string(version) + " " + std::string(target);
}

}  // namespace mizanet::updater
