/*
 * Checks the realtime channel wire format: five-element JSON text frames that survive decoding and
 * encoding unchanged, the binary broadcast frame, change filters, and the two request forms that
 * parse_http_broadcast accepts.
 */
#include <gtest/gtest.h>

#include "realtime/http_broadcast.h"
#include "realtime/protocol.h"

using namespace mizanet::backend;

TEST(ChannelProtocol, TextMessagesRoundTrip) {
  // The slots are join_ref, ref, topic, event and payload; encoding reproduces the exact input
  // text.
  const auto m = decode_text_message(R"(["1","2","realtime:hesap:x","phx_join",{"config":{}}])");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->topic, "realtime:hesap:x");
  EXPECT_EQ(m->event, "phx_join");
  EXPECT_EQ(encode_message(*m), R"(["1","2","realtime:hesap:x","phx_join",{"config":{}}])");
  // Refused: an object, numbers where strings belong, four elements, text that is not JSON, and a
  // numeric event.
  for (const char* bad : {"{}", "[1,2,3,4,5]", R"(["1","2","t","e"])", "nope", R"([null,null,"t",5,{}])"}) {
    EXPECT_FALSE(decode_text_message(bad)) << bad;
  }
}

TEST(ChannelProtocol, BinaryBroadcastPush) {
  // kind 3, lengths (join_ref 1, ref 1, topic 3, event 4, metadata 0), JSON encoding.
  std::string frame{'\x03', '\x01', '\x01', '\x03', '\x04', '\x00', '\x01'};
  // After the seven header bytes come the strings in header order (1, 2, top and olay), then the
  // JSON payload.
  frame += "12top" "olay" R"({"a":1})";
  const auto m = decode_binary_message(frame);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->join_ref, "1");
  EXPECT_EQ(m->ref, "2");
  EXPECT_EQ(m->topic, "top");
  // The frame's own event moves into the payload envelope beside its type, and the decoded
  // message's event becomes broadcast.
  EXPECT_EQ(m->event, "broadcast");
  EXPECT_EQ(m->payload, (nlohmann::json{{"type", "broadcast"}, {"event", "olay"}, {"payload", {{"a", 1}}}}));
  // Ten bytes hold the header and only three string bytes, fewer than the lengths promise.
  EXPECT_FALSE(decode_binary_message(frame.substr(0, 10)));  // cut short
  std::string binary_payload = frame;
  // Byte 6 is the encoding byte, and changing it from JSON to 0 must be refused.
  binary_payload[6] = '\x00';
  EXPECT_FALSE(decode_binary_message(binary_payload));
}

TEST(ChannelProtocol, ChangeFilters) {
  // Only eq is accepted, and the column before = must not be empty.
  const auto f = parse_change_filter("case_file_id=eq.42");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->column, "case_file_id");
  EXPECT_EQ(f->value, "42");
  EXPECT_FALSE(parse_change_filter("id=gt.3"));
  EXPECT_FALSE(parse_change_filter("=eq.3"));
}

TEST(HttpBroadcast, ListAndPathFormsAndRefusals) {
  // With no path, the body carries a messages list; a message without a payload gets an empty
  // object.
  const auto list = parse_http_broadcast(
      "", R"({"messages":[{"topic":"hesap:u1","event":"cikis","payload":{"neden":"x"},"private":true},
                          {"topic":"oda","event":"selam"}]})");
  ASSERT_TRUE(list.ok());
  ASSERT_EQ(list.value().size(), 2u);
  EXPECT_EQ(list.value()[0].topic, "hesap:u1");
  EXPECT_EQ(list.value()[0].payload, (nlohmann::json{{"neden", "x"}}));
  EXPECT_EQ(list.value()[1].payload, nlohmann::json::object());

  // With a path of the form /topic/events/event, both parts are percent-decoded and the whole body
  // becomes the payload.
  const auto path = parse_http_broadcast("/hesap%3Au1/events/%C3%A7%C4%B1k%C4%B1%C5%9F", R"({"a":1})");
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value()[0].topic, "hesap:u1");
  EXPECT_EQ(path.value()[0].event, "çıkış");
  EXPECT_EQ(path.value()[0].payload, (nlohmann::json{{"a", 1}}));

  // Each case must fail with status 400: broken JSON, an empty list, a missing, empty or
  // non-string field, a path with no event segment, an empty one or an extra one, a path without
  // its leading slash, and a bad escape.
  for (const auto& [rest, body] : std::vector<std::pair<std::string, std::string>>{
           {"", "{"},
           {"", R"({"messages":[]})"},
           {"", R"({"messages":[{"event":"e"}]})"},
           {"", R"({"messages":[{"topic":"","event":"e"}]})"},
           {"", R"({"messages":[{"topic":"t","event":3}]})"},
           {"/t", "{}"},
           {"/t/events/", "{}"},
           {"/t/events/a/b", "{}"},
           {"x", "{}"},
           {"/%ZZ/events/e", "{}"}}) {
    SCOPED_TRACE(rest + " " + body);
    const auto refused = parse_http_broadcast(rest, body);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().status, 400);
  }
}
