/*
 * Serves the embedded front-end files over HTTP on the loopback addresses of localhost, from one
 * background thread that runs an Asio io_context. start opens one acceptor per loopback endpoint,
 * and each accept loop creates a Session per connection. Each Session answers requests one after
 * another from the asset store. stop closes the acceptors and stops the context from inside its
 * own thread, then joins it.
 */
#include "lib/asset_server.h"

#include <fcntl.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "lib/asset_store.h"

namespace mizanet {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Applies to each read, so a connection left idle between requests is dropped after 30 seconds.
constexpr auto kIdleTimeout = std::chrono::seconds(30);

// Every request gets 200 with whichever entry resolve_asset returns for its target. Only HTML gets
// the Content-Security-Policy header, and no-cache makes the client revalidate each time.
http::response<http::string_body> answer(const http::request<http::empty_body>& req, const std::string& csp) {
  const AssetEntry& entry = resolve_asset(std::string_view(req.target().data(), req.target().size()));
  http::response<http::string_body> res{http::status::ok, req.version()};
  const std::string_view type = media_type(entry.name);
  res.set(http::field::content_type, beast::string_view(type.data(), type.size()));
  if (is_html(entry.name)) res.set("Content-Security-Policy", csp);
  res.set(http::field::cache_control, "no-cache");
  res.keep_alive(req.keep_alive());
  // HEAD reports the expanded size without expanding the asset; other methods expand it and set
  // the length from the body.
  if (req.method() == http::verb::head) {
    res.content_length(entry.expanded);
  } else {
    res.body() = expand_asset(entry);
    res.prepare_payload();
  }
  return res;
}

// One connection: read a request, answer it, repeat while the client keeps it open.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const std::string& csp) : stream_(std::move(socket)), csp_(csp) {}

  void start() { read(); }

 private:
  void read() {
    // A parser handles one message, so each request gets a fresh one; headers over 16 KiB fail the
    // read.
    parser_.emplace();
    parser_->header_limit(16 * 1024);
    stream_.expires_after(kIdleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->on_read(ec); });
  }

  void on_read(beast::error_code ec) {
    if (ec) return close();
    try {
      // Kept in a member so the response outlives the asynchronous write that reads it; an
      // exception from resolving or expanding the asset ends the connection instead of escaping
      // into the io thread.
      response_ = std::make_shared<http::response<http::string_body>>(answer(parser_->get(), csp_));
    } catch (const std::exception& e) {
      std::cerr << "[asset-server] " << e.what() << "\n";
      return close();
    }
    http::async_write(stream_, *response_, [self = shared_from_this()](beast::error_code write_ec, std::size_t) {
      // The connection stays open only if the write succeeded and the response kept the request's
      // keep-alive.
      if (write_ec || !self->response_->keep_alive()) return self->close();
      self->read();
    });
  }

  void close() {
    beast::error_code ignored;
    // Only the sending side is shut down; the socket itself closes when the last shared pointer to
    // the session is gone.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  // Refers to the server's csp string, which must outlive every session.
  const std::string& csp_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::empty_body>> parser_;
  std::shared_ptr<http::response<http::string_body>> response_;
};

}  // namespace

struct AssetServer::Impl {
  unsigned short port;
  std::string csp;
  // The concurrency hint of 1 matches the single thread that runs the context.
  asio::io_context io{1};
  std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
  std::thread thread;

  void accept(tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](beast::error_code ec, tcp::socket socket) {
      // Closing the acceptor aborts the pending accept and ends this loop; any other error drops
      // that connection and accepts again.
      if (ec == asio::error::operation_aborted) return;
      if (!ec) std::make_shared<Session>(std::move(socket), csp)->start();
      accept(acceptor);
    });
  }
};

AssetServer::AssetServer(unsigned short port, std::string csp) : impl_(std::make_unique<Impl>()) {
  impl_->port = port;
  impl_->csp = std::move(csp);
}

AssetServer::~AssetServer() { stop(); }

Result<void> AssetServer::start() {
  beast::error_code ec;
  tcp::resolver resolver(impl_->io);
  // On failure there are no endpoints to try, and the resolver's message is the one reported.
  const auto endpoints = resolver.resolve("localhost", std::to_string(impl_->port), ec);
  std::string last_error = ec ? ec.message() : "adres bulunamadı";
  for (const auto& item : endpoints) {
    const tcp::endpoint endpoint = item.endpoint();
    // Only loopback addresses are bound, so other hosts cannot reach the server.
    if (!endpoint.address().is_loopback()) continue;
    auto acceptor = std::make_unique<tcp::acceptor>(impl_->io);
    acceptor->open(endpoint.protocol(), ec);
    // v6_only keeps the IPv6 acceptor from also taking IPv4 and clashing with the IPv4 bind on the
    // same port.
    if (!ec && endpoint.address().is_v6()) acceptor->set_option(asio::ip::v6_only(true), ec);
    if (!ec) acceptor->set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    // The web view's helper processes must not inherit the port: a restart needs it free.
    if (!ec) fcntl(acceptor->native_handle(), F_SETFD, FD_CLOEXEC);
    // Any failed step abandons this endpoint, keeps its message and moves on to the next endpoint.
    if (ec) {
      last_error = ec.message();
      continue;
    }
    impl_->accept(*acceptor);
    impl_->acceptors.push_back(std::move(acceptor));
  }
  // Fails only when no endpoint could be bound; one working address is enough.
  if (impl_->acceptors.empty()) {
    return fail("Yerel sunucu başlatılamadı: " + last_error);
  }
  // The thread starts only after at least one accept is pending, so run has work and does not
  // return at once.
  impl_->thread = std::thread([this] { impl_->io.run(); });
  return {};
}

void AssetServer::stop() {
  // Returns when the server was never started or is already joined, so a second stop, such as the
  // destructor's, does nothing.
  if (!impl_ || !impl_->thread.joinable()) return;
  // The closing happens on the io thread, where the acceptors are used, before the context stops.
  asio::post(impl_->io, [this] {
    for (auto& acceptor : impl_->acceptors) {
      beast::error_code ignored;
      acceptor->close(ignored);
    }
    impl_->io.stop();
  });
  impl_->thread.join();
  // The acceptors are cleared only after the thread has finished with them.
  impl_->acceptors.clear();
}

}  // namespace mizanet
