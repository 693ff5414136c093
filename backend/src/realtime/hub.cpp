/*
 * Keeps the subscription list and per-topic presence behind one mutex and handles channel
 * messages: heartbeats, joins, leaves, token refreshes, client broadcasts and presence track and
 * untrack. Joins and HTTP publishes are authorised by may_join, which asks
 * public.realtime_can_join inside a transaction on an API pool connection under the caller's role.
 * row_change matches notices to bindings under the lock, then re-reads each subscriber's row
 * through visible_row after releasing it.
 */
#include "realtime/hub.h"

#include <chrono>
#include <iostream>

#include "core/jwt.h"
#include "core/password.h"
#include "rest/schema.h"

namespace mizanet::backend {
namespace {

using nlohmann::json;

// Seconds since the Unix epoch, passed to jwt_verify as the current time.
std::int64_t now_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Keeps the request's join_ref, ref and topic so the client can match the reply to its message.
ChannelMessage reply(const ChannelMessage& to, const std::string& status, const json& response) {
  return {to.join_ref, to.ref, to.topic, "phx_reply", {{"status", status}, {"response", response}}};
}

// No filter matches every record. Non-string values are compared by their JSON text: a filter
// value "5" matches integer 5 and "true" matches boolean true.
bool filter_matches(const std::optional<ChangeFilter>& filter, const json& record) {
  if (!filter) return true;
  if (!record.contains(filter->column)) return false;
  const json& v = record[filter->column];
  return v.is_string() ? v.get<std::string>() == filter->value : v.dump() == filter->value;
}

}  // namespace

void RealtimeHub::handle(const std::shared_ptr<RealtimeClient>& client, const json& connection_claims,
                         const ChannelMessage& m) {
  // Heartbeats need no joined channel, so they are answered before any subscription lookup.
  if (m.topic == "phoenix" && m.event == "heartbeat") {
    client->send(encode_message(reply(m, "ok", json::object())));
    return;
  }
  // join and leave take the mutex themselves, so they are dispatched before the lock below;
  // std::mutex is not recursive.
  if (m.event == "phx_join") return join(client, connection_claims, m);
  if (m.event == "phx_leave") {
    leave(client.get(), m.topic);
    client->send(encode_message(reply(m, "ok", json::object())));
    return;
  }
  // The lock is held from here to the end, including the database query may_join makes for
  // access_token.
  std::lock_guard lock(mutex_);
  Subscription* sub = nullptr;
  for (auto& s : subs_) {
    // Keeps the last match; join removes earlier subscriptions for the same client and topic.
    if (s.client == client && s.topic == m.topic) sub = &s;
  }
  if (!sub) {
    client->send(encode_message(reply(m, "error", {{"reason", "Kanala katılınmamış."}})));
    return;
  }
  if (m.event == "access_token") {
    const std::string token = m.payload.value("access_token", "");
    auto claims = jwt_verify(token, gw_.keys.jwt_secret, now_seconds());
    // The new token must belong to the same user and still be allowed on this channel.
    if (claims && claims.value().value("sub", json()) == sub->claims.value("sub", json()) &&
        may_join(claims.value(), m.topic)) {
      sub->claims = claims.value();
    }
    return;
  }
  if (m.event == "broadcast") {
    const json payload = m.payload;
    // A null except means the sender receives its own broadcast too.
    broadcast_locked(m.topic, "broadcast", payload, sub->broadcast_self ? nullptr : client.get());
    // An ack is sent only when the join asked for one and the message carries a ref.
    if (sub->broadcast_ack && !m.ref.is_null()) client->send(encode_message(reply(m, "ok", json::object())));
    return;
  }
  if (m.event == "presence") {
    const std::string kind = m.payload.value("event", "");
    if (kind == "track") {
      json meta = m.payload.value("payload", json::object());
      // Each track gets a new phx_ref. The key's old entry is removed with a leaves diff first, so
      // a re-track appears as a leave followed by a join.
      meta["phx_ref"] = random_hex(8);
      presence_leave_locked(*sub);
      presence_[m.topic][sub->presence_key] = json::array({meta});
      broadcast_locked(m.topic, "presence_diff",
                       {{"joins", {{sub->presence_key, {{"metas", json::array({meta})}}}}}, {"leaves", json::object()}},
                       nullptr);
    } else if (kind == "untrack") {
      presence_leave_locked(*sub);
    }
    client->send(encode_message(reply(m, "ok", json::object())));
    return;
  }
  // Any other event on a joined topic gets an error naming it.
  client->send(encode_message(reply(m, "error", {{"reason", "Bilinmeyen olay: " + m.event}})));
}

void RealtimeHub::join(const std::shared_ptr<RealtimeClient>& client, const json& connection_claims,
                       const ChannelMessage& m) {
  // Connection claims apply unless the join carries a string access_token; that token must verify,
  // or the join ends with its error.
  json claims = connection_claims;
  if (m.payload.contains("access_token") && m.payload["access_token"].is_string()) {
    auto verified = jwt_verify(m.payload["access_token"].get<std::string>(), gw_.keys.jwt_secret, now_seconds());
    if (!verified) {
      client->send(encode_message(reply(m, "error", {{"reason", verified.error().message}})));
      return;
    }
    claims = verified.value();
  }
  if (!may_join(claims, m.topic)) {
    client->send(encode_message(reply(m, "error", {{"reason", "Bu kanala katılma izniniz yok."}})));
    return;
  }
  const json config = m.payload.value("config", json::object());
  Subscription sub;
  sub.client = client;
  sub.topic = m.topic;
  sub.join_ref = m.join_ref;
  sub.claims = claims;
  // Missing broadcast or presence objects give false and "". An empty presence key is replaced by
  // a random one.
  sub.broadcast_self = config.value("broadcast", json::object()).value("self", false);
  sub.broadcast_ack = config.value("broadcast", json::object()).value("ack", false);
  sub.presence_key = config.value("presence", json::object()).value("key", "");
  if (sub.presence_key.empty()) sub.presence_key = random_hex(8);
  json answered = json::array();
  // The lock is taken before ids are assigned, so next_id_ grows under the mutex. A rejected
  // binding returns without adding the subscription, and ids already taken are not reused.
  std::lock_guard lock(mutex_);
  for (const auto& wanted : config.value("postgres_changes", json::array())) {
    Binding b;
    b.event = wanted.value("event", "*");
    const std::string schema = wanted.value("schema", "");
    const std::string table = wanted.value("table", "");
    b.table = gw_.schema.table(table);
    const bool event_ok = b.event == "*" || b.event == "INSERT" || b.event == "UPDATE" || b.event == "DELETE";
    // Only public tables in the catalog and the four event names are accepted; one bad binding
    // refuses the whole join.
    if (schema != "public" || !b.table || !event_ok) {
      client->send(encode_message(reply(m, "error", {{"reason", "Bu tablo izlenemez: " + schema + "." + table}})));
      return;
    }
    if (wanted.contains("filter") && wanted["filter"].is_string()) {
      b.filter = parse_change_filter(wanted["filter"].get<std::string>());
      // The filter must parse and name a column of the watched table.
      if (!b.filter || !b.table->column(b.filter->column)) {
        client->send(encode_message(reply(m, "error", {{"reason", "Süzgeç yalnızca 'sütun=eq.değer' olabilir."}})));
        return;
      }
    }
    b.id = next_id_++;
    // The echo keeps request order and gives each binding the id that later postgres_changes
    // messages list in ids.
    json echo = {{"id", b.id}, {"event", b.event}, {"schema", schema}, {"table", table}};
    if (wanted.contains("filter")) echo["filter"] = wanted["filter"];
    answered.push_back(echo);
    sub.bindings.push_back(std::move(b));
  }
  // A second join of the same topic on the same connection replaces the first.
  std::erase_if(subs_, [&](const Subscription& s) { return s.client == client && s.topic == m.topic; });
  subs_.push_back(sub);
  client->send(encode_message(reply(m, "ok", {{"postgres_changes", answered}})));
  json state = json::object();
  // The presence state follows the ok reply, with a null ref, and lists every key's metas on the
  // topic.
  for (const auto& [key, metas] : presence_[m.topic]) state[key] = {{"metas", metas}};
  client->send(encode_message({m.join_ref, nullptr, m.topic, "presence_state", state}));
}

// service_role is allowed without asking the database; any role other than authenticated is
// refused. A topic "realtime:room" is checked as "room". A pool or query failure gives false.
bool RealtimeHub::may_join(const json& claims, const std::string& topic) {
  const std::string role = claims.value("role", "");
  if (role == "service_role") return true;
  if (role != "authenticated") return false;
  const std::string name = topic.rfind("realtime:", 0) == 0 ? topic.substr(9) : topic;
  auto lease = gw_.api->acquire();
  if (!lease) return false;
  bool allowed = false;
  // set_config with true is local to the transaction, so the role and claims do not carry over to
  // the connection's next user.
  in_transaction(*lease.value().operator->(), [&](PgConnection& conn) {
    auto setup = conn.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                           {role, claims.dump()});
    if (!setup.ok) return setup;
    auto r = conn.exec("SELECT public.realtime_can_join($1)", {name});
    // Only the text "t", a true boolean, allows the join; false or null refuses it.
    allowed = r.ok && !r.rows.rows.empty() && r.rows.at(0, 0) == std::optional<std::string>("t");
    return r;
  });
  return allowed;
}

// Does nothing when the key has no entry. The topic's map remains even when it becomes empty.
void RealtimeHub::presence_leave_locked(const Subscription& sub) {
  auto topic = presence_.find(sub.topic);
  if (topic == presence_.end()) return;
  auto entry = topic->second.find(sub.presence_key);
  if (entry == topic->second.end()) return;
  const json metas = entry->second;
  topic->second.erase(entry);
  broadcast_locked(sub.topic, "presence_diff",
                   {{"joins", json::object()}, {"leaves", {{sub.presence_key, {{"metas", metas}}}}}}, nullptr);
}

// An empty topic means every topic of the client, as disconnect uses it. Leave diffs are sent
// before the subscriptions are erased, so the leaving client's own subscriptions on that topic
// receive them too.
void RealtimeHub::leave(const RealtimeClient* client, const std::string& topic) {
  std::lock_guard lock(mutex_);
  for (const auto& s : subs_) {
    if (s.client.get() == client && (topic.empty() || s.topic == topic)) presence_leave_locked(s);
  }
  std::erase_if(subs_, [&](const Subscription& s) {
    return s.client.get() == client && (topic.empty() || s.topic == topic);
  });
}

void RealtimeHub::disconnect(const RealtimeClient* client) { leave(client, ""); }

// Every subscription on the topic receives the message except those belonging to except.
void RealtimeHub::broadcast_locked(const std::string& topic, const std::string& event, const json& payload,
                                   const RealtimeClient* except) {
  for (const auto& s : subs_) {
    if (s.topic != topic || s.client.get() == except) continue;
    s.client->send(encode_message({s.join_ref, nullptr, topic, event, payload}));
  }
}

// All topics are checked before anything is sent, so one refusal means nothing is delivered. HTTP
// topics lack the "realtime:" prefix, which is added here so they reach joined channels.
bool RealtimeHub::publish(const json& claims, const std::vector<BroadcastMessage>& messages) {
  for (const auto& m : messages) {
    if (!may_join(claims, m.topic)) return false;
  }
  std::lock_guard lock(mutex_);
  for (const auto& m : messages) {
    broadcast_locked("realtime:" + m.topic, "broadcast",
                     {{"type", "broadcast"}, {"event", m.event}, {"payload", m.payload}}, nullptr);
  }
  return true;
}

HttpResponse handle_http_broadcast(const Gateway& gw, RealtimeHub& hub, const HttpRequest& req) {
  auto claims = caller_claims(gw, req);
  if (!claims) return rest_error(claims.error());
  constexpr std::string_view kBase = "/realtime/v1/api/broadcast";
  // The rest is what follows the base: /realtime/v1/api/broadcast/room/events/ping gives
  // /room/events/ping.
  auto messages = parse_http_broadcast(std::string_view(req.path).substr(kBase.size()), req.body);
  if (!messages) return rest_error(messages.error());
  if (!hub.publish(claims.value(), messages.value())) {
    return json_response(403, {{"error", "Bu kanala yayın yapma yetkiniz yok."}, {"code", "forbidden"}});
  }
  HttpResponse accepted;
  // Accepted with an empty body once every message has been handed to subscribers.
  accepted.status = 202;
  return accepted;
}

void RealtimeHub::server_broadcast(const json& notice) {
  // A missing topic gives just "realtime:".
  const std::string topic = "realtime:" + notice.value("topic", "");
  std::lock_guard lock(mutex_);
  broadcast_locked(topic, "broadcast",
                   {{"type", "broadcast"}, {"event", notice.value("event", "")}, {"payload", notice.value("payload", json::object())}},
                   nullptr);
}

std::optional<json> RealtimeHub::visible_row(const json& claims, const rest::Table& table, const json& key) {
  std::string where;
  // params[0] and params[1] hold the role and claims, and key values start at index 2. For key
  // {"id":7}, params becomes [role, claims, "7"] with size 3, so the condition is t.<quoted id> =
  // $1::<column type>.
  std::vector<std::string> params{claims.value("role", "anon"), claims.dump()};
  for (const auto& [column, value] : key.items()) {
    const rest::Column* c = table.column(column);
    // An unknown column or an empty key gives nullopt, so that subscriber gets no event.
    if (!c) return std::nullopt;
    // Non-string values are sent as JSON text and cast by the column's type.
    params.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    where += std::string(where.empty() ? "" : " AND ") + "t." + rest::quote_ident(column) + " = $" +
             std::to_string(params.size() - 2) + "::" + c->type;
  }
  if (where.empty()) return std::nullopt;
  auto lease = gw_.api->acquire();
  if (!lease) return std::nullopt;
  std::optional<json> row;
  in_transaction(*lease.value().operator->(), [&](PgConnection& conn) {
    // The role applies from the next statement on: names are checked when a statement is planned.
    auto setup = conn.exec("SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                           {params[0], params[1]});
    if (!setup.ok) return setup;
    // The second query takes only the key values, which is why placeholder numbers start after the
    // first two params.
    std::vector<std::string> keys(params.begin() + 2, params.end());
    auto r = conn.exec("SELECT to_jsonb(t)::text FROM \"public\"." + rest::quote_ident(table.name) + " t WHERE " +
                       where,
                       keys);
    // No row visible under the subscriber's role, or a null result, leaves row empty.
    if (r.ok && !r.rows.rows.empty() && r.rows.at(0, 0)) row = json::parse(*r.rows.at(0, 0));
    return r;
  });
  return row;
}

void RealtimeHub::row_change(const json& notice) {
  const std::string type = notice.value("type", "");
  // Only public tables known to the catalog produce events.
  const rest::Table* table = notice.value("schema", "") == "public" ? gw_.schema.table(notice.value("table", "")) : nullptr;
  if (!table) return;
  struct Target {
    std::shared_ptr<RealtimeClient> client;
    std::string topic;
    json join_ref;
    json claims;
    std::vector<std::pair<int, std::optional<ChangeFilter>>> bindings;
  };
  std::vector<Target> targets;
  {
    // Targets are copied under the lock, with client pointer, claims and matching bindings, so the
    // per-subscriber queries below run without holding the mutex.
    std::lock_guard lock(mutex_);
    for (const auto& s : subs_) {
      Target t{s.client, s.topic, s.join_ref, s.claims, {}};
      for (const auto& b : s.bindings) {
        if (b.table == table && (b.event == "*" || b.event == type)) t.bindings.emplace_back(b.id, b.filter);
      }
      if (!t.bindings.empty()) targets.push_back(std::move(t));
    }
  }
  json columns = json::array();
  // The column list is built once per notice and shared by every message.
  for (const auto& c : table->columns) columns.push_back({{"name", c.name}, {"type", c.type}});
  for (const auto& t : targets) {
    json record = json::object();
    if (type != "DELETE") {
      // Inserts and updates send the row as the subscriber's role reads it now, found by the
      // notice's pk, not data carried in the notice.
      auto row = visible_row(t.claims, *table, notice.value("pk", json::object()));
      if (!row) continue;  // not this subscriber's to read
      record = *row;
    }
    json ids = json::array();
    for (const auto& [id, filter] : t.bindings) {
      // Deleted rows carry only their key, as on the hosted service: filters on other
      // columns cannot be told apart, so those bindings get no delete events.
      const json& subject = type == "DELETE" ? notice.value("old_pk", json::object()) : record;
      if (type == "DELETE" && filter && !subject.contains(filter->column)) continue;
      if (filter_matches(filter, subject)) ids.push_back(id);
    }
    if (ids.empty()) continue;
    json data = {{"schema", "public"}, {"table", table->name}, {"commit_timestamp", notice.value("commit_timestamp", "")},
                 {"type", type}, {"columns", columns}, {"errors", nullptr}};
    if (type != "DELETE") data["record"] = record;
    // old_record holds only the old key, for updates and deletes.
    if (type != "INSERT") data["old_record"] = notice.value("old_pk", json::object());
    // One message per subscription lists the ids of all its bindings that matched.
    t.client->send(encode_message({t.join_ref, nullptr, t.topic, "postgres_changes", {{"ids", ids}, {"data", data}}}));
  }
}

}  // namespace mizanet::backend
