/*
 * Tests signature checking against real output of the minisign command-line tool. Suite setup
 * makes two key pairs and one small file, then signs the file once in the default prehashed form
 * and once in the legacy form. These are kept in static pointers that suite teardown frees.
 * check() runs parse_signature and then verify_signature. The tests cover both forms, a
 * Base64-wrapped signature file, changed data, wrong keys, a changed trusted comment, malformed
 * signature text and malformed public keys.
 */
#include "updater/minisign.h"

#include <gtest/gtest.h>

#include "tools.h"

namespace mizanet::updater {
namespace {

using namespace updater_test;

// Signatures made by the minisign tool itself, with key pairs made for this run.
class Imza : public ::testing::Test {
 protected:
  // Key generation and signing run once for the whole suite. Passing true to sign gives the legacy
  // form, as BothFormsOfTheToolVerify asserts through the prehashed flag.
  static void SetUpTestSuite() {
    const fs::path dir = fresh_dir("minisign");
    key_ = new KeyPair(make_key_pair(dir / "anahtar"));
    other_ = new KeyPair(make_key_pair(dir / "baska"));
    file_ = new fs::path(dir / "arsiv.tar.gz");
    // The content mixes non-ASCII text with control bytes, so the data is not plain ASCII.
    write_file(*file_, "arşiv içeriği\x01\x02");
    prehashed_ = new std::string(sign(*key_, *file_));
    legacy_ = new std::string(sign(*key_, *file_, true));
  }
  static void TearDownTestSuite() {
    fs::remove_all(file_->parent_path());
    delete key_;
    delete other_;
    delete file_;
    delete prehashed_;
    delete legacy_;
  }

  static PublicKey key(const KeyPair& pair) {
    auto parsed = parse_public_key(pair.base64());
    EXPECT_TRUE(parsed) << parsed.error();
    return parsed.value();
  }
  // A parse failure is returned with its own message, so cases can expect parse and verify errors
  // through one call.
  static Result<void> check(std::string_view data, const std::string& signature_text, const PublicKey& public_key) {
    auto signature = parse_signature(signature_text);
    if (!signature) return Error{signature.error()};
    return verify_signature(data, signature.value(), public_key);
  }

  static inline KeyPair* key_ = nullptr;
  static inline KeyPair* other_ = nullptr;
  static inline fs::path* file_ = nullptr;
  static inline std::string* prehashed_ = nullptr;
  static inline std::string* legacy_ = nullptr;
};

TEST_F(Imza, BothFormsOfTheToolVerify) {
  const std::string data = read_file(*file_);
  ASSERT_TRUE(parse_signature(*prehashed_).value().prehashed);
  ASSERT_FALSE(parse_signature(*legacy_).value().prehashed);
  for (const std::string* text : {prehashed_, legacy_}) {
    auto verified = check(data, *text, key(*key_));
    EXPECT_TRUE(verified) << verified.error();
  }
  // The manifest may carry the signature file Base64-encoded as one line.
  write_file(file_->string() + ".sig", *prehashed_);
  // The Base64 copy is written as one line without wrapping; the parser must take it the same as
  // the plain signature text.
  sh("base64 -w0 " + quoted(file_->string() + ".sig") + " > " + quoted(file_->string() + ".sig.b64"));
  EXPECT_TRUE(check(data, read_file(file_->string() + ".sig.b64"), key(*key_)));
}

TEST_F(Imza, AnyChangeOrOtherKeyFails) {
  const std::string data = read_file(*file_);
  std::string changed = data;
  // Flips the lowest bit of the last byte, the smallest change to the signed data.
  changed.back() ^= 0x01;
  PublicKey same_id_other_key = key(*other_);
  // Copies the other key but gives it the real key's id, so the id check passes. The failure then
  // comes from the signature itself, which yields the changed-or-broken message rather than the
  // unknown-key one.
  same_id_other_key.key_id = key(*key_).key_id;
  std::string comment_changed = *prehashed_;
  // Relies on sign() putting "surum 0.2.0" in the trusted comment. Swapping in another 11
  // characters must break only the comment's own signature.
  comment_changed.replace(comment_changed.find("surum 0.2.0"), 11, "surum 9.9.9");

  const struct {
    const char* name;
    std::string data;
    std::string signature;
    PublicKey key;
    const char* error;
  } cases[] = {
      {"bir bayt değişti", changed, *prehashed_, key(*key_),
       "Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk."},
      {"eski biçimde bir bayt değişti", changed, *legacy_, key(*key_),
       "Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk."},
      {"yarısı indi", data.substr(0, data.size() / 2), *prehashed_, key(*key_),
       "Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk."},
      {"başka anahtar", data, *prehashed_, key(*other_), "Güncelleme imzası tanınmayan bir anahtarla atılmış."},
      {"aynı kimlikli başka anahtar", data, *prehashed_, same_id_other_key,
       "Güncellemenin imzası doğrulanamadı: arşiv değiştirilmiş ya da bozuk."},
      {"güvenilir açıklama değişti", data, comment_changed, key(*key_),
       "Güncelleme imzasının güvenilir açıklaması doğrulanamadı."},
  };
  for (const auto& c : cases) {
    auto verified = check(c.data, c.signature, c.key);
    ASSERT_FALSE(verified) << c.name;
    EXPECT_EQ(verified.error(), c.error) << c.name;
  }
}

TEST_F(Imza, MalformedSignatureTextIsRefused) {
  // lines[1] is up to 100 characters of a real signature line. lines[3] is 88 'A' characters.
  const std::string lines[4] = {"untrusted comment: x", prehashed_->substr(prehashed_->find('\n') + 1, 100),
                                "trusted comment: y", std::string(88, 'A')};
  std::string unknown_algorithm = lines[1];
  unknown_algorithm.replace(0, 2, "QU");  // "A" + ... : the first two bytes are no longer "ED"
  // Cases in order: empty text, one word, no fourth line, signature line cut to 40 characters,
  // unknown algorithm, third line without its "trusted " prefix, and fourth line shortened by 4
  // characters.
  const std::string cases[] = {
      "",
      "bozuk",
      lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n",
      lines[0] + "\n" + lines[1].substr(0, 40) + "\n" + lines[2] + "\n" + lines[3] + "\n",
      lines[0] + "\n" + unknown_algorithm + "\n" + lines[2] + "\n" + lines[3] + "\n",
      lines[0] + "\n" + lines[1] + "\n" + "comment: y" + "\n" + lines[3] + "\n",
      lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3].substr(4) + "\n",
  };
  for (const auto& text : cases) {
    auto parsed = parse_signature(text);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().rfind("Güncelleme imzası okunamadı: ", 0), 0u) << parsed.error();
  }
  // Windows line ends are read as well.
  std::string crlf;
  // Turns each LF into CRLF so the same signature arrives with Windows line ends.
  for (char c : *prehashed_) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_TRUE(parse_signature(crlf));
}

// Only base64() output is accepted. Refused cases are empty text, a 100-character prefix, a
// non-Base64 first character, the key file without its first line, and the right key with 3 extra
// decoded bytes.
TEST_F(Imza, PublicKeyIsTheBase64OfTheKeyFile) {
  const std::string good = key_->base64();
  EXPECT_TRUE(parse_public_key(good));
  const std::string key_line = read_file(key_->public_file).substr(read_file(key_->public_file).find('\n') + 1);
  const std::string cases[] = {"", good.substr(0, 100), "!" + good.substr(1), key_line, good + "AAAA"};
  for (const auto& text : cases) {
    EXPECT_FALSE(parse_public_key(text)) << text;
  }
}

}  // namespace
}  // namespace mizanet::updater
