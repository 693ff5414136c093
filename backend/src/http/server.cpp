/*
 * Serves HTTP/1.1 on the loopback address with Boost.Beast. `serve` binds the listener, accepts
 * connections asynchronously on one io_context, and hands each socket to a detached thread running
 * `session`. `session` reads requests one after another, converts each into an `HttpRequest` and
 * calls the handler through `guarded`, so an exception costs one 500. It then writes the answer
 * either whole or, when the response carries a stream function, as chunks before closing. A
 * WebSocket upgrade to the configured path hands the socket to the upgrade handler and ends the
 * loop.
 */
#include "http/server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <iostream>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

namespace mizanet::backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// 64 MiB, i.e. 67,108,864 bytes. A larger body makes the read fail with body_limit, and `session`
// answers 413.
constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
// 256 KiB for the request line plus all headers.
constexpr std::uint32_t kHeaderLimit = 256 * 1024;

// A handler that throws (a bug, or input of a shape nobody foresaw) costs one 500 answer,
// never the process.
HttpResponse guarded(const HttpHandler& handler, HttpRequest request) {
  // Only exceptions derived from std::exception are caught here; other thrown types propagate.
  try {
    return handler(request);
  } catch (const std::exception& e) {
    std::cerr << "[http] " << request.method << " " << request.path << ": " << e.what() << "\n";
  }
  HttpResponse response;
  response.status = 500;
  response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
  response.headers.emplace_back("Access-Control-Allow-Origin", "*");
  // The body is built as a literal and carries the same sentence under both "message" and "error".
  response.body = R"({"code":"unexpected_failure","message":"Sunucuda beklenmeyen bir sorun oluştu.","error":"Sunucuda beklenmeyen bir sorun oluştu."})";
  return response;
}

HttpRequest convert(const http::request<http::string_body>& in) {
  HttpRequest out;
  out.method = std::string(in.method_string());
  const std::string target(in.target());
  // Splits at the first '?': "/rest/v1/t?a=1&b=2" gives path "/rest/v1/t" and query "a=1&b=2".
  // Without a '?', substr(0, npos) keeps the whole target and the query stays empty.
  const auto q = target.find('?');
  out.path = target.substr(0, q);
  out.query = q == std::string::npos ? std::string() : target.substr(q + 1);
  for (const auto& field : in) {
    std::string name(field.name_string());
    // Lower-casing makes `HttpRequest::header("apikey")` match "ApiKey", "APIKEY" and so on.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto& slot = out.headers[name];
    // Repeated headers are joined with ", ": "Accept: a" followed by "Accept: b" becomes "a, b".
    slot = slot.empty() ? std::string(field.value()) : slot + ", " + std::string(field.value());
  }
  out.body = in.body();
  return out;
}

// Ordinary ends of a connection are not worth a log line.
bool ordinary_end(const beast::error_code& ec) {
  // operation_aborted also covers sockets closed during shutdown.
  return ec == http::error::end_of_stream || ec == asio::error::eof ||
         ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
         ec == asio::error::operation_aborted;
}

void send_stream(tcp::socket& socket, const http::request<http::string_body>& req,
                 HttpResponse& response, beast::error_code& ec) {
  // The head is sent once with chunked encoding and keep-alive off, so the connection closes after
  // the stream (`session` breaks right after).
  http::response<http::empty_body> head{static_cast<http::status>(response.status), req.version()};
  for (const auto& [name, value] : response.headers) head.set(name, value);
  head.chunked(true);
  head.keep_alive(false);
  http::response_serializer<http::empty_body> sr{head};
  http::write_header(socket, sr, ec);
  if (ec) return;
  bool open = true;
  try {
    // Empty pieces are skipped because a zero-length chunk would end the body early under chunked
    // encoding. After the first failed write, every later call returns false without writing.
    response.stream([&](const std::string& data) {
      if (!open || data.empty()) return open;
      beast::error_code write_ec;
      asio::write(socket, http::make_chunk(asio::buffer(data)), write_ec);
      if (write_ec) open = false;
      return open;
    });
  } catch (const std::exception& e) {
    // The stream ends where it broke; the reader sees no `done` and falls back to recovery.
    std::cerr << "[http] akış: " << e.what() << "\n";
  }
  // The closing zero-length chunk is written whenever no write has failed, including after the
  // stream threw.
  if (open) asio::write(socket, http::make_chunk_last(), ec);
}

// Holds references to `serve`'s arguments, shared by every connection thread.
struct Routes {
  const HttpHandler& handler;
  const std::string& upgrade_path;
  const UpgradeHandler& upgrade;
};

void session(tcp::socket socket, const Routes& routes) {
  const HttpHandler& handler = routes.handler;
  beast::flat_buffer buffer;
  beast::error_code ec;
  for (;;) {
    // A fresh parser is created per request because a Beast parser handles one message. `buffer`
    // lives across iterations since it may already hold bytes of the next pipelined request.
    http::request_parser<http::string_body> parser;
    parser.body_limit(kBodyLimit);
    parser.header_limit(kHeaderLimit);  // long filter lists travel in the address
    http::read(socket, buffer, parser, ec);
    if (ec) {
      if (ec == http::error::body_limit) {
        // Answered as HTTP/1.1 (version 11) whatever the client sent; the connection then closes.
        http::response<http::string_body> res{http::status::payload_too_large, 11};
        res.set(http::field::content_type, "application/json");
        res.body() = R"({"code":"payload_too_large","message":"İstek gövdesi çok büyük."})";
        res.prepare_payload();
        http::write(socket, res, ec);
      } else if (!ordinary_end(ec)) {
        std::cerr << "[http] okuma: " << ec.message() << "\n";
      }
      break;
    }
    const auto& req = parser.get();
    if (beast::websocket::is_upgrade(req)) {
      const std::string target(req.target());
      // The path is compared with the query stripped. Upgrade requests to other paths fall through
      // to the normal handler.
      if (target.substr(0, target.find('?')) == routes.upgrade_path) {
        // The socket is moved away, so the function returns without the shutdown below.
        routes.upgrade(std::move(socket), req);
        return;
      }
    }
    HttpResponse response = guarded(handler, convert(req));
    // A streamed answer always ends the connection.
    if (response.stream) {
      send_stream(socket, req, response, ec);
      break;
    }
    http::response<http::string_body> res{static_cast<http::status>(response.status),
                                          req.version()};
    for (const auto& [name, value] : response.headers) res.set(name, value);
    // Keep-alive follows the request, and the loop ends below once it is off or a write fails.
    res.keep_alive(req.keep_alive());
    res.body() = std::move(response.body);
    res.prepare_payload();
    http::write(socket, res, ec);
    if (ec || !res.keep_alive()) break;
  }
  // Only the sending half is shut down; any error here is ignored.
  socket.shutdown(tcp::socket::shutdown_send, ec);
}

}  // namespace

Result<void> serve(int port, const HttpHandler& handler, const std::string& upgrade_path,
                   const UpgradeHandler& upgrade, const std::function<void()>& ready) {
  const Routes routes{handler, upgrade_path, upgrade};
  asio::io_context ioc;
  tcp::acceptor acceptor(ioc);
  beast::error_code ec;
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), ec);
  // reuse_address lets a restart rebind while old connections linger in TIME_WAIT.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  // Each step runs only if the previous one succeeded, so `ec` holds the first failure.
  if (ec) {
    return fail("127.0.0.1:" + std::to_string(port) + " dinlenemiyor: " + ec.message());
  }
  // Closing the acceptor cancels the pending accept with operation_aborted, which stops re-arming;
  // `ioc.stop()` then makes `run()` return.
  asio::signal_set signals(ioc, SIGINT, SIGTERM);
  signals.async_wait([&](const beast::error_code&, int) {
    acceptor.close();
    ioc.stop();
  });

  // Re-arms itself after every accepted connection. Accept errors other than operation_aborted
  // retry instead of stopping the listener.
  std::function<void()> accept = [&] {
    acceptor.async_accept([&](const beast::error_code& accept_ec, tcp::socket socket) {
      if (accept_ec) {
        if (accept_ec != asio::error::operation_aborted) accept();
        return;
      }
      // One detached thread per connection; the io_context thread only accepts.
      std::thread([s = std::move(socket), &routes]() mutable { session(std::move(s), routes); })
          .detach();
      accept();
    });
  };
  accept();
  // Called after the first accept is queued but before `run()`. Clients connecting meanwhile wait
  // in the listen backlog.
  ready();
  ioc.run();
  return {};
}

}  // namespace mizanet::backend
