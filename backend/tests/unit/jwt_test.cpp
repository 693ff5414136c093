/*
 * Tests the token and password primitives: base64url encoding against known vectors, and HS256
 * signing checked against a token computed elsewhere. Verification must refuse expired, wrongly
 * keyed, altered, unsigned and malformed tokens, reporting PGRST error codes with HTTP statuses.
 * It also covers Argon2id password hashing and the PKCE S256 challenge. crypto_ready must succeed
 * before any signing, hashing or verification runs.
 */
#include <gtest/gtest.h>

#include "core/base64url.h"
#include "core/jwt.h"
#include "core/password.h"

using namespace mizanet::backend;

TEST(Base64url, KnownVectorsRoundTrip) {
  // RFC 4648 vectors, url alphabet, no padding.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"foob", "Zm9vYg"},
      {"\xfb\xff", "-_8"}};
  // Every pair must encode and decode both ways, the empty string included, so the decoder exactly
  // inverts the encoder.
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64url_encode(plain), encoded);
    EXPECT_EQ(base64url_decode(encoded), plain);
  }
  EXPECT_FALSE(base64url_decode("Zm9v="));  // padding is not part of the form
  EXPECT_FALSE(base64url_decode("Z"));      // impossible length
  EXPECT_FALSE(base64url_decode("Zh"));     // non-zero leftover bits
}

TEST(Jwt, MatchesAnIndependentlyComputedToken) {
  // Token computed with Python's hmac/hashlib for these exact bytes.
  ASSERT_TRUE(crypto_ready());
  const std::string token = jwt_sign({{"role", "anon"}}, "secret");
  EXPECT_EQ(token,
            "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJyb2xlIjoiYW5vbiJ9."
            "DKYv_tlj-Zl2f11sOqhgGcicZm8lmFZzMeoXDzDVbAk");
}

TEST(Jwt, RefusesForgedExpiredAndWronglySignedTokens) {
  ASSERT_TRUE(crypto_ready());
  const std::string good = jwt_sign({{"role", "authenticated"}, {"exp", 2000}}, "s1");
  EXPECT_TRUE(jwt_verify(good, "s1", 1000).ok());

  // Signed with exp 2000, the token verifies at 1000 but is refused at exactly 2000. A token is
  // therefore expired once now equals exp, and the refusal is PGRST303 with status 401.
  const auto expired = jwt_verify(good, "s1", 2000);
  ASSERT_FALSE(expired.ok());
  EXPECT_EQ(expired.error().code, "PGRST303");
  EXPECT_EQ(expired.error().status, 401);

  EXPECT_EQ(jwt_verify(good, "other-secret", 1000).error().code, "PGRST301");

  // Claims changed after signing (role raised), signature kept.
  const auto dot1 = good.find('.');
  const auto dot2 = good.find('.', dot1 + 1);
  // The original header and signature are kept and only the middle part is replaced. Verification
  // must report a bad signature (PGRST301) rather than trust the new payload.
  const std::string forged = good.substr(0, dot1 + 1) +
                             base64url_encode(R"({"role":"service_role","exp":2000})") +
                             good.substr(dot2);
  EXPECT_EQ(jwt_verify(forged, "s1", 1000).error().code, "PGRST301");

  // "alg":"none" with an empty signature.
  const std::string none = base64url_encode(R"({"alg":"none"})") + "." +
                           base64url_encode(R"({"role":"service_role"})") + ".";
  EXPECT_FALSE(jwt_verify(none, "s1", 1000).ok());
  for (const char* junk : {"", "a.b", "a.b.c.d", "!!.??.##"}) {
    EXPECT_FALSE(jwt_verify(junk, "s1", 1000).ok()) << junk;
  }
  // Header fields of the wrong type are refused, not thrown on.
  for (const char* header : {R"({"alg":5})", R"({"alg":null})", R"([])", R"({})"}) {
    // ".AA" is well-formed base64url, so the refusal has to come from the header, which is either
    // not an object or has no usable alg string.
    const std::string token = base64url_encode(header) + "." + base64url_encode("{}") + ".AA";
    EXPECT_EQ(jwt_verify(token, "s1", 1000).error().code, "PGRST301") << header;
  }
}

TEST(Password, Argon2idHashVerifies) {
  ASSERT_TRUE(crypto_ready());
  const auto hash = password_hash("doğru şifre");
  ASSERT_TRUE(hash);
  EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(password_matches(*hash, "doğru şifre"));
  EXPECT_FALSE(password_matches(*hash, "yanlış şifre"));
}

TEST(Password, PkceChallengeOfTheStandardExample) {
  // RFC 7636 appendix B.
  EXPECT_EQ(sha256_base64url("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}
