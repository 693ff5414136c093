#pragma once
// The channel protocol's messages (serializer 2.0.0): text frames are JSON arrays
// [join_ref, ref, topic, event, payload]; a client's broadcast may come as a binary frame
// (kind 3: lengths, then join_ref, ref, topic, event, metadata, then the payload).
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mizanet::backend {

struct ChannelMessage {
  nlohmann::json join_ref;  // string or null
  nlohmann::json ref;       // string or null
  std::string topic;
  std::string event;
  nlohmann::json payload;
};

std::optional<ChannelMessage> decode_text_message(std::string_view text);
std::optional<ChannelMessage> decode_binary_message(std::string_view bytes);
std::string encode_message(const ChannelMessage& message);

// A `postgres_changes` filter "column=eq.value"; nothing when it is of another form.
struct ChangeFilter {
  std::string column;
  std::string value;
};
std::optional<ChangeFilter> parse_change_filter(std::string_view text);

}  // namespace mizanet::backend
