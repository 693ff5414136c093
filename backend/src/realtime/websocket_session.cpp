/*
 * Serves one realtime WebSocket connection and feeds database notices to the hub. run_websocket
 * verifies the apikey query parameter as a JWT and moves a duplicate of the socket's descriptor
 * onto a Connection with its own io_context. It then blocks in run() while each decoded frame goes
 * to RealtimeHub::handle. Text sent from any thread is posted to that context and written one
 * frame at a time from a queue. listen_for_changes loops forever, retrying the database connection
 * after a one-second pause and passing each JSON notice to the hub.
 */
#include "realtime/websocket_session.h"

#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "core/jwt.h"
#include "core/query_string.h"

namespace mizanet::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Shared ownership keeps the connection alive while any pending handler holds a self pointer.
class Connection : public RealtimeClient, public std::enable_shared_from_this<Connection> {
 public:
  // Takes a duplicate of the accepted descriptor onto this connection's own context.
  explicit Connection(int fd) : ws_(adopt(ioc_, fd)) {}

  // Posting makes queue_ change only on ioc_'s thread. A write starts only when the queue was
  // empty, because otherwise a write is already in flight and its completion drains the rest.
  void send(std::string text) override {
    asio::post(ioc_, [self = shared_from_this(), text = std::move(text)]() mutable {
      self->queue_.push_back(std::move(text));
      if (self->queue_.size() == 1) self->write_next();
    });
  }

  void run(RealtimeHub& hub, const nlohmann::json& claims,
           const beast::http::request<beast::http::string_body>& upgrade) {
    beast::error_code ec;
    // The handshake reuses the already-read HTTP upgrade request; on failure no read is started
    // and the hub never sees this client.
    ws_.accept(upgrade, ec);
    if (ec) return;
    ws_.binary(false);
    // The first read must be pending before run(). The work guard keeps run() from returning when
    // no operation is pending, so only ioc_.stop() after a read error ends it.
    read(hub, claims);
    // Runs until the connection ends; sends from other threads are posted here.
    auto guard = asio::make_work_guard(ioc_);
    ioc_.run();
  }

 private:
  void read(RealtimeHub& hub, const nlohmann::json& claims) {
    // The hub is captured by reference and must outlive the connection; claims are copied into
    // each handler.
    ws_.async_read(buffer_, [self = shared_from_this(), &hub, claims](beast::error_code ec, std::size_t) {
      if (ec) {
        // Any read error, a normal close included, unregisters the client and stops the context,
        // which returns from run() and ends run_websocket.
        hub.disconnect(self.get());
        self->ioc_.stop();
        return;
      }
      const std::string data = beast::buffers_to_string(self->buffer_.data());
      // got_text describes the frame just read, so the decoder is chosen per message.
      const bool binary = !self->ws_.got_text();
      // Emptying the buffer before the next read keeps frames from piling up in it.
      self->buffer_.consume(self->buffer_.size());
      // Frames that fail to decode are dropped without reply, and reading continues.
      auto message = binary ? decode_binary_message(data) : decode_text_message(data);
      if (message) {
        try {
          hub.handle(self, claims, *message);
        } catch (const std::exception& e) {
          // A message of an unforeseen shape is dropped; the connection and the process go on.
          std::cerr << "[realtime] " << e.what() << "\n";
        }
      }
      // Re-arming the read inside its own handler forms a chain that lasts until an error.
      self->read(hub, claims);
    });
  }

  void write_next() {
    ws_.text(true);
    // The string stays at the front of the deque until the write completes, so the buffer remains
    // valid for the whole asynchronous write.
    ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        // After a write error the pending frames are discarded, and the read side is what ends the
        // connection.
        self->queue_.clear();
        return;
      }
      self->queue_.pop_front();
      if (!self->queue_.empty()) self->write_next();
    });
  }

  static tcp::socket adopt(asio::io_context& ioc, int fd) {
    tcp::socket socket(ioc);
    beast::error_code ec;
    socket.assign(tcp::v4(), fd, ec);
    return socket;
  }

  asio::io_context ioc_;
  websocket::stream<tcp::socket> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
};

}  // namespace

void run_websocket(RealtimeHub& hub, const Gateway& gw, tcp::socket socket,
                   const beast::http::request<beast::http::string_body>& upgrade) {
  // The key the connection was opened with; channels may bring their own user token.
  std::string apikey;
  // The key is read from the upgrade target's query string; if apikey appears several times, the
  // last one counts.
  const std::string target(upgrade.target());
  const auto q = target.find('?');
  if (q != std::string::npos) {
    if (auto params = parse_query_string(target.substr(q + 1))) {
      for (const auto& [k, v] : *params) {
        if (k == "apikey") apikey = v;
      }
    }
  }
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The token is checked against the gateway's JWT secret at the current Unix time in seconds.
  auto claims = jwt_verify(apikey, gw.keys.jwt_secret, now);
  if (!claims) return;  // closes the socket: no key, no connection
  // The socket belongs to the HTTP server's context; this connection runs on its own.
  const int fd = ::dup(socket.native_handle());
  beast::error_code ec;
  socket.close(ec);
  if (fd < 0) return;
  auto connection = std::make_shared<Connection>(fd);
  // This blocks the calling thread for the connection's whole life.
  connection->run(hub, claims.value(), upgrade);
}

void listen_for_changes(RealtimeHub& hub, const PgTarget& target) {
  for (;;) {
    // Each pass opens a fresh connection. A failed open, a failed LISTEN or a failed wait all fall
    // through to the one-second pause and another attempt.
    auto conn = PgConnection::open(target);
    if (conn) {
      auto listening = conn.value()->exec_script("LISTEN mizanet_changes; LISTEN mizanet_broadcast;");
      while (listening.ok) {
        // Only a failed wait leaves the loop; a batch may carry several channel and payload pairs.
        auto notices = conn.value()->wait_notifications(1000);
        if (!notices) break;
        for (const auto& [channel, payload] : *notices) {
          const auto notice = nlohmann::json::parse(payload, nullptr, false);
          // Payloads that are not JSON objects are skipped. A hub exception is logged so that one
          // bad notice does not end the listener.
          if (!notice.is_object()) continue;
          try {
            if (channel == "mizanet_changes") hub.row_change(notice);
            if (channel == "mizanet_broadcast") hub.server_broadcast(notice);
          } catch (const std::exception& e) {
            std::cerr << "[realtime] " << e.what() << "\n";
          }
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

}  // namespace mizanet::backend
