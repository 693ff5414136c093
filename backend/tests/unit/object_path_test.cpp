/*
 * Tests the storage path helpers. parse_object_address splits an address into bucket and
 * percent-decoded name and refuses anything that could leave the bucket. multipart_file pulls the
 * file part out of a multipart body. signed_link builds a download link whose path and token
 * round-trip through the parser and jwt_verify.
 */
#include <gtest/gtest.h>

#include "core/jwt.h"
#include "storage/object_path.h"

using namespace mizanet::backend;

TEST(ObjectAddress, AcceptsPlainPathsAndDecodesThem) {
  // %C3%A7 decodes to ç, while '+' stays a plus sign rather than becoming a space.
  const auto a = parse_object_address("case-docs/u1/d2/dilek%C3%A7e+1.pdf");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->bucket, "case-docs");
  EXPECT_EQ(a->name, "u1/d2/dilekçe+1.pdf");
}

TEST(ObjectAddress, RefusesEscapesFromTheBucket) {
  for (const char* bad : {"case-docs", "case-docs/", "case-docs/../x", "case-docs/a/%2E%2E/b",
                          "case-docs/a//b", "case-docs/a\\b", "case-docs/a%00b", "case-docs/./a",
                          "/case-docs/a", "case-docs/a%2"}) {
    EXPECT_FALSE(parse_object_address(bad)) << bad;
  }
  // A 1100-character name is refused as too long.
  EXPECT_FALSE(parse_object_address("b/" + std::string(1100, 'x')));
}

TEST(Multipart, FindsTheFilePart) {
  const std::string body =
      "--XyZ\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n3600\r\n"
      "--XyZ\r\nContent-Disposition: form-data; name=\"\"; filename=\"blob\"\r\n"
      "Content-Type: application/x-uyap-udf\r\n\r\nPK\x03\x04\r\n--Xy\r\n--XyZ--\r\n";
  // The chosen part is the one with a filename. Its bytes run up to the CRLF before the next full
  // boundary, so "--Xy" inside the data does not end it. A body without a file part, a
  // non-multipart content type, or an unterminated part gives nothing.
  const auto file = multipart_file("multipart/form-data; boundary=XyZ", body);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->content_type, "application/x-uyap-udf");
  EXPECT_EQ(file->bytes, std::string("PK\x03\x04\r\n--Xy"));
  EXPECT_FALSE(multipart_file("multipart/form-data; boundary=XyZ",
                              "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n--XyZ--\r\n"));
  EXPECT_FALSE(multipart_file("application/json", body));
  EXPECT_FALSE(multipart_file("multipart/form-data; boundary=XyZ", "--XyZ\r\nbroken"));
}

TEST(SignedLink, EncodesTheAddressTheDownloadRouteDecodesAndSignsIt) {
  const std::string secret(40, 's');
  const std::string link = signed_link("http://127.0.0.1:54321", "case-docs/u1/dilekçe 1.pdf", 1000, 60, secret);
  const std::string prefix = "http://127.0.0.1:54321/storage/v1/object/sign/";
  ASSERT_EQ(link.rfind(prefix, 0), 0u);
  const auto query = link.find("?token=");
  ASSERT_NE(query, std::string::npos);
  const std::string path = link.substr(prefix.size(), query - prefix.size());
  EXPECT_EQ(path, "case-docs/u1/dilek%C3%A7e%201.pdf");
  const auto address = parse_object_address(path);
  ASSERT_TRUE(address);
  EXPECT_EQ(address->bucket + "/" + address->name, "case-docs/u1/dilekçe 1.pdf");

  // Issued at 1000 with a lifetime of 60, the token verifies at 1059 and is refused at 1061. Its
  // url claim holds the decoded address, not the encoded one.
  const auto claims = jwt_verify(link.substr(query + 7), secret, 1059);
  ASSERT_TRUE(claims.ok());
  EXPECT_EQ(claims.value()["url"], "case-docs/u1/dilekçe 1.pdf");
  EXPECT_FALSE(jwt_verify(link.substr(query + 7), secret, 1061).ok());
}
