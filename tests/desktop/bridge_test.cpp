#include "lib/bridge.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using mizanet::Bridge;
using Json = nlohmann::json;

struct RecordingReply : mizanet::platform::Reply {
  std::optional<std::string> resolved, rejected;
  void resolve(const std::string& value) override { resolved = value; }
  void reject(const std::string& message) override { rejected = message; }
};

struct Sent {
  std::shared_ptr<RecordingReply> reply = std::make_shared<RecordingReply>();
  int runs = 0;
};

Sent send(const std::string& body, const std::string& uri = "http://localhost:14199/", const std::string& label = "main") {
  static int runs = 0;
  runs = 0;
  Bridge bridge("main");
  bridge.add_sync("mcp_kur", {"id", "url"}, [](const Json& args) -> mizanet::Result<Json> {
    ++runs;
    return Json(args["id"].get<std::string>() + " " + args["url"].get<std::string>());
  });
  bridge.add_sync("hata", {}, [](const Json&) -> mizanet::Result<Json> { return mizanet::fail("Dosya okunamadı: x"); });
  Sent sent;
  bridge.handle({body, label, uri}, sent.reply);
  sent.runs = runs;
  return sent;
}

const std::string kCall = R"({"id":1,"cmd":"mcp_kur","args":{"id":"cursor","url":"https://x"}})";

TEST(Bridge, RunsAWellFormedCallFromTheMainWindow) {
  for (const char* uri : {"http://localhost:14199/", "http://localhost:14200/calc", "http://localhost:14201/?a=1"}) {
    const Sent sent = send(kCall, uri);
    EXPECT_EQ(sent.runs, 1) << uri;
    EXPECT_EQ(sent.reply->resolved.value_or(""), R"("cursor https://x")") << uri;
  }
}

TEST(Bridge, RefusesForeignSendersBeforeRunning) {
  const std::string refused = "Bu sayfanın uygulama komutlarını kullanma izni yok.";
  struct Case {
    const char* uri;
    const char* label;
  } cases[] = {
      {"https://kotu.example/", "main"},
      {"http://127.0.0.1:14199/", "main"},
      {"http://localhost:14202/", "main"},
      {"http://localhost:141990/", "main"},
      {"http://localhost:14199.kotu.example/", "main"},
      {"http://localhost:14199@kotu.example/", "main"},
      {"file:///etc/passwd", "main"},
      {"", "main"},
      {"http://localhost:14199/", "ikinci"},
  };
  for (const auto& c : cases) {
    const Sent sent = send(kCall, c.uri, c.label);
    EXPECT_EQ(sent.runs, 0) << c.uri;
    EXPECT_EQ(sent.reply->rejected.value_or(""), refused) << c.uri << " " << c.label;
  }
}

TEST(Bridge, RejectsBadCallsWithAMessageNamingTheProblem) {
  struct Case {
    std::string body;
    std::string message;
  } cases[] = {
      {"not json", "Geçersiz uygulama çağrısı."},
      {R"({"id":1})", "Geçersiz uygulama çağrısı."},
      {R"({"id":1,"cmd":7})", "Geçersiz uygulama çağrısı."},
      {R"({"id":1,"cmd":"yok_boyle"})", "Bilinmeyen komut: yok_boyle"},
      {R"({"id":1,"cmd":"mcp_kur","args":{"id":"cursor"}})", "\"mcp_kur\" komutu için \"url\" değeri eksik."},
      {R"({"id":1,"cmd":"mcp_kur"})", "\"mcp_kur\" komutu için \"id\" değeri eksik."},
      {R"({"id":1,"cmd":"mcp_kur","args":{"id":"cursor","url":3}})", "\"mcp_kur\" komutu için \"url\" değeri metin olmalı."},
      {R"({"id":1,"cmd":"mcp_kur","args":{"id":null,"url":"https://x"}})", "\"mcp_kur\" komutu için \"id\" değeri metin olmalı."},
      {R"({"id":1,"cmd":"hata"})", "Dosya okunamadı: x"},
  };
  for (const auto& c : cases) {
    const Sent sent = send(c.body);
    EXPECT_EQ(sent.runs, 0) << c.body;
    EXPECT_FALSE(sent.reply->resolved) << c.body;
    EXPECT_EQ(sent.reply->rejected.value_or(""), c.message) << c.body;
  }
}

}  // namespace
