/*
 * Turns an HTTP broadcast request into BroadcastMessages, choosing the form by whether any path
 * follows the base. An empty rest needs a body object with a non-empty messages list whose items
 * carry a non-empty string topic and a string event. With a path, the whole parsed body becomes
 * the single message's payload. Any error gives a PGRST102 error and no messages.
 */
#include "realtime/http_broadcast.h"

#include "core/query_string.h"

namespace mizanet::backend {
namespace {

ApiError bad(const std::string& what) { return api_error("PGRST102", "Yayın isteği okunamadı: " + what); }

}  // namespace

Checked<std::vector<BroadcastMessage>> parse_http_broadcast(std::string_view rest, std::string_view body) {
  // The body is parsed first for both forms, so the path form also needs valid JSON.
  const auto parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return bad("gövde geçerli JSON değil");
  std::vector<BroadcastMessage> out;
  if (rest.empty()) {
    if (!parsed.is_object() || !parsed.contains("messages") || !parsed["messages"].is_array() ||
        parsed["messages"].empty()) {
      return bad("'messages' dolu bir liste olmalı");
    }
    for (const auto& m : parsed["messages"]) {
      if (!m.is_object() || !m.value("topic", nlohmann::json()).is_string() ||
          !m.value("event", nlohmann::json()).is_string() || m["topic"].get<std::string>().empty()) {
        return bad("her iletinin 'topic' ve 'event' metni olmalı");
      }
      out.push_back({m["topic"].get<std::string>(), m["event"].get<std::string>(),
                     m.value("payload", nlohmann::json::object())});
    }
    return out;
  }
  // /<topic>/events/<event>, each part percent-encoded.
  constexpr std::string_view kEvents = "/events/";
  const auto at = rest.find(kEvents);
  // In this branch rest is non-empty, so front() is valid. For rest "/room1/events/ping", at is 6,
  // the topic part is "room1" and the event part is "ping".
  if (rest.front() != '/' || at == std::string_view::npos) return bad("adres /<kanal>/events/<olay> olmalı");
  const auto topic = percent_decode(rest.substr(1, at - 1), Plus::Literal);
  const auto event = percent_decode(rest.substr(at + kEvents.size()), Plus::Literal);
  // Parts are decoded after splitting, so an encoded slash can appear in the topic but never in
  // the event. Plus::Literal leaves '+' unchanged.
  if (!topic || !event || topic->empty() || event->empty() || event->find('/') != std::string::npos) {
    return bad("adres /<kanal>/events/<olay> olmalı");
  }
  out.push_back({*topic, *event, parsed});
  return out;
}

}  // namespace mizanet::backend
