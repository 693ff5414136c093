// Throughput and p99 of a filtered select and an insert through the gateway, beside the same
// statements sent straight through libpq (with the same role switch and claims), as a ratio.
// Talks only to the loopback backend that run-bench.sh starts.
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "core/base64url.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Only host and connections keep their defaults. main fills port, key and socket_dir from the
// environment and requires all three. seconds can be overridden by BENCH_SECONDS.
struct Settings {
  std::string host = "127.0.0.1";
  std::string port;
  std::string key;
  std::string socket_dir;
  int seconds = 10;
  int connections = 8;
};

// Wraps one blocking keep-alive TCP connection, opened in the constructor and reused by every
// call. Each call writes one request and reads one full response on that socket, so a client must
// be used by one thread at a time. The client keeps a reference to the Settings, so the Settings
// must outlive it.
class HttpClient {
 public:
  // Without an error_code argument, asio::connect throws if no resolved endpoint accepts, so a
  // client either exists connected or is never built.
  explicit HttpClient(const Settings& s) : settings_(s), socket_(ioc_) {
    tcp::resolver resolver(ioc_);
    asio::connect(socket_, resolver.resolve(s.host, s.port));
  }
  // Returns the HTTP status and body. The token always goes out as a Bearer authorization, and the
  // apikey header always carries the key. An empty prefer leaves the Prefer header off.
  std::pair<int, std::string> call(http::verb method, const std::string& target, const std::string& token,
                                   const std::string& body = {}, const std::string& prefer = {}) {
    http::request<http::string_body> req{method, target, 11};
    req.set(http::field::host, settings_.host);
    req.set("apikey", settings_.key);
    req.set(http::field::authorization, "Bearer " + token);
    req.set(http::field::content_type, "application/json");
    if (!prefer.empty()) req.set("Prefer", prefer);
    // Keep-alive asks the server to hold the socket open for the next call. prepare_payload then
    // sets Content-Length from the body.
    req.keep_alive(true);
    req.body() = body;
    req.prepare_payload();
    http::write(socket_, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(socket_, buffer, res);
    return {res.result_int(), res.body()};
  }

 private:
  const Settings& settings_;
  asio::io_context ioc_;
  tcp::socket socket_;
};

struct Result {
  double per_second = 0;
  double p99_ms = 0;
};

// Runs `op` from `connections` threads for the set time; each thread makes its own client.
template <class MakeOp>
Result measure(const Settings& s, MakeOp make_op) {
  // Each thread has its own latency vector, so pushes need no lock. The vectors are merged only
  // after every thread has joined.
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(s.connections));
  std::atomic<bool> failed{false};
  // All threads share one deadline, taken before any thread starts, so thread start-up and the
  // connect inside make_op count against the measured window.
  const auto until = Clock::now() + std::chrono::seconds(s.seconds);
  std::vector<std::thread> threads;
  for (int t = 0; t < s.connections; ++t) {
    // t is captured by value so each thread writes only to its own latency slot. Everything else
    // is shared by reference.
    threads.emplace_back([&, t] {
      // make_op runs inside the thread, so each thread opens its own gateway or database
      // connection in parallel with the others.
      auto op = make_op(t);
      while (Clock::now() < until && !failed) {
        const auto start = Clock::now();
        // A failing op sets the shared flag, which stops every thread at its next loop check. Its
        // time is still recorded, but the program exits before it reports anything.
        if (!op()) failed = true;
        latencies[static_cast<std::size_t>(t)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  for (auto& th : threads) th.join();
  if (failed) {
    std::cerr << "ölçüm sırasında bir istek başarısız oldu\n";
    std::exit(1);
  }
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Result r;
  // Throughput is completed operations over the nominal run length, not the measured elapsed time.
  // For example, 5000 operations in 10 s gives 500 per second.
  r.per_second = static_cast<double>(all.size()) / s.seconds;
  // The p99 index is size*99/100, capped at the last element. With 1000 samples this picks index
  // 990. With 50 samples it picks 49, the slowest. No samples gives 0.
  r.p99_ms = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return r;
}

// Connects as role authenticator to database postgres, with socket_dir passed as libpq's host. Any
// connection failure prints the libpq message and ends the program.
PGconn* connect_pg(const Settings& s) {
  // The keys and values are parallel arrays ended by nullptr. expand_dbname is 0, so "postgres" is
  // taken literally as the database name.
  const char* keys[] = {"host", "user", "dbname", nullptr};
  const char* values[] = {s.socket_dir.c_str(), "authenticator", "postgres", nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 0);
  if (PQstatus(conn) != CONNECTION_OK) {
    std::cerr << "libpq: " << PQerrorMessage(conn);
    std::exit(1);
  }
  return conn;
}

// BEGIN; role and claims; the statement; COMMIT — what the gateway does for one request.
bool pg_request(PGconn* conn, const std::string& claims, const std::string& sql,
                const std::vector<std::string>& params) {
  // Frees each result before reading its status, and treats both command-done and rows-returned as
  // success.
  auto ok = [](PGresult* r) {
    const auto st = PQresultStatus(r);
    PQclear(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
  };
  if (!ok(PQexec(conn, "BEGIN"))) return false;
  // set_config with true makes role and claims local to the transaction, which is why the request
  // runs between BEGIN and COMMIT. Both settings vanish at either end of the transaction.
  const char* setup[] = {"authenticated", claims.c_str()};
  if (!ok(PQexecParams(conn, "SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)",
                       2, nullptr, setup, nullptr, nullptr, 0))) {
    return false;
  }
  // These pointers borrow from params, which outlives the PQexecParams call.
  std::vector<const char*> values;
  for (const auto& p : params) values.push_back(p.c_str());
  const bool done = ok(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0));
  // The transaction is always closed, with COMMIT after a good statement and ROLLBACK otherwise.
  // The result is true only if both the statement and the close succeeded.
  return ok(PQexec(conn, done ? "COMMIT" : "ROLLBACK")) && done;
}

// The widths match the header printed in main, so the columns line up.
void row(const char* what, const char* path, const Result& r) {
  std::printf("%-22s %-12s %10.0f %10.2f\n", what, path, r.per_second, r.p99_ms);
}

}  // namespace

int main() {
  Settings s;
  // An unset variable reads as an empty string, so "unset" and "empty" are treated alike.
  const auto env = [](const char* n) { const char* v = std::getenv(n); return std::string(v ? v : ""); };
  s.port = env("BENCH_PORT");
  s.key = env("BENCH_KEY");
  s.socket_dir = env("BENCH_SOCKET_DIR");
  // std::stoi throws on a non-numeric value, which ends the program.
  if (!env("BENCH_SECONDS").empty()) s.seconds = std::stoi(env("BENCH_SECONDS"));
  if (s.port.empty() || s.key.empty() || s.socket_dir.empty()) {
    std::cerr << "BENCH_PORT, BENCH_KEY ve BENCH_SOCKET_DIR gerekli (run-bench.sh ayarlar)\n";
    return 1;
  }

  // One confirmed user (the backend runs with MIZANET_AUTOCONFIRM=1) and one conversation.
  HttpClient setup(s);
  // Signs up with the key itself as the bearer token. The response body must be JSON, because
  // parse throws otherwise.
  const auto signup = setup.call(http::verb::post, "/auth/v1/signup", s.key,
                                 R"({"email":"olcum@ornek.com.tr","password":"Gizli-sifre-42"})");
  const auto session = nlohmann::json::parse(signup.second);
  if (!session.contains("access_token")) {
    std::cerr << "kayıt olunamadı: " << signup.second << "\n";
    return 1;
  }
  const std::string token = session["access_token"];
  // Prefer return=representation makes the insert answer with the new row inside an array, hence
  // the [0]["id"] lookup.
  const auto chat = setup.call(http::verb::post, "/rest/v1/chats", token,
                               R"({"mode":"sohbet","title":"ölçüm"})", "return=representation");
  const std::string chat_id = nlohmann::json::parse(chat.second)[0]["id"];
  // The claims the gateway sets for this caller: the token's own payload.
  const auto dot = token.find('.');
  const std::string decoded =
      mizanet::backend::base64url_decode(token.substr(dot + 1, token.rfind('.') - dot - 1)).value_or("{}");

  // select_target and select_sql ask for the same thing, the 20 highest-idx rows of this chat, so
  // both paths do equal work.
  const std::string select_target =
      "/rest/v1/chat_messages?select=idx,text&chat_id=eq." + chat_id + "&order=idx.desc&limit=20";
  const std::string select_sql =
      "SELECT COALESCE(json_agg(_r), '[]'::json)::text, count(*) FROM (SELECT t0.idx, t0.text "
      "FROM public.chat_messages t0 WHERE t0.chat_id = $1::uuid ORDER BY t0.idx DESC LIMIT 20) _r";
  const std::string insert_sql =
      "INSERT INTO public.chat_messages (chat_id, idx, kind, text) VALUES ($1::uuid, $2::int, 'user', 'ölçüm')";
  // One atomic counter feeds the seeding loop and both insert measurements, so every inserted idx
  // is distinct across all of them.
  std::atomic<int> next_idx{0};

  // Some rows for the select to find.
  for (int i = 0; i < 50; ++i) {
    // Seeds 50 rows. The status of these calls is not checked.
    setup.call(http::verb::post, "/rest/v1/chat_messages", token,
               nlohmann::json{{"chat_id", chat_id}, {"idx", next_idx++}, {"kind", "user"}, {"text", "ölçüm"}}.dump());
  }

  // Each thread gets its own HttpClient, held by shared_ptr so the returned lambda owns it. A
  // select counts as success only on status 200, and an insert through the gateway only on 201.
  const Result gw_select = measure(s, [&](int) {
    auto c = std::make_shared<HttpClient>(s);
    return [c, &select_target, &token] { return c->call(http::verb::get, select_target, token).first == 200; };
  });
  // Each thread opens its own libpq connection, which the lambda keeps for the rest of the run.
  const Result pg_select = measure(s, [&](int) {
    PGconn* conn = connect_pg(s);
    return [conn, &decoded, &select_sql, &chat_id] { return pg_request(conn, decoded, select_sql, {chat_id}); };
  });
  const Result gw_insert = measure(s, [&](int) {
    auto c = std::make_shared<HttpClient>(s);
    return [c, &token, &chat_id, &next_idx] {
      const auto body = nlohmann::json{{"chat_id", chat_id}, {"idx", next_idx++}, {"kind", "user"}, {"text", "ölçüm"}};
      return c->call(http::verb::post, "/rest/v1/chat_messages", token, body.dump()).first == 201;
    };
  });
  const Result pg_insert = measure(s, [&](int) {
    PGconn* conn = connect_pg(s);
    return [conn, &decoded, &insert_sql, &chat_id, &next_idx] {
      return pg_request(conn, decoded, insert_sql, {chat_id, std::to_string(next_idx++)});
    };
  });

  std::printf("%d bağlantı, her ölçüm %d s\n", s.connections, s.seconds);
  std::printf("%-22s %-12s %10s %10s\n", "işlem", "yol", "istek/s", "p99 ms");
  row("süzgeçli select", "ağ geçidi", gw_select);
  row("süzgeçli select", "libpq", pg_select);
  row("insert", "ağ geçidi", gw_insert);
  row("insert", "libpq", pg_insert);
  // The ratio divides gateway throughput by libpq throughput. For example, 400 against 800
  // requests per second prints 0.50.
  std::printf("oran (ağ geçidi / libpq, istek/s): select %.2f, insert %.2f\n",
              gw_select.per_second / pg_select.per_second, gw_insert.per_second / pg_insert.per_second);
  return 0;
}
