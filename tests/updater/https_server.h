#pragma once
// A small HTTPS server on 127.0.0.1 for the updater's tests: serves the files of one folder,
// with a certificate signed by a test authority made at test time. Paths marked as cut get
// their full length announced but only half the bytes sent, as a dropped connection would.
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "tools.h"

namespace updater_test {

struct TestAuthority {
  fs::path ca_file;
  fs::path cert_file;
  fs::path key_file;
};

// A certificate authority and a server certificate for the address 127.0.0.1.
inline TestAuthority make_test_authority(const fs::path& dir) {
  fs::create_directories(dir);
  const auto p = [&](const char* name) { return quoted((dir / name).string()); };
  write_file(dir / "san.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  sh("openssl req -x509" + ec + " -keyout " + p("ca.key") + " -out " + p("ca.pem") +
     " -days 2 -subj '/CN=Mizanet Test CA' -addext basicConstraints=critical,CA:TRUE"
     " -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null");
  sh("openssl req" + ec + " -keyout " + p("server.key") + " -out " + p("server.csr") +
     " -subj '/CN=127.0.0.1' 2>/dev/null");
  sh("openssl x509 -req -in " + p("server.csr") + " -CA " + p("ca.pem") + " -CAkey " + p("ca.key") +
     " -CAcreateserial -out " + p("server.pem") + " -days 2 -extfile " + p("san.ext") + " 2>/dev/null");
  return {dir / "ca.pem", dir / "server.pem", dir / "server.key"};
}

class HttpsServer {
 public:
  HttpsServer(const TestAuthority& authority, fs::path root) : root_(std::move(root)) {
    tls_.use_certificate_chain_file(authority.cert_file.string());
    tls_.use_private_key_file(authority.key_file.string(), boost::asio::ssl::context::pem);
    acceptor_.open(boost::asio::ip::tcp::v4());
    acceptor_.bind({boost::asio::ip::make_address("127.0.0.1"), 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { serve(); });
  }
  // A blocking accept does not return when the acceptor is closed from another thread, so the
  // server is woken with one last connection of its own.
  ~HttpsServer() {
    stopping_ = true;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket wake(io);
    boost::system::error_code ignored;
    wake.connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ignored);
    thread_.join();
  }
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  std::string base() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
  void cut(const std::string& path) {
    std::lock_guard lock(mutex_);
    cut_.insert(path);
  }

 private:
  void serve() {
    for (;;) {
      boost::asio::ip::tcp::socket socket(io_);
      boost::system::error_code ec;
      acceptor_.accept(socket, ec);
      if (ec || stopping_) return;
      answer(std::move(socket));
    }
  }

  void answer(boost::asio::ip::tcp::socket socket) {
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream(std::move(socket), tls_);
    boost::system::error_code ec;
    stream.handshake(boost::asio::ssl::stream_base::server, ec);
    if (ec) return;  // a client that does not trust us hangs up here
    std::string request;
    boost::asio::read_until(stream, boost::asio::dynamic_buffer(request), "\r\n\r\n", ec);
    if (ec) return;
    const auto first_space = request.find(' ');
    const std::string path = request.substr(first_space + 1, request.find(' ', first_space + 1) - first_space - 1);
    const fs::path file = root_ / path.substr(1);
    std::string head;
    std::string body;
    if (path.find("..") == std::string::npos && fs::is_regular_file(file)) {
      body = read_file(file);
      head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
      std::lock_guard lock(mutex_);
      if (cut_.count(path)) body.resize(body.size() / 2);
    } else {
      head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
    }
    head += "Connection: close\r\n\r\n";
    boost::asio::write(stream, boost::asio::buffer(head + body), ec);
    // No TLS close exchange: the length tells the client where the answer ends, and a cut
    // answer must end with the connection.
    stream.lowest_layer().close(ec);
  }

  fs::path root_;
  boost::asio::io_context io_;
  boost::asio::ssl::context tls_{boost::asio::ssl::context::tls_server};
  boost::asio::ip::tcp::acceptor acceptor_{io_};
  unsigned short port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::set<std::string> cut_;
  std::thread thread_;
};

}  // namespace updater_test
