#include "lib/asset_server.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/csp.h"
#include "test_support.h"

namespace {

using test_support::http_get;
constexpr unsigned short kPort = 14290;

std::string header_block(const std::string& answer) { return answer.substr(0, answer.find("\r\n\r\n")); }

class AssetServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new mizanet::AssetServer(kPort, mizanet::content_security_policy());
    ASSERT_TRUE(server_->start());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static mizanet::AssetServer* server_;
};
mizanet::AssetServer* AssetServerTest::server_ = nullptr;

TEST_F(AssetServerTest, EntryPageCarriesTheThreeHeadersInOrder) {
  const std::string csp = mizanet::content_security_policy();
  for (const char* target : {"/", "/yukle", "/yukle/", "/kayit?davet=abc"}) {
    const std::string answer = http_get(kPort, target);
    const std::string head = header_block(answer);
    ASSERT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << target;
    const auto type = head.find("Content-Type: text/html; charset=utf-8\r\n");
    const auto policy = head.find("Content-Security-Policy: " + csp + "\r\n");
    const auto cache = head.find("Cache-Control: no-cache");
    ASSERT_NE(type, std::string::npos) << target;
    ASSERT_NE(policy, std::string::npos) << target;
    ASSERT_NE(cache, std::string::npos) << target;
    EXPECT_LT(type, policy);
    EXPECT_LT(policy, cache);
    EXPECT_NE(answer.find("<title>Mizanet AI</title>"), std::string::npos) << target;
  }
}

TEST_F(AssetServerTest, OtherFilesHaveTheirOwnTypeAndNoPolicy) {
  std::string css;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(WEB_DIST) + "/assets")) {
    if (entry.path().extension() == ".css") css = "/assets/" + entry.path().filename().string();
  }
  ASSERT_FALSE(css.empty());
  struct Case {
    std::string target;
    std::string type;
  } cases[] = {
      {css, "text/css; charset=utf-8"},
      {"/sw.js", "text/javascript; charset=utf-8"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/mizanet-uygulama-192.png", "image/png"},
  };
  for (const auto& c : cases) {
    const std::string head = header_block(http_get(kPort, c.target));
    EXPECT_NE(head.find("Content-Type: " + c.type + "\r\n"), std::string::npos) << c.target << "\n" << head;
    EXPECT_EQ(head.find("Content-Security-Policy"), std::string::npos) << c.target;
    EXPECT_NE(head.find("Cache-Control: no-cache"), std::string::npos) << c.target;
  }
  EXPECT_NE(http_get(kPort, "/sw.js").find("mizanet-agent-v3"), std::string::npos);
}

TEST_F(AssetServerTest, EveryMethodGetsTheFile) {
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
    const std::string answer = http_get(kPort, "/sw.js", method);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK", 0), 0u) << method;
    EXPECT_NE(answer.find("mizanet-agent-v3"), std::string::npos) << method;
  }
  const std::string head = http_get(kPort, "/sw.js", "HEAD");
  EXPECT_EQ(head.rfind("HTTP/1.1 200 OK", 0), 0u);
  EXPECT_EQ(head.find("mizanet-agent-v3"), std::string::npos);
}

TEST_F(AssetServerTest, HostileTargetsNeverReachTheDisk) {
  for (const char* target : {"/../../../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "//etc/passwd",
                             "/assets/../../etc/hostname", "/\x01\x02", "/%00index.html"}) {
    const std::string answer = http_get(kPort, target);
    if (answer.empty()) continue;  // a target the HTTP parser refuses closes the connection
    EXPECT_EQ(answer.find("root:"), std::string::npos) << target;
    EXPECT_NE(answer.find("<title>Mizanet AI</title>"), std::string::npos) << target;
  }
  // A malformed request line is dropped; the server keeps answering.
  test_support::http_raw(kPort, "GARBAGE\r\n\r\n");
  EXPECT_EQ(http_get(kPort, "/").rfind("HTTP/1.1 200 OK", 0), 0u);
}

TEST_F(AssetServerTest, KeepAliveAnswersSeveralRequestsOnOneConnection) {
  const std::string two = "GET /sw.js HTTP/1.1\r\nHost: localhost\r\n\r\nGET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
  const std::string answer = test_support::http_raw(kPort, two);
  EXPECT_NE(answer.find("mizanet-agent-v3"), std::string::npos);
  EXPECT_NE(answer.find("<title>Mizanet AI</title>"), std::string::npos);
}

}  // namespace
