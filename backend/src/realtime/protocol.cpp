/*
 * Converts channel messages between wire frames and ChannelMessage. Text frames parse as a
 * five-element JSON array, binary broadcast frames are unpacked from a byte-length header, and
 * outgoing messages are always written back as text arrays. parse_change_filter splits a filter
 * string at its first "=eq.".
 */
#include "realtime/protocol.h"

namespace mizanet::backend {

std::optional<ChannelMessage> decode_text_message(std::string_view text) {
  // Parsing without exceptions turns malformed text into a discarded value, which is_array
  // rejects, so bad input gives nullopt instead of throwing.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_array() || parsed.size() != 5 || !parsed[2].is_string() || !parsed[3].is_string()) {
    return std::nullopt;
  }
  // Each ref may be null or a string; any other JSON type in join_ref or ref rejects the whole
  // frame.
  for (int i : {0, 1}) {
    if (!parsed[i].is_null() && !parsed[i].is_string()) return std::nullopt;
  }
  return ChannelMessage{parsed[0], parsed[1], parsed[2].get<std::string>(),
                        parsed[3].get<std::string>(), parsed[4]};
}

std::optional<ChannelMessage> decode_binary_message(std::string_view bytes) {
  constexpr std::size_t kHeader = 7;
  // Byte 0 must be kind 3, bytes 1 to 5 hold the one-byte lengths of join_ref, ref, topic, event
  // and metadata, and byte 6 holds the payload encoding, so no field exceeds 255 bytes.
  if (bytes.size() < kHeader || static_cast<unsigned char>(bytes[0]) != 3) return std::nullopt;
  const auto len = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[i])); };
  const std::size_t join_ref_len = len(1), ref_len = len(2), topic_len = len(3), event_len = len(4),
                    meta_len = len(5);
  const unsigned char encoding = static_cast<unsigned char>(bytes[6]);
  std::size_t at = kHeader;
  // Every declared field must fit before any take() runs. For example, lengths 1, 1, 5, 4, 0 need
  // at least 7 + 11 = 18 bytes, and whatever follows them is the payload.
  if (bytes.size() < at + join_ref_len + ref_len + topic_len + event_len + meta_len) return std::nullopt;
  const auto take = [&](std::size_t n) {
    auto s = std::string(bytes.substr(at, n));
    at += n;
    return s;
  };
  const std::string join_ref = take(join_ref_len);
  const std::string ref = take(ref_len);
  ChannelMessage message;
  // An empty ref becomes JSON null, as an absent ref is in the text form.
  message.join_ref = join_ref.empty() ? nlohmann::json() : nlohmann::json(join_ref);
  message.ref = ref.empty() ? nlohmann::json() : nlohmann::json(ref);
  message.topic = take(topic_len);
  const std::string user_event = take(event_len);
  // Metadata is read only to move the cursor past it to the payload.
  take(meta_len);
  message.event = "broadcast";
  // Only JSON payloads are carried; binary ones are refused rather than passed on blind.
  if (encoding != 1) return std::nullopt;
  auto payload = nlohmann::json::parse(bytes.substr(at), nullptr, false);
  if (payload.is_discarded()) return std::nullopt;
  // The client's event name moves inside the payload object, and the outer event is always
  // broadcast, matching the text form of a broadcast.
  message.payload = {{"type", "broadcast"}, {"event", user_event}, {"payload", payload}};
  return message;
}

std::string encode_message(const ChannelMessage& m) {
  // The replace error handler substitutes invalid UTF-8 in strings instead of throwing from dump.
  return nlohmann::json::array({m.join_ref, m.ref, m.topic, m.event, m.payload})
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChangeFilter> parse_change_filter(std::string_view text) {
  const auto eq = text.find("=eq.");
  // A match at position 0 would leave an empty column. For example, "id=eq.5" gives column id and
  // value 5, and any later "=eq." stays in the value.
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return ChangeFilter{std::string(text.substr(0, eq)), std::string(text.substr(eq + 4))};
}

}  // namespace mizanet::backend
