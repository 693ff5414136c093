// mizanet-backend: starts the private database, applies the migrations, serves the gateway on
// the loopback address and stops the database again on SIGINT/SIGTERM.
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include "core/password.h"
#include "db/catalog.h"
#include "auth/mail.h"
#include "db/pg.h"
#include "functions/builtin.h"
#include "gateway.h"
#include "launch/cluster.h"
#include "launch/lock.h"
#include "launch/migrations.h"
#include "launch/settings.h"
#include "realtime/websocket_session.h"

using namespace mizanet;
using namespace mizanet::backend;

namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

Result<void> apply_migrations(PgConnection& conn, const std::filesystem::path& dir) {
  auto ready = conn.exec_script(
      "CREATE SCHEMA IF NOT EXISTS mizanet; "
      "CREATE TABLE IF NOT EXISTS mizanet.migrations ("
      "  name text PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now())");
  if (!ready.ok) return fail("Geçiş kaydı hazırlanamadı: " + ready.error.message);
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".sql") files.push_back(entry.path());
  }
  if (ec) return fail("Geçiş klasörü okunamadı: " + dir.string());
  auto ordered = order_migrations(files);
  if (!ordered) return fail(ordered.error());
  auto recorded = conn.exec("SELECT name FROM mizanet.migrations");
  if (!recorded.ok) return fail("Geçiş kaydı okunamadı: " + recorded.error.message);
  std::set<std::string> applied;
  for (const auto& row : recorded.rows.rows) applied.insert(*row[0]);
  for (const auto& m : pending_migrations(ordered.value(), applied)) {
    std::ifstream in(m.path);
    std::stringstream text;
    text << in.rdbuf();
    auto outcome = in_transaction(conn, [&](PgConnection& c) {
      auto run = c.exec_script(text.str());
      if (!run.ok) return run;
      return c.exec("INSERT INTO mizanet.migrations (name) VALUES ($1)", {m.name});
    });
    if (!outcome.ok) {
      return fail("Geçiş uygulanamadı: " + m.name + ": " + outcome.error.message);
    }
  }
  return {};
}

int run_backend() {
  if (!crypto_ready()) {
    std::cerr << "Şifreleme kitaplığı başlatılamadı.\n";
    return 1;
  }
  auto root = resolve_data_folder({env("MIZANET_DATA"), env("XDG_DATA_HOME"), env("HOME")});
  if (!root) {
    std::cerr << root.error() << "\n";
    return 1;
  }
  const DataLayout layout{root.value()};
  // A new folder is private; an existing one keeps its mode (and the ACL that lets the
  // database user through).
  std::error_code ec;
  if (std::filesystem::create_directories(layout.root, ec)) ::chmod(layout.root.c_str(), 0700);
  auto lock = FolderLock::take(layout.lock());
  if (!lock) {
    std::cerr << lock.error() << "\n";
    return 1;
  }
  std::string settings_text;
  if (std::ifstream in{layout.settings()}) {
    std::stringstream text;
    text << in.rdbuf();
    settings_text = text.str();
  }
  auto settings = read_settings(settings_text, env);
  if (!settings) {
    std::cerr << settings.error() << "\n";
    return 1;
  }
  mail_init();
  auto keys = load_or_create_keys(layout.keys());
  auto owner = cluster_owner();
  if (!keys || !owner) {
    std::cerr << (keys ? owner.error() : keys.error()) << "\n";
    return 1;
  }
  if (auto prepared = prepare_cluster(layout, owner.value()); !prepared) {
    std::cerr << prepared.error() << "\n";
    return 1;
  }
  if (auto started = start_cluster(layout, owner.value()); !started) {
    std::cerr << started.error() << "\n";
    return 1;
  }
  int status = 0;
  {
    const PgTarget admin_target{layout.socket_dir().string(), kAdminRole, kDatabase};
    const PgTarget api_target{layout.socket_dir().string(), "authenticator", kDatabase};
    Gateway gw;
    gw.layout = layout;
    gw.keys = keys.value();
    gw.settings = settings.value();
    gw.site_url = "http://127.0.0.1:" + std::to_string(gw.settings.port);
    const FunctionRegistry functions = builtin_functions(gw.settings.test_functions);
    gw.functions = &functions;
    const std::filesystem::path migrations =
        env("MIZANET_MIGRATIONS").value_or(MIZANET_MIGRATIONS_DIR);
    auto admin = PgConnection::open(admin_target);
    Result<void> ready = admin ? apply_migrations(*admin.value(), migrations)
                               : Result<void>(fail(admin.error()));
    if (ready) {
      auto schema = read_catalog(*admin.value());
      if (schema) {
        gw.schema = std::move(schema.value());
      } else {
        ready = fail(schema.error());
      }
    }
    if (ready) {
      // Kept to the end of the process: connection threads may outlive serve().
      gw.admin = new PgPool(admin_target, 16);
      gw.api = new PgPool(api_target, 64);
      auto* hub = new RealtimeHub(gw);
      std::thread(listen_for_changes, std::ref(*hub), admin_target).detach();
      ready = serve(
          gw.settings.port, [&](const HttpRequest& req) { return route(gw, req); }, "/realtime/v1/websocket",
          [&](boost::asio::ip::tcp::socket socket,
              const boost::beast::http::request<boost::beast::http::string_body>& upgrade) {
            run_websocket(*hub, gw, std::move(socket), upgrade);
          },
          [&] {
        std::cout << "Mizanet arka ucu hazır: " << gw.site_url
                  << " genel anahtar: " << gw.keys.anon_key << std::endl;
      });
    }
    if (!ready) {
      std::cerr << ready.error() << "\n";
      status = 1;
    }
  }
  stop_cluster(layout, owner.value());
  return status;
}

}  // namespace

int main() {
  // A client that goes away mid-answer must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  const int status = run_backend();
  std::cout.flush();
  // Connection threads may still be running; leave without running destructors under them.
  std::_Exit(status);
}
