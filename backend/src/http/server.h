#pragma once
// HTTP/1.1 on the loopback address: one thread per connection, requests in turn, answers
// either whole or streamed in chunks.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include "common/result.h"

namespace mizanet::backend {

struct HttpRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after '?', still encoded
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  std::string header(const std::string& name) const {
    const auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

// Writes the chunks of a streamed answer; false once the client has gone away.
using ChunkWriter = std::function<bool(const std::string&)>;

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // When set, the body is produced by this call, chunk by chunk.
  std::function<void(const ChunkWriter&)> stream;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

// Takes over a connection that asked to become a WebSocket (the socket and its request).
using UpgradeHandler = std::function<void(boost::asio::ip::tcp::socket,
                                          const boost::beast::http::request<boost::beast::http::string_body>&)>;

// Listens on 127.0.0.1:`port`; calls `ready` once listening; returns after SIGINT or SIGTERM.
// WebSocket requests to `upgrade_path` go to `upgrade`.
Result<void> serve(int port, const HttpHandler& handler, const std::string& upgrade_path,
                   const UpgradeHandler& upgrade, const std::function<void()>& ready);

}  // namespace mizanet::backend
