#pragma once
// Channels: who is joined to which topic with which claims, presence per topic, and the
// delivery of broadcasts and row changes. Row changes are read again under each
// subscriber's own role, so a subscriber only ever receives rows it may read.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gateway.h"
#include "realtime/http_broadcast.h"
#include "realtime/protocol.h"

namespace mizanet::backend {

// One connection; `send` may be called from any thread.
class RealtimeClient {
 public:
  virtual ~RealtimeClient() = default;
  virtual void send(std::string text) = 0;
};

class RealtimeHub {
 public:
  explicit RealtimeHub(const Gateway& gw) : gw_(gw) {}

  // A message from a client. `connection_claims` are those of the key it connected with.
  void handle(const std::shared_ptr<RealtimeClient>& client, const nlohmann::json& connection_claims,
              const ChannelMessage& message);
  void disconnect(const RealtimeClient* client);

  // From the database: a broadcast ({topic, event, payload}) or a row change notice.
  void server_broadcast(const nlohmann::json& notice);
  // Broadcasts sent over HTTP: all delivered when the sender may join every topic, as a
  // channel member must; else none, and false.
  bool publish(const nlohmann::json& claims, const std::vector<BroadcastMessage>& messages);
  void row_change(const nlohmann::json& notice);

 private:
  struct Binding {
    int id = 0;
    std::string event;  // INSERT, UPDATE, DELETE or *
    const rest::Table* table = nullptr;
    std::optional<ChangeFilter> filter;
  };
  struct Subscription {
    std::shared_ptr<RealtimeClient> client;
    std::string topic;
    nlohmann::json join_ref;
    nlohmann::json claims;
    bool broadcast_self = false;
    bool broadcast_ack = false;
    std::string presence_key;
    std::vector<Binding> bindings;
  };

  void join(const std::shared_ptr<RealtimeClient>& client, const nlohmann::json& connection_claims,
            const ChannelMessage& message);
  void leave(const RealtimeClient* client, const std::string& topic);
  // Asks the schema's rule (public.realtime_can_join) under the joining user's role.
  bool may_join(const nlohmann::json& claims, const std::string& topic);
  // Call with the mutex held.
  void presence_leave_locked(const Subscription& sub);
  void broadcast_locked(const std::string& topic, const std::string& event, const nlohmann::json& payload,
                        const RealtimeClient* except);
  std::optional<nlohmann::json> visible_row(const nlohmann::json& claims, const rest::Table& table,
                                            const nlohmann::json& key);

  const Gateway& gw_;
  std::mutex mutex_;
  std::vector<Subscription> subs_;
  std::map<std::string, std::map<std::string, nlohmann::json>> presence_;  // topic → key → metas
  int next_id_ = 1;
};

// POST /realtime/v1/api/broadcast[/<topic>/events/<event>]: 202 when delivered.
HttpResponse handle_http_broadcast(const Gateway& gw, RealtimeHub& hub, const HttpRequest& req);

}  // namespace mizanet::backend
